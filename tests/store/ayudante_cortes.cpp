// The child of tst_cortes: saves declarations of the store in the folder it
// is given, one after another, until it is killed. Each save gives a
// declaration a new version that its header and every one of its rows carry,
// so that whoever opens the store can tell a declaration that is wholly one
// version from one caught half-way.
#include "store/AlmacenDeclaraciones.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>

namespace {

DeclarationHeader cabecera(int declaracion, int version)
{
    DeclarationHeader h;
    h.Ejercicio = QStringLiteral("2020");
    h.Complementaria = QStringLiteral("0");
    h.Sustitutiva = QStringLiteral("0");
    h.NIF = QStringLiteral("B%1").arg(declaracion, 8, 10, QLatin1Char('0'));
    h.Nombre = QStringLiteral("DECL %1 V%2").arg(declaracion).arg(version);
    return h;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const AlmacenDeclaraciones almacen(QString::fromLocal8Bit(argv[1]));
    QRandomGenerator azar(quint32(QString::fromLatin1(argv[2]).toUInt()));

    // Versions go on from the highest the store holds.
    const auto listado = almacen.listar();
    if (!listado.resultado.ok())
        return 3;
    static const QRegularExpression nombre(QStringLiteral("^DECL \\d+ V(\\d+)$"));
    int version = 0;
    for (const auto &d : listado.declaraciones)
        version = std::max(version, nombre.match(d.cabecera.Nombre).captured(1).toInt());
    int cuantas = int(listado.declaraciones.size());

    for (;;) {
        ++version;
        // Now and then a new declaration, otherwise one already there.
        const bool nueva = cuantas == 0 || azar.bounded(8) == 0;
        const int id = nueva ? 0 : 1 + int(azar.bounded(cuantas));
        QList<ExemptDelivery> filas;
        for (int i = 0; i < version % 7; ++i)
            filas << ExemptDelivery{QString(), QStringLiteral("A%1").arg(i, 8, 10, QLatin1Char('0')),
                                    QStringLiteral("FILA V%1 N%2").arg(version).arg(i), QStringLiteral("2710124100"),
                                    QString::number(version)};
        int numero = 0;
        const auto r = almacen.guardar(cabecera(nueva ? cuantas + 1 : id, version), filas, id, &numero);
        if (!r.ok()) {
            std::fprintf(stderr, "guardar: fallo %d, código %d\n", int(r.fallo), r.codigo);
            return 4;
        }
        if (nueva)
            cuantas = numero;
    }
}
