/*
 * Keeps the rows vector in step with the sheet's slots: each slot's four fields copy their trimmed
 * text, cut to the record width, into the row shown in that slot. The NIF handler also grows the
 * vector when the trailing empty row gets a NIF, and shrinks it when a NIF is erased and the user
 * confirms. ponerSinAvisar writes to a field with bRepintando set, so the handlers ignore that
 * change. The load and save helpers hand the store's row record to VectorEntregas.
 */
#include "FilasHoja.h"

#include "base/Mensajes.h"
#include "sheet/Importe.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"

#include <QComboBox>
#include <QLineEdit>

FilasHoja::FilasHoja(frmHoja1 &hoja)
    : m_hoja(hoja)
{
    // i is captured by value, so each lambda keeps its own slot number.
    for (int i = 0; i < frmHoja1::kSlots; ++i) {
        const size_t s = size_t(i);
        connect(m_hoja.edtNifAdquiriente[s], &QLineEdit::textChanged, this, [this, i] { alCambiarNif(i); });
        connect(m_hoja.edtNomAdquiriente[s], &QLineEdit::textChanged, this, [this, i] { alCambiarNombre(i); });
        connect(m_hoja.cmbPosEst[s], &QComboBox::editTextChanged, this, [this, i] { alCambiarPosicion(i); });
        connect(m_hoja.edtImporte[s], &QLineEdit::textChanged, this, [this, i] { alCambiarImporte(i); });
    }
}

QString FilasHoja::textoFilasLlenas()
{
    return QStringLiteral("La declaración ya tiene %1 entregas exentas, el máximo que admite. "
                          "Para declarar más entregas presente otra declaración.")
        .arg(QStringLiteral("32.766"));
}

int FilasHoja::elementoDe(int slot) const
{
    // Returns -1 while repainting, for a slot out of range, or for a slot past the last row. For
    // example, with first row 10, slot 3 is element 13 only when there are at least 14 elements.
    if (m_hoja.bRepintando || slot < 0 || slot >= frmHoja1::kSlots)
        return -1;
    const int e = m_hoja.entregas().iPrimeraFila() + slot;
    return e < m_hoja.entregas().iNumElementos() ? e : -1;
}

void FilasHoja::ponerSinAvisar(QLineEdit *campo, const QString &texto)
{
    // The previous flag is restored rather than cleared, so a call made during a repaint leaves
    // the repaint still marked.
    const bool antes = m_hoja.bRepintando;
    m_hoja.bRepintando = true;
    campo->setText(texto);
    m_hoja.bRepintando = antes;
}

void FilasHoja::validarTodo()
{
    m_hoja.servicios().ValidarTrasCambioDeFilas();
}

void FilasHoja::alCambiarNif(int slot)
{
    const int e = elementoDe(slot);
    if (e < 0)
        return;
    VectorEntregas &filas = m_hoja.entregas();
    QLineEdit *campo = m_hoja.edtNifAdquiriente[size_t(slot)];
    const QString texto = campo->text().trimmed();
    const QString anterior = filas.elemento(e).NifAdquiriente.trimmed();

    // Typing a NIF into the empty row at the end fills it and appends a new empty row after it.
    if (anterior.isEmpty() && e == filas.iNumElementos() - 1) {
        if (!texto.isEmpty()) {
            // The counts are 16-bit on the form: one row more would overflow them.
            if (filas.lleno()) {
                // The typed NIF is wiped without this handler running again, so the row stays
                // empty.
                ponerSinAvisar(campo, QString());
                Mensajes::mostrar(textoFilasLlenas(), Mensajes::Icono::Exclamacion);
                return;
            }
            filas.elemento(e).NifAdquiriente = texto.left(ExemptDelivery::kAnchoNif);
            filas.anadirVacio();
            m_hoja.MostrarglbVecRegistroIdEntregaExentas();
        }
        // This is also reached when the trailing row's NIF stays blank; nothing is stored, but the
        // record is still marked as modified.
        m_hoja.RegistroModificado = true;
        return;
    }

    if (texto.isEmpty()) {
        const Mensajes::Respuesta r = Mensajes::mostrar(
            QStringLiteral("El borrado de este campo provoca el borrado del registro.\r\r¿Desea usted borrar el registro?"),
            Mensajes::Icono::Exclamacion, Mensajes::Botones::SiNoCancelar, Mensajes::Respuesta::Cancelar);
        // Both No and Cancel put the previous NIF back into the field.
        if (r != Mensajes::Respuesta::Si) {
            ponerSinAvisar(campo, anterior);
            return;
        }
        borrarFila(e);
    } else {
        filas.elemento(e).NifAdquiriente = texto.left(ExemptDelivery::kAnchoNif);
    }
    validarTodo();
    m_hoja.RegistroModificado = true;
}

