#include "ValidacionEntregas.h"

#include "reftables/PosicionesEstadisticas.h"
#include "sheet/CampoFijo.h"
#include "sheet/Importe.h"
#include "sheet/frmHoja1.h"
#include "validation/IdentificadorFiscal.h"
#include "validation/ListaErrores.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <vector>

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
    // Most rows have nothing to remove: no key is built for them.
    if (!m_lista.hayEntradasDeFila(fila) && m_lista.tieneEntradas())
        return;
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
    // Its entries now follow the row as it is, not as the last pass saw it.
    m_tocadas.insert(fila);
    validar(fila, Duplicados::Buscar, nullptr);
}

void ValidacionEntregas::ValidarTodas()
{
    const int elementos = m_hoja.entregas().iNumElementos();
    m_grupos.clear();
    m_foto.clear();
    m_tocadas.clear();
    m_ejercicioFoto = m_hoja.cabecera().Ejercicio;
    m_fotoValida = true;
    if (elementos <= 1) {
        AnotarSinEntregas();
        return;
    }
    m_grupos.reserve(elementos);
    m_foto.reserve(elementos - 1);
    QHash<QString, bool> posiciones;
    for (int fila = 0; fila < elementos - 1; ++fila) {
        validar(fila, Duplicados::Agrupar, &posiciones);
        m_foto.append(m_hoja.entregas().elemento(fila));
    }
}

void ValidacionEntregas::quitarFilasDesde(int primera)
{
    for (int fila : m_lista.filasConEntradas()) {
        if (fila >= primera) {
            quitar(kNif, fila);
            quitar(kNombre, fila);
            quitar(kPosicion, fila);
            quitar(kImporte, fila);
        }
    }
}

void ValidacionEntregas::normalizarNif(ExemptDelivery &e)
{
    const QString nif = e.NifAdquiriente.trimmed();
    if (!nif.isEmpty() && (nif.size() < ExemptDelivery::kAnchoNif || nif.size() != e.NifAdquiriente.size()))
        e.NifAdquiriente = nif.rightJustified(ExemptDelivery::kAnchoNif, QLatin1Char('0'));
}

QString ValidacionEntregas::claveGrupo(const ExemptDelivery &e)
{
    if (e.NifAdquiriente.trimmed().isEmpty())
        return QString();
    return claveDuplicado(e.NifAdquiriente, e.PosEst);
}

void ValidacionEntregas::sacarDelGrupo(const QString &clave, int fila, QSet<QString> &cambiados)
{
    if (clave.isEmpty())
        return;
    const auto grupo = m_grupos.find(clave);
    if (grupo == m_grupos.end())
        return;
    auto &filas = *grupo;
    const auto donde = std::lower_bound(filas.begin(), filas.end(), fila);
    if (donde != filas.end() && *donde == fila)
        filas.erase(donde);
    if (filas.isEmpty())
        m_grupos.erase(grupo);
    cambiados.insert(clave);
}

void ValidacionEntregas::meterEnGrupo(const QString &clave, int fila, QSet<QString> &cambiados)
{
    if (clave.isEmpty())
        return;
    auto &filas = m_grupos[clave];
    filas.insert(std::lower_bound(filas.begin(), filas.end(), fila), fila);
    cambiados.insert(clave);
}

bool ValidacionEntregas::muchasCambiadas() const
{
    constexpr int kMaximo = 256;
    if (!m_fotoValida)
        return true;
    const VectorEntregas &entregas = m_hoja.entregas();
    const int reales = std::max(0, entregas.iNumElementos() - 1);
    const int comunes = std::min(reales, int(m_foto.size()));
    int cambiadas = std::abs(reales - int(m_foto.size()));
    for (int fila = 0; fila < comunes && cambiadas <= kMaximo; ++fila) {
        if (!(m_foto.at(fila) == entregas.elemento(fila)))
            ++cambiadas;
    }
    return cambiadas > kMaximo;
}

