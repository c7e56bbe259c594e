#pragma once

#include <QString>

// The character classes of the form's fields: what a field allows and what
// each allowed character becomes (capitals without accents, Ñ kept).
class ClaseCaracteres
{
public:
    enum class Clase { General, Digitos, Importe };

    static constexpr char16_t kRetroceso = 8;
    static constexpr char16_t kTabulador = 9;
    static constexpr char16_t kIntro = 13;
    static constexpr char16_t kEscape = 27;
    static constexpr char16_t kCampana = 7;

    static const QString &ClaseGeneralPermitidos();
    static const QString &ClaseGeneralTraduccion();
    static const QString &ClaseDigitos();
    static const QString &ClaseImporte();

    // The class a field takes, chosen by its control name.
    static Clase claseDeCampo(const QString &nombreControl);

    // Looks KeyAscii up in the class and replaces it by what it becomes, or by
    // the bell when refused; Enter becomes 0 (the caller moves on as with Tab).
    // An empty allowed set means ClaseGeneral; an empty translation, the
    // allowed set itself. True when accepted.
    static bool TraducirTecla(char16_t &KeyAscii, QString &permitidos, QString &traduccion);

    // The two texts of a class for a field; an amount field accepts one
    // decimal comma, typed as "," or ".", while it has none or its selection
    // holds it.
    static void textosDeClase(Clase clase, const QString &texto, const QString &seleccion, QString &permitidos,
                              QString &traduccion);
};