void FilasHoja::borrarFila(int e)
{
    VectorEntregas &filas = m_hoja.entregas();
    // The last element is removed only after validation has run, as the next comment explains.
    filas.cerrarHueco(e);
    // Validated while the old last row's place is empty, so that its entries go.
    validarTodo();
    filas.quitarUltimo();
    m_hoja.MostrarglbVecRegistroIdEntregaExentas();
}

void FilasHoja::alCambiarNombre(int slot)
{
    const int e = elementoDe(slot);
    if (e >= 0)
        m_hoja.entregas().elemento(e).NomAdquiriente =
            m_hoja.edtNomAdquiriente[size_t(slot)]->text().trimmed().left(ExemptDelivery::kAnchoNombre);
}

void FilasHoja::alCambiarPosicion(int slot)
{
    const int e = elementoDe(slot);
    if (e >= 0)
        m_hoja.entregas().elemento(e).PosEst =
            m_hoja.cmbPosEst[size_t(slot)]->currentText().trimmed().left(ExemptDelivery::kAnchoPosEst);
}

void FilasHoja::alCambiarImporte(int slot)
{
    const int e = elementoDe(slot);
    if (e < 0)
        return;
    QLineEdit *campo = m_hoja.edtImporte[size_t(slot)];
    m_hoja.entregas().elemento(e).Importe = campo->text().trimmed().left(ExemptDelivery::kAnchoImporte);
    // The field being edited never shows a thousands separator.
    if (campo->hasFocus())
        QuitarSeparadoresMiles(campo);
}

void FilasHoja::alEntrarImporte(int slot)
{
    if (slot < 0 || slot >= frmHoja1::kSlots)
        return;
    QLineEdit *campo = m_hoja.edtImporte[size_t(slot)];
    // A read-only amount keeps its separators.
    if (!campo->isReadOnly())
        QuitarSeparadoresMiles(campo);
}

void FilasHoja::alSalirCampo(const QString &nombre, int slot)
{
    if (m_hoja.bRepintando || slot < 0 || slot >= frmHoja1::kSlots)
        return;
    bool cancelar = false;
    m_hoja.servicios().ValidarCampos(nombre, slot, cancelar);
    if (nombre == QLatin1String("edtImporte")) {
        QLineEdit *campo = m_hoja.edtImporte[size_t(slot)];
        // The text is read again and rewritten: "1234,5" becomes 1234.50, shown as "1.234,50".
        // Text that cannot be read gives 0, which shows as an empty field.
        FormatearImporte(campo, Importe::ValorImporte(campo->text()));
    }
}

void FilasHoja::QuitarSeparadoresMiles(QLineEdit *campo)
{
    const QString sin = Importe::QuitarSeparadoresMiles(campo->text());
    // The text is compared first, so an unchanged text is not set again.
    if (sin != campo->text())
        ponerSinAvisar(campo, sin);
}

void FilasHoja::FormatearImporte(QLineEdit *campo, double valor)
{
    // Unlike ponerSinAvisar, this setText fires textChanged, so the formatted text is also copied
    // back into the row.
    campo->setText(Importe::FormatearImporte(valor, campo->isReadOnly()));
}

bool FilasHoja::MoverRegistroAMemoriaIdEntregaExenta()
{
    return m_hoja.entregas().MoverRegistroAMemoria(m_hoja.registroEntrega());
}

void FilasHoja::MoverMemglbVecRegistroIdEntregaExentasARegistro()
{
    m_hoja.entregas().MoverMemoriaARegistro(m_hoja.registroEntrega());
}
