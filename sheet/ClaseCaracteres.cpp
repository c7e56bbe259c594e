/*
 * Holds the character sets behind each field class and the key filter that uses them. A typed key
 * is upper-cased, found by its position in the allowed set, and replaced by the character at that
 * same position in the translation. claseDeCampo picks a class by control name, textosDeClase
 * gives its pair of texts, and TraducirTecla applies the pair to one key.
 */
#include "ClaseCaracteres.h"

#include "base/NombresControles.h"

const QString &ClaseCaracteres::ClaseGeneralPermitidos()
{
    static const QString texto = QStringLiteral(
        "áéíóúÁÉÍÓÚàèìòùÀÈÌÒÙäëïöüÄËÏÖÜñABCDEFGHIJKLMNÑOPQRSTUVWXYZ0123456789-,. ");
    return texto;
}

const QString &ClaseCaracteres::ClaseGeneralTraduccion()
{
    // Position by position against the allowed set: the six accented vowel groups become plain
    // vowels, ñ becomes Ñ, and the rest map to themselves.
    static const QString texto = QStringLiteral(
        "AEIOUAEIOUAEIOUAEIOUAEIOUAEIOUÑABCDEFGHIJKLMNÑOPQRSTUVWXYZ0123456789-,. ");
    return texto;
}

const QString &ClaseCaracteres::ClaseDigitos()
{
    static const QString texto = QStringLiteral("0123456789");
    return texto;
}

const QString &ClaseCaracteres::ClaseImporte()
{
    return ClaseDigitos();
}

ClaseCaracteres::Clase ClaseCaracteres::claseDeCampo(const QString &nombreControl)
{
    if (nombreControl == NombresControles::edtEjercicio || nombreControl == NombresControles::edtNumero)
        return Clase::Digitos;
    if (nombreControl == NombresControles::edtImporte)
        return Clase::Importe;
    return Clase::General;
}

bool ClaseCaracteres::TraducirTecla(char16_t &KeyAscii, QString &permitidos, QString &traduccion)
{
    if (permitidos.isEmpty()) {
        permitidos = ClaseGeneralPermitidos();
        traduccion = ClaseGeneralTraduccion();
    } else if (traduccion.isEmpty()) {
        traduccion = permitidos;
    }
    if (KeyAscii == kIntro) {
        KeyAscii = 0;
        return true;
    }
    // The control keys head both lookups, so each maps to itself. The bell in front of resultado
    // shifts it one place, so a match at p is read at p + 1. Example: 'é' upper-cases to 'É',
    // index 6 of the allowed set and 10 of the lookup, and resultado[11] is 'E'.
    static const QString control = QString(QChar(kRetroceso)) + QChar(kTabulador) + QChar(kIntro) + QChar(kEscape);
    const QChar mayuscula = QChar(KeyAscii).toUpper();
    const qsizetype p = KeyAscii == 0 ? -1 : (control + permitidos).indexOf(mayuscula);
    const QString resultado = QString(QChar(kCampana)) + control + traduccion;
    // A translation shorter than its allowed set refuses what it cannot map.
    if (p < 0 || p + 1 >= resultado.size()) {
        KeyAscii = kCampana;
        return false;
    }
    KeyAscii = resultado.at(p + 1).unicode();
    return true;
}

void ClaseCaracteres::textosDeClase(Clase clase, const QString &texto, const QString &seleccion,
                                    QString &permitidos, QString &traduccion)
{
    switch (clase) {
    case Clase::General:
        permitidos = ClaseGeneralPermitidos();
        traduccion = ClaseGeneralTraduccion();
        return;
    case Clase::Digitos:
        permitidos = ClaseDigitos();
        traduccion = ClaseDigitos();
        return;
    case Clase::Importe:
        permitidos = ClaseImporte();
        traduccion = ClaseImporte();
        // A selection holding the comma is replaced by the key, so a comma may be typed again. '.'
        // sits opposite the second ',' and so becomes a comma.
        if (!texto.contains(QLatin1Char(',')) || seleccion.contains(QLatin1Char(','))) {
            permitidos += QStringLiteral(",.");
            traduccion += QStringLiteral(",,");
        }
        return;
    }
}
