#pragma once

#include <QByteArray>
#include <QList>

// Dot-cloud texts shaped like the program's: a declaration document of many
// deliveries cut into chunks of 1165 characters, each behind its 128-character
// header record and its "401" data record prefix, 1300 characters in all.
// Names and identifiers vary as real ones do (hundreds of distinct
// acquirers, people and companies, N.I.F.s, N.I.E.s and entity codes with
// their check characters): repeated names would pack better than real data.
class TextosNube
{
public:
    static constexpr int kLargoTexto = 1300;

    enum class Nombres {
        Reales,  // people and companies as they are named
        AlAzar   // letters of the sheet's set at random: the hardest to pack
    };

    // The 14 texts of a full dot-cloud page; the seed varies the declarant,
    // the acquirers, positions and amounts.
    static QList<QByteArray> pagina(unsigned semilla, Nombres nombres = Nombres::Reales);

    // A text kept in tests/barcode/fixtures, as its bytes.
    static QByteArray fixture(const QString &nombre);
    // A full chunk of random letters whose payload (1006 bytes) fits at 14
    // columns only with correction level 4.
    static QByteArray nubeQueNoCabia() { return fixture(QStringLiteral("nube-que-no-cabe.txt")); }

private:
    struct Declarante
    {
        QByteArray nif;
        QByteArray nombre;
        QByteArray justificante;
    };

    static Declarante declarante(unsigned semilla);
    static QByteArray documento(unsigned semilla, Nombres nombres, int largoMinimo);
    static QByteArray cabecera(const Declarante &quien, int trozos, int trozo);
};
