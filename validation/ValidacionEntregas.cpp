#include "ValidacionEntregas.h"

#include "reftables/PosicionesEstadisticas.h"
#include "sheet/CampoFijo.h"
#include "sheet/Importe.h"
#include "sheet/frmHoja1.h"
#include "validation/IdentificadorFiscal.h"
#include "validation/ListaErrores.h"

#include <QLineEdit>

#include <cmath>

namespace {

const char *const kNif = "edtNifAdquiriente";
const char *const kNombre = "edtNomAdquiriente";
const char *const kPosicion = "cmbPosEst";
const char *const kImporte = "edtImporte";

const QString kDeclaracionNumero = QStringLiteral("Declaración exenta número ");

} // namespace

ValidacionEntregas::ValidacionEntregas(frmHoja1 &hoja, ListaErrores &lista)
    : m_hoja(hoja)
    , m_lista(lista)
{
}

QString ValidacionEntregas::numeroFila(int fila)
{
    // Cutting to the last three digits would name row 234 for row 1234.
    return QStringLiteral("%1").arg(fila, 3, 10, QLatin1Char('0'));
}

QString ValidacionEntregas::clave(const char *control, int fila) const
{
    return QLatin1String(control) + QLatin1Char('#') + QString::number(fila);
}

void ValidacionEntregas::anotar(const char *control, int fila, int desplazamiento, const QString &mensaje)
{
    const int codigo = frmHoja1::CodigoCampo(QLatin1String(control)).toInt() + desplazamiento;
    m_lista.AnotarError(ListaErrores::kError, clave(control, fila), mensaje, codigo, ListaErrores::kSinCuadro,
                        fila + 1);
}

void ValidacionEntregas::quitar(const char *control, int fila)
{
    m_lista.AnotarError(ListaErrores::kQuitar, clave(control, fila), QString(), 0);
}

void ValidacionEntregas::AnotarSinEntregas()
{
    anotar(kNif, 0, 1, QStringLiteral("Debe identificarse al menos una entrega exenta "));
    quitar(kNombre, 0);
    quitar(kPosicion, 0);
    quitar(kImporte, 0);
}

void ValidacionEntregas::ValidarEntregaExenta(int fila)
{
    validar(fila, nullptr, nullptr);
}

void ValidacionEntregas::ValidarTodas()
{
    const int elementos = m_hoja.entregas().iNumElementos();
    if (elementos <= 1) {
        AnotarSinEntregas();
        return;
    }
    QHash<QString, int> vistas;
    vistas.reserve(elementos);
    QHash<QString, bool> posiciones;
    for (int fila = 0; fila < elementos - 1; ++fila)
        validar(fila, &vistas, &posiciones);
}

QString ValidacionEntregas::claveDuplicado(const QString &nif, const QString &posicion)
{
    // Both parts at their stored widths, so the pair reads back unambiguously.
    return CampoFijo::ajustar(nif, ExemptDelivery::kAnchoNif) + CampoFijo::ajustar(posicion, ExemptDelivery::kAnchoPosEst);
}

bool ValidacionEntregas::posicionValida(const QString &posicion, QHash<QString, bool> *posiciones) const
{
    const int ejercicio = m_hoja.cabecera().Ejercicio.trimmed().toInt();
    const QString fecha = QString::number(ejercicio) + QStringLiteral("0101");
    if (!posiciones)
        return PosicionesEstadisticas::BuscarPosicionEstadistica(posicion, fecha);
    const auto hallada = posiciones->constFind(posicion);
    if (hallada != posiciones->cend())
        return *hallada;
    const bool valida = PosicionesEstadisticas::BuscarPosicionEstadistica(posicion, fecha);
    posiciones->insert(posicion, valida);
    return valida;
}

void ValidacionEntregas::mostrarNif(int fila, const QString &nif)
{
    const int slot = fila - m_hoja.entregas().iPrimeraFila();
    if (slot < 0 || slot >= frmHoja1::kSlots)
        return;
    QLineEdit *campo = m_hoja.edtNifAdquiriente[size_t(slot)];
    // The field being typed in keeps its text: every keystroke in an existing
    // row's N.I.F. runs a whole pass, and nine zero-filled characters would
    // leave no room for the next digit.
    if (campo->hasFocus() || campo->text() == nif)
        return;
    // A repaint, not an edit: the row's change handlers must not run.
    const bool antes = m_hoja.bRepintando;
    m_hoja.bRepintando = true;
    campo->setText(nif);
    m_hoja.bRepintando = antes;
}

