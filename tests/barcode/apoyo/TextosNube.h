#pragma once

#include <QByteArray>
#include <QList>

// Dot-cloud texts shaped like the program's: a declaration document of many
// deliveries cut into chunks of 1165 characters, each behind its 128-character
// header record and its "401" data record prefix, 1300 characters in all.
class TextosNube
{
public:
    static constexpr int kLargoTexto = 1300;

    // The 14 texts of a full dot-cloud page; the seed varies names and amounts.
    static QList<QByteArray> pagina(unsigned semilla);

private:
    static QByteArray documento(unsigned semilla, int largoMinimo);
    static QByteArray cabecera(int trozos, int trozo);
};
