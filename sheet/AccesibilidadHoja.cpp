/*
 * Gives the sheet's fields the names and descriptions a screen reader announces. Each field keeps
 * its hint and its current fault in dynamic properties. The description is rebuilt from both
 * whenever either changes. aplicar writes it to the field and, for an editable combo box, to its
 * line edit too. Row fields are named after the delivery number and column, with faults taken from
 * the sheet's services for the record now shown.
 */
#include "AccesibilidadHoja.h"

#include "base/NombresControles.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

// Property names under which each widget keeps its hint, its fault message, and the mark on a
// label this code created.
const char *const kPista = "pistaAccesible";
const char *const kError = "errorAccesible";
const char *const kRotuloPropio = "rotuloAccesible";

struct Columna
{
    // Refers to a NombresControles name, which is compared with each field's object name and must
    // outlive this table.
    const QString &control;
    const char *nombre;
};

// The row's columns as the sheet heads them.
const Columna kColumnas[] = {
    {NombresControles::edtNifAdquiriente, "N.I.F. del adquirente"},
    {NombresControles::edtNomAdquiriente, "Nombre del adquirente"},
    {NombresControles::cmbPosEst, "Posición Estadística"},
    {NombresControles::edtImporte, "Importe"},
};

// On the desktop a combo box is named by the label tied to it (its own name
// is the value it holds): one that has no label on the sheet gets one, out
// of sight, that says what a label beside it would.
void rotular(QComboBox *lista, const QString &nombre)
{
    for (QLabel *l : lista->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        // An existing label tied to the combo box is kept; its text is updated only when this code
        // made it, so a visible sheet label is never rewritten.
        if (l->buddy() == lista) {
            if (l->property(kRotuloPropio).isValid() && l->text() != nombre)
                l->setText(nombre);
            return;
        }
    }
    // A hidden label is made only when no direct sibling label is tied to the combo box; later
    // calls find and reuse it.
    auto *rotulo = new QLabel(nombre, lista->parentWidget());
    rotulo->setProperty(kRotuloPropio, true);
    rotulo->setBuddy(lista);
    rotulo->hide();
}

// A combo box that takes typing holds a line edit a screen reader reaches
// on its own: it answers to the same name.
void aplicar(QWidget *campo, const QString &nombre, const QString &descripcion)
{
    QList<QWidget *> destinos{campo};
    if (auto *lista = qobject_cast<QComboBox *>(campo)) {
        if (lista->lineEdit())
            destinos << lista->lineEdit();
        // A null name leaves the names and labels untouched, so marcarError changes only the
        // description.
        if (!nombre.isNull() && lista->accessibleName() != nombre)
            rotular(lista, nombre);
    }
    for (QWidget *w : destinos) {
        if (!nombre.isNull() && w->accessibleName() != nombre)
            w->setAccessibleName(nombre);
        if (w->accessibleDescription() != descripcion)
            w->setAccessibleDescription(descripcion);
    }
}

QString descripcion(const QWidget *campo)
{
    const QString pista = campo->property(kPista).toString();
    const QString error = campo->property(kError).toString();
    // With a fault E and a hint P the text reads "Entrada no válida: E. P"; with no fault it is
    // just P, possibly empty.
    if (error.isEmpty())
        return pista;
    QString texto = AccesibilidadHoja::textoEntradaNoValida() + QStringLiteral(": ") + error;
    if (!pista.isEmpty())
        texto += QStringLiteral(". ") + pista;
    return texto;
}

} // namespace

QString AccesibilidadHoja::textoEntradaNoValida()
{
    return QStringLiteral("Entrada no válida");
}

void AccesibilidadHoja::nombrar(QWidget *campo, const QString &nombre, const QString &pista)
{
    // The hint is stored first, so later fault changes rebuild the description with it.
    campo->setProperty(kPista, pista);
    aplicar(campo, nombre, descripcion(campo));
}

