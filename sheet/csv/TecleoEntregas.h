#pragma once

#include "sheet/ClaseCaracteres.h"
#include "sheet/ExemptDelivery.h"
#include "sheet/csv/ColumnasEntregas.h"
#include "sheet/csv/ImporteCsv.h"

#include <QList>
#include <QString>
#include <QStringList>

// A record of the file made into a delivery row as if its values had been
// typed into a row of the sheet: every character through the field's class
// (capitals without accents, Ñ kept, refused characters dropped), each field
// cut at what it accepts, the N.I.F. completed with zeros, the amount
// formatted as on leaving its field. Pure: no widget is involved.
class TecleoEntregas
{
public:
    // How many characters each field of a row accepts; the sheet's own
    // fields tell the preview, these are the form's.
    struct Limites
    {
        int nif = ExemptDelivery::kAnchoNif;
        int nombre = 40;
        int posicion = ExemptDelivery::kAnchoPosEst;
        int importe = 20;
    };

    struct Fila
    {
        int registro = 0;        // 1-based, as the spreadsheet numbers its rows
        ExemptDelivery entrega;  // as it will enter the sheet
        bool sinNif = false;     // cannot become a row: a row exists through its N.I.F.
        bool importeIlegible = false;
        QStringList avisos;      // what typing changed, for the user to know
        // Why the record is plainly not a delivery (a title, a total, a blank,
        // the header again); empty for a delivery. Left out unless asked for.
        QString noEsEntrega;
    };

    static Fila teclear(const QStringList &registro, const ColumnasEntregas &columnas, ImporteCsv::Formato formato,
                        const Limites &limites);
    // Every record of the file but the header and the wholly empty ones.
    static QList<Fila> teclearTodos(const QList<QStringList> &registros, bool cabecera,
                                    const ColumnasEntregas &columnas, const Limites &limites);
    // Every record but the header (`filaCabecera`, -1 for none), those that
    // are plainly not deliveries with the reason in Fila::noEsEntrega.
    static QList<Fila> teclearFichero(const QList<QStringList> &registros, int filaCabecera,
                                      const ColumnasEntregas &columnas, const Limites &limites);

    // One field's text typed character by character into a field of `clase`
    // that takes at most `limite`; `descartados` counts what was refused.
    static QString teclearCampo(const QString &texto, ClaseCaracteres::Clase clase, int limite, int *descartados,
                                bool *cortado);
    static QString completarNif(const QString &nif);
    // An N.I.F. as bookkeepers write it ("12.345.678-Z", "B-53012345",
    // "ES12345678Z") as the field takes it: without dots, dashes, blanks or
    // the country's prefix.
    static QString limpiarNif(const QString &nif);
};
