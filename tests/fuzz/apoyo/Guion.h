#pragma once

#include <QByteArray>

// Reads a fuzzed script byte by byte; once it runs out every read is 0, so
// a short script is as good as a long one.
class Guion
{
public:
    explicit Guion(QByteArray bytes = {}) : m_bytes(std::move(bytes)) {}

    bool quedan() const { return m_posicion < m_bytes.size(); }
    unsigned char byte() { return quedan() ? static_cast<unsigned char>(m_bytes.at(m_posicion++)) : 0; }
    // A number from 0 to n - 1.
    int hasta(int n) { return n > 0 ? byte() % n : 0; }
    bool si() { return byte() & 1; }

private:
    QByteArray m_bytes;
    qsizetype m_posicion = 0;
};