void AccesibilidadHoja::nombrarCabecera(frmHoja1 &hoja)
{
    nombrar(hoja.cmbAdministracion, QStringLiteral("Administración Tributaria de"));
    nombrar(hoja.edtCodigoAdministracion, QStringLiteral("Código de la Administración Tributaria"));
    nombrar(hoja.edtEjercicio, QStringLiteral("Ejercicio"));
    nombrar(hoja.chkComplementaria, QStringLiteral("Declaración complementaria"));
    nombrar(hoja.chkSustitutiva, QStringLiteral("Declaración sustitutiva"));
    nombrar(hoja.edtJustifComp, QStringLiteral("N.º de justificante"),
            QStringLiteral("Si esta declaración es sustitutiva de otra declaración anterior correspondiente al mismo "
                           "concepto, ejercicio y período consigne el número de justificante de la declaración "
                           "anterior."));
    nombrar(hoja.edtNIF, QStringLiteral("N.I.F."));
    nombrar(hoja.edtNombre, QStringLiteral("Apellidos y nombre / Razón social"));
    nombrar(hoja.cmbSigla, QStringLiteral("Tipo de vía"));
    nombrar(hoja.edtViaPublica, QStringLiteral("Nombre de la vía pública"));
    nombrar(hoja.edtNumero, QStringLiteral("Número"));
    nombrar(hoja.edtEscalera, QStringLiteral("Escalera"));
    nombrar(hoja.edtPiso, QStringLiteral("Piso"));
    nombrar(hoja.edtPuerta, QStringLiteral("Puerta"));
    nombrar(hoja.edtTelefono, QStringLiteral("Teléfono"));
    nombrar(hoja.cmbProvincia, QStringLiteral("Provincia"));
    nombrar(hoja.cmbMunicipio, QStringLiteral("Municipio"));
    nombrar(hoja.edtCodigoPostal, QStringLiteral("Código postal"));
    nombrar(hoja.edtFax, QStringLiteral("Fax"));
    // The traps hold the focus for an instant while Tab moves between rows.
    nombrar(hoja.edLineaAnterior, QStringLiteral("Entrega anterior"));
    nombrar(hoja.edtLineaSiguiente, QStringLiteral("Entrega siguiente"));
    nombrar(hoja.scbListaElementos, QStringLiteral("Desplazamiento de las entregas"));
}

QString AccesibilidadHoja::nombreDeFila(const QString &control, int fila)
{
    for (const Columna &c : kColumnas) {
        if (control == c.control)
            return QStringLiteral("Entrega %1, %2").arg(fila + 1).arg(QString::fromUtf8(c.nombre));
    }
    // A control outside the row columns gets a null name, which aplicar leaves as it was.
    return QString();
}

void AccesibilidadHoja::nombrarFila(frmHoja1 &hoja, int slot, int fila)
{
    // Slot picks the row of widgets and fila the record they now show; the names and faults follow
    // fila.
    const size_t s = size_t(slot);
    QWidget *campos[] = {hoja.edtNifAdquiriente[s], hoja.edtNomAdquiriente[s], hoja.cmbPosEst[s], hoja.edtImporte[s]};
    for (QWidget *campo : campos) {
        // The row's faults are those of the row now shown, not of the one before.
        campo->setProperty(kError, hoja.servicios().errorDeCampo(campo->objectName(), fila));
        aplicar(campo, nombreDeFila(campo->objectName(), fila), descripcion(campo));
    }
}

void AccesibilidadHoja::marcarError(QWidget *campo, const QString &mensaje)
{
    // An unchanged message returns early, so repeated validation does not set the description
    // again.
    if (campo->property(kError).toString() == mensaje)
        return;
    campo->setProperty(kError, mensaje);
    aplicar(campo, QString(), descripcion(campo));
}

QString AccesibilidadHoja::error(const QWidget *campo)
{
    return campo->property(kError).toString();
}
