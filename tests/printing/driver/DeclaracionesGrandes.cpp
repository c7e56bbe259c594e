/*
 * Builds repeatable sets of deliveries for tests that need many dot-cloud chunks. entregas draws
 * NIFs, names from a word list, positions and amounts from a QRandomGenerator seeded by the
 * caller, so the same seed gives the same list. trozos loads the deliveries into FilasImpresion,
 * generates the submission document and counts its chunks, returning 0 when loading fails.
 * conTrozos searches prefixes of a generated list for the chunk count asked for, and
 * filasConTrozos does the same by raising the number of Ñ per name at a fixed number of rows.
 */
#include "DeclaracionesGrandes.h"

#include "printrecord/FilasImpresion.h"
#include "submission/DocumentoDeclaracion.h"
#include "submission/TrozosNube.h"

#include <QRandomGenerator>

namespace DeclaracionesGrandes {

namespace {

const QStringList kPalabras = {
    QStringLiteral("DISTRIBUCIONES"), QStringLiteral("COMBUSTIBLES"), QStringLiteral("TRANSPORTES"),
    QStringLiteral("ESTACION"), QStringLiteral("SERVICIO"), QStringLiteral("NAVIERA"), QStringLiteral("PESQUERA"),
    QStringLiteral("AGRICOLA"), QStringLiteral("INDUSTRIAL"), QStringLiteral("HERMANOS"),
    QStringLiteral("SUMINISTROS"), QStringLiteral("MARITIMOS"), QStringLiteral("GASOLEOS"), QStringLiteral("NORTE"),
    QStringLiteral("SUR"), QStringLiteral("PONIENTE"), QStringLiteral("LEVANTE"), QStringLiteral("VELMORA"),
    QStringLiteral("ATLANTICA"), QStringLiteral("INSULAR"), QStringLiteral("COSTERA"), QStringLiteral("PUERTO"),
    QStringLiteral("CABO"), QStringLiteral("ROQUE"), QStringLiteral("BARRANCO"), QStringLiteral("VALLE"),
    QStringLiteral("MONTAÑA"), QStringLiteral("CASTAÑO"), QStringLiteral("GARCIA"), QStringLiteral("RODRIGUEZ"),
    QStringLiteral("HERNANDEZ"), QStringLiteral("SANTANA"), QStringLiteral("QUINTANA"), QStringLiteral("DEL"),
    QStringLiteral("DE"), QStringLiteral("LA"), QStringLiteral("LOS"), QStringLiteral("Y")};
const QStringList kFormas = {QStringLiteral("SL"), QStringLiteral("SA"), QStringLiteral("SLU"),
                             QStringLiteral("SOC COOP"), QString()};
const QStringList kPosiciones = {QStringLiteral("27101943"), QStringLiteral("2710194200"),
                                 QStringLiteral("271019"), QStringLiteral("2710124500"),
                                 QStringLiteral("27111900"), QStringLiteral("2710198100")};

QString nombre(QRandomGenerator &azar, int enes)
{
    QString n;
    // The empty entry gives a name with no legal form.
    const QString forma = kFormas.at(azar.bounded(int(kFormas.size())));
    // Names that carry Ñ fill the field, for the longest document per row.
    const int largo = enes > 0 ? ExemptDelivery::kAnchoNombre : 40 + azar.bounded(36);
    // Words are added until the target is reached, so the name may overshoot it; the cut below
    // leaves room for a space and the form, and trimmed drops a space left at the cut.
    while (n.size() < largo)
        n += (n.isEmpty() ? QString() : QStringLiteral(" ")) + kPalabras.at(azar.bounded(int(kPalabras.size())));
    n = n.left(ExemptDelivery::kAnchoNombre - forma.size() - 1).trimmed();
    if (!forma.isEmpty())
        n += QLatin1Char(' ') + forma;
    // The Ñ replace letters at places spread over the name.
    const int cuantas = std::min<int>(enes, int(n.size()));
    // For a name of 60 characters and 3 Ñ, the replaced positions are 0, 20 and 40, which may be
    // spaces; the count is capped at the name's length.
    for (int i = 0; i < cuantas; ++i)
        n[qsizetype(i) * n.size() / cuantas] = QChar(0x00D1);
    return n;
}

} // namespace

QList<ExemptDelivery> entregas(int filas, int enes, unsigned semilla)
{
    QRandomGenerator azar(semilla);
    QList<ExemptDelivery> lista;
    for (int i = 0; i < filas; ++i) {
        ExemptDelivery e;
        // Eight digits from 10000000 to 99999998, followed by one letter from A to Z.
        e.NifAdquiriente = QString::number(10000000 + azar.bounded(89999999)) + QChar(u'A' + azar.bounded(26));
        e.NomAdquiriente = nombre(azar, enes);
        e.PosEst = kPosiciones.at(azar.bounded(int(kPosiciones.size())));
        // Every tenth amount is zero, which prints blank.
        const qint64 centimos = i % 10 == 9 ? 0 : 100 + azar.bounded(99999999);
        // 12345 cents gives "123,45", and the padding makes 105 cents "1,05".
        e.Importe = QStringLiteral("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
        lista << e;
    }
    return lista;
}

int trozos(const QList<ExemptDelivery> &entregas, const PrintRecord &registro, const QString &recibo)
{
    FilasImpresion filas;
    if (filas.CargarFilasImpresion(entregas, FilasImpresion::kTodas) != FilasImpresion::Carga::Cargada)
        return 0;
    return TrozosNube::NumeroTrozos(DocumentoDeclaracion::generar(recibo, registro, filas));
}

QList<ExemptDelivery> conTrozos(int numeroTrozos, const PrintRecord &registro, const QString &recibo)
{
    // For 5 chunks the pool has 120 rows. Each prefix is tried from one row upward, so the first
    // match is the shortest. Every try generates the whole document again. The result is empty
    // when no prefix gives exactly that count.
    const QList<ExemptDelivery> todas = entregas(20 * numeroTrozos + 20);
    for (int n = 1; n <= todas.size(); ++n) {
        const QList<ExemptDelivery> parte = todas.first(n);
        if (trozos(parte, registro, recibo) == numeroTrozos)
            return parte;
    }
    return {};
}

QList<ExemptDelivery> filasConTrozos(int filas, int numeroTrozos, const PrintRecord &registro,
                                     const QString &recibo)
{
    // Each try uses seed 1, so only the Ñ count changes, and the first match has the fewest Ñ.
    for (int enes = 0; enes <= ExemptDelivery::kAnchoNombre; ++enes) {
        const QList<ExemptDelivery> lista = entregas(filas, enes);
        if (trozos(lista, registro, recibo) == numeroTrozos)
            return lista;
    }
    return {};
}

} // namespace DeclaracionesGrandes
