#pragma once

#include "printrecord/PrintRecord.h"

#include <QList>
#include <QString>

#include <functional>

class frmHoja1;
struct ExemptDelivery;

// What the print and presentation commands check before they give a
// declaration a receipt number: the field being edited, the whole
// declaration, the warnings the user accepts, and unsaved changes. The error
// list and the store come in as functions so that printing does not link
// validation or the store.
class ComprobacionPrevia
{
public:
    struct EstadoErrores
    {
        bool errores = false;
        bool avisos = false;
    };

    struct Servicios
    {
        // Validates the whole declaration and says what the error list holds.
        std::function<EstadoErrores()> validarDeclaracion;
        std::function<void()> mostrarPanelErrores;
        // A receipt number that reached paper or a file but not the store:
        // the next save keeps it without asking.
        std::function<void(const QString &recibo)> conservarJustificante;
    };

    // What became of a receipt number given to the declaration of a job.
    enum class Anotacion {
        Guardada,
        // On the sheet, not in the store: the sheet is left with unsaved changes.
        NoGuardada,
        // The sheet holds another declaration now; nothing was touched.
        OtraDeclaracion,
    };

    // The command's own wording of the three questions.
    struct Textos
    {
        QString corregir;
        QString avisos;
        QString guardar;
    };

    ComprobacionPrevia(frmHoja1 &hoja, Servicios servicios);

    // True when the command may go on.
    bool pasar(const Textos &textos) const;

    // The stored receipt number and print date, both present.
    bool yaPresentada() const;
    // True unless the declaration was already printed or presented and the
    // user declines to replace its receipt number; `aviso` words the
    // question from the stored date and number.
    bool confirmarNuevoJustificante(const std::function<QString(const QString &fecha, const QString &recibo)> &aviso) const;
    // The identity of the declaration on the sheet, taken when a job starts.
    QString idDeclaracion() const;
    // Records a new receipt number with today's date on the declaration
    // `idDeclaracion` and saves it without asking.
    Anotacion anotarJustificante(const QString &recibo, const QString &idDeclaracion) const;
    // What the user reads when the number did not reach the store: `hecho`
    // says what went out with it, `antesDe` what to save before.
    static QString textoJustificanteNoGuardado(const QString &hecho, const QString &antesDe);
    bool guardar(bool bPreguntar) const;

    // The snapshot every print and submission is made from.
    PrintRecord registroImpresion() const;
    // The rows in vector order, without the trailing empty element.
    QList<ExemptDelivery> entregas() const;

    frmHoja1 &hoja() const { return m_hoja; }

private:
    frmHoja1 &m_hoja;
    Servicios m_servicios;
};
