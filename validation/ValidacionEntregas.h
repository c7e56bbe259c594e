#pragma once

#include "sheet/ExemptDelivery.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVarLengthArray>

#include <array>
#include <cstring>
#include <optional>
#include <vector>

class frmHoja1;
class ListaErrores;

// The checks of the exempt-delivery rows: each row's four fields, the
// statistical position against the table on 1 January of the exercise, the
// amount the printed form can hold, and rows repeating an earlier row's
// N.I.F. and position.
class ValidacionEntregas
{
public:
    ValidacionEntregas(frmHoja1 &hoja, ListaErrores &lista);

    // One row; the duplicate search walks the rows before it.
    void ValidarEntregaExenta(int fila);
    // Every real row, or the "no delivery" error when there is none. The
    // duplicates are found through one map of the rows already seen, so the
    // pass stays linear in the number of rows.
    void ValidarTodas();
    // What ValidarTodas would leave in the list, reached by checking only the
    // rows that changed since the last pass (or were checked alone since) and
    // the rows of the duplicate groups they left or joined. The header's
    // entries are the caller's; nothing else is in the list.
    void ValidarCambiadas();
    // True when so many rows changed (a row deleted near the top moves every
    // row after it) that moving their entries one by one in the list would
    // cost more than emptying it and checking everything.
    bool muchasCambiadas() const;
    // Row 1 reported as missing, its other entries removed.
    void AnotarSinEntregas();

    // The row number in messages: three digits at least.
    static QString numeroFila(int fila);

private:
    // How a row finds the first earlier row with its N.I.F. and position: by
    // walking the rows before it, by building the groups in a pass from the
    // first row, or in the groups kept up to date.
    enum class Duplicados { Buscar, Agrupar, Indice };

    // A row's N.I.F. and position at their stored widths, cut or blank-filled
    // so that the pair reads back unambiguously, held in place: made and
    // hashed for every row of a pass without allocating.
    struct ClaveGrupo
    {
        // One unit more, always blank, so that the hash reads whole words.
        std::array<char16_t, ExemptDelivery::kAnchoNif + ExemptDelivery::kAnchoPosEst + 1> c;
        bool operator==(const ClaveGrupo &) const = default;
        // Every row of a pass is hashed: eight bytes at a time, each mixed
        // by a multiplication, rather than through the general byte hash.
        friend size_t qHash(const ClaveGrupo &k, size_t semilla = 0)
        {
            constexpr quint64 kMezcla = 0x9e3779b97f4a7c15ull;
            quint64 h = quint64(semilla) ^ kMezcla;
            static_assert(sizeof k.c % 8 == 0);
            const auto *bytes = reinterpret_cast<const unsigned char *>(k.c.data());
            for (size_t i = 0; i < sizeof k.c; i += 8) {
                quint64 trozo;
                std::memcpy(&trozo, bytes + i, 8);
                h = (h ^ trozo) * kMezcla;
                h ^= h >> 29;
            }
            return size_t(h ^ (h >> 32));
        }
    };

    // The table's answers for one pass. Rows mostly repeat a handful of
    // positions: the last few are compared in place before any hashing.
    struct RespuestasPosicion
    {
        QHash<QString, bool> todas;
        std::array<QString, 8> recientes;
        std::array<bool, 8> validas{};
        size_t siguiente = 0;
    };

    // `posiciones`, when given, keeps the table's answers for the pass.
    void validar(int fila, Duplicados duplicados, RespuestasPosicion *posiciones);
    void quitarFilasDesde(int primera);
    static void normalizarNif(ExemptDelivery &e);
    // The duplicate key of a row, none for a row without N.I.F.
    static std::optional<ClaveGrupo> claveGrupo(const ExemptDelivery &e);
    // The same texts, not merely equal ones: a row left as it was.
    static bool mismosDatos(const ExemptDelivery &a, const ExemptDelivery &b);
    // Row `fila` as the last pass saw it: the same texts or equal ones.
    bool igualQueFoto(int fila, const ExemptDelivery &e) const;
    // The groups of the rows as the last passes saw them, made again from
    // those rows when a whole pass left them behind.
    void rehacerGrupos();
    // In a whole pass: the first row before `fila` with its key, or -1 when
    // it is the first, which is then noted.
    int primeraDelGrupo(const ClaveGrupo &clave, int fila);
    void sacarDelGrupo(const std::optional<ClaveGrupo> &clave, int fila, QSet<ClaveGrupo> &cambiados);
    void meterEnGrupo(const std::optional<ClaveGrupo> &clave, int fila, QSet<ClaveGrupo> &cambiados);
    bool posicionValida(const QString &posicion, RespuestasPosicion *posiciones) const;
    static ClaveGrupo claveDuplicado(QStringView nif, QStringView posicion);
    // The two texts equal once both are cut or blank-filled to `ancho`.
    static bool mismoAlAncho(QStringView a, QStringView b, int ancho);
    QString clave(const QString &control, int fila) const;
    void anotar(const QString &control, int fila, int desplazamiento, const QString &mensaje);
    void quitar(const QString &control, int fila);
    void mostrarNif(int fila, const QString &nif);

    frmHoja1 &m_hoja;
    ListaErrores &m_lista;

    // The rows as their entries were made by the last pass, the duplicate
    // groups of those rows (key -> rows, ascending), the rows checked alone
    // since, and the exercise the positions were looked up for.
    QList<ExemptDelivery> m_foto;
    QHash<ClaveGrupo, QVarLengthArray<int, 2>> m_grupos;
    bool m_gruposValidos = false;
    // A whole pass needs only the first row of each group: an open table
    // kept between passes, so that a pass allocates nothing, and small enough
    // to stay in the cache. Each place holds 16 bits of the key's hash over
    // the row number plus one (0 when free); a hash met again is confirmed
    // against the row it names.
    std::vector<quint32> m_primeras;
    QSet<int> m_tocadas;
    // The keys of the four row fields by row, made when first filed.
    mutable std::array<std::vector<QString>, 4> m_claves;
    QString m_ejercicioFoto;
    bool m_fotoValida = false;
};