void ValidacionEntregas::ValidarCambiadas()
{
    VectorEntregas &entregas = m_hoja.entregas();
    const int elementos = entregas.iNumElementos();
    const int reales = std::max(0, elementos - 1);
    // Rows gone since (or never real) lose their entries, as when the list is
    // emptied first; the rows that stay decide all four of theirs below.
    quitarFilasDesde(reales);
    if (!m_fotoValida || m_hoja.cabecera().Ejercicio != m_ejercicioFoto || elementos <= 1) {
        ValidarTodas();
        return;
    }

    // Rows whose content differs from what their entries were made from, or
    // that were checked alone since, are checked again; so is every row of a
    // duplicate group that one of them left or joined, since the first row
    // of the group, which the later ones name, may have changed.
    QSet<QString> cambiados;
    std::vector<int> revisar;
    const int antes = int(m_foto.size());
    for (int fila = reales; fila < antes; ++fila)
        sacarDelGrupo(claveGrupo(m_foto.at(fila)), fila, cambiados);
    if (antes > reales)
        m_foto.resize(reales);
    for (int fila = 0; fila < reales; ++fila) {
        ExemptDelivery &e = entregas.elemento(fila);
        const bool nueva = fila >= int(m_foto.size());
        if (!nueva && m_foto.at(fila) == e) {
            if (m_tocadas.contains(fila))
                revisar.push_back(fila);
            continue;
        }
        normalizarNif(e);
        const QString claveNueva = claveGrupo(e);
        const QString claveVieja = nueva ? QString() : claveGrupo(m_foto.at(fila));
        if (claveVieja != claveNueva) {
            sacarDelGrupo(claveVieja, fila, cambiados);
            meterEnGrupo(claveNueva, fila, cambiados);
        }
        if (nueva)
            m_foto.append(e);
        revisar.push_back(fila);
    }
    for (const QString &clave : std::as_const(cambiados)) {
        const auto grupo = m_grupos.constFind(clave);
        if (grupo == m_grupos.cend())
            continue;
        for (int fila : *grupo)
            revisar.push_back(fila);
    }
    std::sort(revisar.begin(), revisar.end());
    revisar.erase(std::unique(revisar.begin(), revisar.end()), revisar.end());

    QHash<QString, bool> posiciones;
    for (int fila : revisar) {
        validar(fila, Duplicados::Indice, &posiciones);
        m_foto[fila] = entregas.elemento(fila);
    }
    m_tocadas.clear();

    // A whole pass shows every visible row's N.I.F. zero-filled, checked or not.
    for (int slot = 0; slot < frmHoja1::kSlots; ++slot) {
        const int fila = entregas.iPrimeraFila() + slot;
        if (fila < reales && !entregas.elemento(fila).NifAdquiriente.trimmed().isEmpty())
            mostrarNif(fila, entregas.elemento(fila).NifAdquiriente);
    }
}

QString ValidacionEntregas::claveDuplicado(const QString &nif, const QString &posicion)
{
    // Both parts at their stored widths, so the pair reads back unambiguously.
    return CampoFijo::ajustar(nif, ExemptDelivery::kAnchoNif) + CampoFijo::ajustar(posicion, ExemptDelivery::kAnchoPosEst);
}

