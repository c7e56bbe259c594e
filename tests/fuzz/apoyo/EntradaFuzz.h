#pragma once

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

// One fuzzed input cut into the files and scripts a target needs. Parts are
// separated by kSeparador, so a seed is the files joined with it and the
// fuzzer can drop a file (fewer parts: the file is absent) or empty it.
class EntradaFuzz
{
public:
    static constexpr char kSeparador[] = "%%%%\n";

    EntradaFuzz(const uint8_t *datos, size_t tamano);

    int partes() const { return int(m_partes.size()); }
    bool tiene(int parte) const { return parte < m_partes.size(); }
    // Empty for a part the input does not have.
    QByteArray parte(int parte) const { return tiene(parte) ? m_partes.at(parte) : QByteArray(); }
    // Everything as one text: the targets that read a single stream.
    const QByteArray &todo() const { return m_todo; }

private:
    QByteArray m_todo;
    QList<QByteArray> m_partes;
};