void ValidacionEntregas::validar(int fila, QHash<QString, int> *vistas, QHash<QString, bool> *posiciones)
{
    VectorEntregas &entregas = m_hoja.entregas();
    if (fila < 0 || fila >= entregas.iNumElementos())
        return;
    ExemptDelivery &e = entregas.elemento(fila);
    const QString numero = numeroFila(fila + 1);

    const QString nif = e.NifAdquiriente.trimmed();
    if (nif.isEmpty()) {
        quitar(kNif, fila);
        quitar(kNombre, fila);
        quitar(kPosicion, fila);
        quitar(kImporte, fila);
        if (entregas.iNumElementos() <= 1)
            AnotarSinEntregas();
        return;
    }

    bool bloqueo = false;
    const bool nifValido = IdentificadorFiscal::ValidarIdentificadorFiscal(nif);
    e.NifAdquiriente = nif.rightJustified(ExemptDelivery::kAnchoNif, QLatin1Char('0'));
    mostrarNif(fila, e.NifAdquiriente);
    if (nifValido) {
        quitar(kNif, fila);
    } else {
        anotar(kNif, fila, 1, kDeclaracionNumero + numero + QStringLiteral(", N.I.F. del Adquirente erróneo"));
        bloqueo = true;
    }

    if (e.NomAdquiriente.trimmed().isEmpty())
        anotar(kNombre, fila, 0, kDeclaracionNumero + numero + QStringLiteral(", Nombre del Adquirente obligatorio"));
    else
        quitar(kNombre, fila);

    const QString posicion = e.PosEst.trimmed();
    const qsizetype largo = posicion.size();
    if (largo == 0) {
        anotar(kPosicion, fila, 0, kDeclaracionNumero + numero + QStringLiteral(",Posición estadística obligatorio"));
        bloqueo = true;
    } else if (largo == 4 || largo == 6 || largo == 8 || largo == 10) {
        if (posicionValida(posicion, posiciones))
            quitar(kPosicion, fila);
        else
            anotar(kPosicion, fila, 3,
                   QStringLiteral("Posición estadística ") + numero +
                       QStringLiteral(" erronea o no incluida en el régimen combustibles del ZURV"));
    } else {
        anotar(kPosicion, fila, 1,
               kDeclaracionNumero + numero +
                   QStringLiteral(",La longitud de la posición estadística debe ser 4,6,8,10"));
        bloqueo = true;
    }

    const QString importe = e.Importe.trimmed();
    if (importe.isEmpty()) {
        anotar(kImporte, fila, 0, kDeclaracionNumero + numero + QStringLiteral(", Importe de la entrega obligatorio"));
    } else if (std::abs(Importe::ValorImporte(importe)) >= Importe::LimiteImporte()) {
        // The printed form and the submission hold 14 digits of cents: a
        // larger amount would reach them with a digit lost.
        anotar(kImporte, fila, 1, kDeclaracionNumero + numero + QStringLiteral(", Importe de la entrega erróneo"));
    } else {
        quitar(kImporte, fila);
    }

    const QString par = claveDuplicado(e.NifAdquiriente, e.PosEst);
    int primera = -1;
    if (vistas) {
        const auto hallada = vistas->constFind(par);
        if (hallada != vistas->cend())
            primera = *hallada;
        else
            vistas->insert(par, fila);
    } else {
        for (int i = 0; i < fila; ++i) {
            const ExemptDelivery &anterior = entregas.elemento(i);
            if (claveDuplicado(anterior.NifAdquiriente, anterior.PosEst) == par) {
                primera = i;
                break;
            }
        }
    }
    if (primera >= 0) {
        anotar(kNif, fila, 2,
               QStringLiteral("Declaración exenta ") + numero +
                   QStringLiteral(" tiene los mismos valores de Nif y Posición Estadística que la ") +
                   numeroFila(primera + 1));
        return;
    }
    if (!bloqueo)
        quitar(kNif, fila);
}