bool ValidacionEntregas::mismoAlAncho(QStringView a, QStringView b, int ancho)
{
    a = a.left(ancho);
    b = b.left(ancho);
    if (a.size() > b.size())
        std::swap(a, b);
    if (a != b.left(a.size()))
        return false;
    for (QChar c : b.mid(a.size())) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

bool ValidacionEntregas::posicionValida(const QString &posicion, QHash<QString, bool> *posiciones) const
{
    if (posiciones) {
        const auto hallada = posiciones->constFind(posicion);
        if (hallada != posiciones->cend())
            return *hallada;
    }
    const int ejercicio = m_hoja.cabecera().Ejercicio.trimmed().toInt();
    const QString fecha = QString::number(ejercicio) + QStringLiteral("0101");
    if (!posiciones)
        return PosicionesEstadisticas::BuscarPosicionEstadistica(posicion, fecha);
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

void ValidacionEntregas::validar(int fila, Duplicados duplicados, QHash<QString, bool> *posiciones)
{
    VectorEntregas &entregas = m_hoja.entregas();
    if (fila < 0 || fila >= entregas.iNumElementos())
        return;
    ExemptDelivery &e = entregas.elemento(fila);
    // Only a row with something to report needs its number as text.
    QString numeroTexto;
    const auto numero = [&numeroTexto, fila] {
        if (numeroTexto.isEmpty())
            numeroTexto = numeroFila(fila + 1);
        return numeroTexto;
    };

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
    if (nif.size() < ExemptDelivery::kAnchoNif || nif.size() != e.NifAdquiriente.size())
        e.NifAdquiriente = nif.rightJustified(ExemptDelivery::kAnchoNif, QLatin1Char('0'));
    mostrarNif(fila, e.NifAdquiriente);
    if (nifValido) {
        quitar(kNif, fila);
    } else {
        anotar(kNif, fila, 1, kDeclaracionNumero + numero() + QStringLiteral(", N.I.F. del Adquirente erróneo"));
        bloqueo = true;
    }

    if (e.NomAdquiriente.trimmed().isEmpty())
        anotar(kNombre, fila, 0, kDeclaracionNumero + numero() + QStringLiteral(", Nombre del Adquirente obligatorio"));
    else
        quitar(kNombre, fila);

    const QString posicion = e.PosEst.trimmed();
    const qsizetype largo = posicion.size();
    if (largo == 0) {
        anotar(kPosicion, fila, 0, kDeclaracionNumero + numero() + QStringLiteral(",Posición estadística obligatorio"));
        bloqueo = true;
    } else if (largo == 4 || largo == 6 || largo == 8 || largo == 10) {
        if (posicionValida(posicion, posiciones))
            quitar(kPosicion, fila);
        else
            anotar(kPosicion, fila, 3,
                   QStringLiteral("Posición estadística ") + numero() +
                       QStringLiteral(" erronea o no incluida en el régimen combustibles del ZURV"));
    } else {
        anotar(kPosicion, fila, 1,
               kDeclaracionNumero + numero() +
                   QStringLiteral(",La longitud de la posición estadística debe ser 4,6,8,10"));
        bloqueo = true;
    }

    const QStringView importe = QStringView(e.Importe).trimmed();
    if (importe.isEmpty()) {
        anotar(kImporte, fila, 0, kDeclaracionNumero + numero() + QStringLiteral(", Importe de la entrega obligatorio"));
    } else if (std::abs(Importe::ValorImporte(importe)) >= Importe::LimiteImporte()) {
        // The printed form and the submission hold 14 digits of cents: a
        // larger amount would reach them with a digit lost.
        anotar(kImporte, fila, 1, kDeclaracionNumero + numero() + QStringLiteral(", Importe de la entrega erróneo"));
    } else {
        quitar(kImporte, fila);
    }

    int primera = -1;
    if (duplicados == Duplicados::Agrupar) {
        auto &grupo = m_grupos[claveDuplicado(e.NifAdquiriente, e.PosEst)];
        if (!grupo.isEmpty())
            primera = grupo.first();
        grupo.append(fila);
    } else if (duplicados == Duplicados::Indice) {
        const auto grupo = m_grupos.constFind(claveDuplicado(e.NifAdquiriente, e.PosEst));
        if (grupo != m_grupos.cend() && !grupo->isEmpty() && grupo->first() < fila)
            primera = grupo->first();
    } else {
        // Compared in place: leaving a row field near the end of a long
        // declaration walks every earlier row.
        for (int i = 0; i < fila; ++i) {
            const ExemptDelivery &anterior = entregas.elemento(i);
            if (mismoAlAncho(anterior.NifAdquiriente, e.NifAdquiriente, ExemptDelivery::kAnchoNif) &&
                mismoAlAncho(anterior.PosEst, e.PosEst, ExemptDelivery::kAnchoPosEst)) {
                primera = i;
                break;
            }
        }
    }
    if (primera >= 0) {
        anotar(kNif, fila, 2,
               QStringLiteral("Declaración exenta ") + numero() +
                   QStringLiteral(" tiene los mismos valores de Nif y Posición Estadística que la ") +
                   numeroFila(primera + 1));
        return;
    }
    if (!bloqueo)
        quitar(kNif, fila);
}
