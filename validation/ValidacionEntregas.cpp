#include "ValidacionEntregas.h"

#include "base/NombresControles.h"
#include "reftables/PosicionesEstadisticas.h"
#include "sheet/Importe.h"
#include "sheet/frmHoja1.h"
#include "validation/IdentificadorFiscal.h"
#include "validation/ListaErrores.h"

#include <QStringBuilder>

#include <algorithm>
#include <charconv>
#include <utility>
#include <cmath>
#include <vector>

namespace {

const QString &kNif = NombresControles::edtNifAdquiriente;
const QString &kNombre = NombresControles::edtNomAdquiriente;
const QString &kPosicion = NombresControles::cmbPosEst;
const QString &kImporte = NombresControles::edtImporte;

const QString kDeclaracionNumero = QStringLiteral("Declaración exenta número ");

// The catalogue's code of one of the four row controls, looked up once.
int codigoDe(const QString &control)
{
    static const auto codigo = [](const QString &c) { return frmHoja1::CodigoCampo(c).toInt(); };
    static const int nif = codigo(kNif);
    static const int nombre = codigo(kNombre);
    static const int posicion = codigo(kPosicion);
    static const int importe = codigo(kImporte);
    if (control == kNif)
        return nif;
    if (control == kNombre)
        return nombre;
    if (control == kPosicion)
        return posicion;
    if (control == kImporte)
        return importe;
    return codigo(control);
}

} // namespace

ValidacionEntregas::ValidacionEntregas(frmHoja1 &hoja, ListaErrores &lista)
    : m_hoja(hoja)
    , m_lista(lista)
{
}

QString ValidacionEntregas::numeroFila(int fila)
{
    // Cutting to the last three digits would name row 234 for row 1234.
    if (fila < 0)
        return QStringLiteral("%1").arg(fila, 3, 10, QLatin1Char('0'));
    char cifras[16];
    const int largo = int(std::to_chars(cifras, cifras + sizeof cifras, fila).ptr - cifras);
    QString texto(std::max(3, largo), QLatin1Char('0'));
    for (int i = 0; i < largo; ++i)
        texto[texto.size() - largo + i] = QLatin1Char(cifras[i]);
    return texto;
}

QString ValidacionEntregas::clave(const QString &control, int fila) const
{
    // A pass files the same keys as the last one: each row field's key is
    // made once and shared by every entry filed under it since.
    const QString *const campos[] = {&kNif, &kNombre, &kPosicion, &kImporte};
    const auto campo = std::find(std::begin(campos), std::end(campos), &control);
    if (campo == std::end(campos) || fila < 0 || fila >= VectorEntregas::kMaxFilas)
        return control % QLatin1Char('#') % QString::number(fila);
    std::vector<QString> &claves = m_claves[size_t(campo - std::begin(campos))];
    if (size_t(fila) >= claves.size())
        claves.resize(size_t(fila) + 1);
    QString &k = claves[size_t(fila)];
    if (k.isNull())
        k = control % QLatin1Char('#') % QString::number(fila);
    return k;
}

void ValidacionEntregas::anotar(const QString &control, int fila, int desplazamiento, const QString &mensaje)
{
    const int codigo = codigoDe(control) + desplazamiento;
    m_lista.AnotarError(ListaErrores::kError, clave(control, fila), mensaje, codigo, ListaErrores::kSinCuadro,
                        fila + 1);
}

void ValidacionEntregas::quitar(const QString &control, int fila)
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
    // The incremental checks make the groups from the rows when they first
    // need them: a pass that is not followed by one does not pay for them.
    m_gruposValidos = false;
    m_tocadas.clear();
    m_ejercicioFoto = m_hoja.cabecera().Ejercicio;
    m_fotoValida = true;
    if (elementos <= 1) {
        m_foto.clear();
        AnotarSinEntregas();
        return;
    }
    size_t huecos = 64;
    while (huecos < 2 * size_t(elementos))
        huecos *= 2;
    m_primeras.assign(huecos, 0);
    m_foto.resize(elementos - 1);
    RespuestasPosicion posiciones;
    const VectorEntregas &entregas = m_hoja.entregas();
    const size_t mascara = m_primeras.size() - 1;
    constexpr int kAdelanto = 8;
    for (int fila = 0; fila < elementos - 1; ++fila) {
        // Each row's texts lie apart on the heap and the table is read at
        // random: both are asked for some rows ahead, so that they are at
        // hand when the row's turn comes.
        if (fila + 2 * kAdelanto < elementos - 1) {
            const ExemptDelivery &lejana = entregas.elemento(fila + 2 * kAdelanto);
            for (const QString *t : {&lejana.NifAdquiriente, &lejana.NomAdquiriente, &lejana.PosEst, &lejana.Importe})
                __builtin_prefetch(t->constData());
        }
        if (fila + kAdelanto < elementos - 1) {
            const ExemptDelivery &siguiente = entregas.elemento(fila + kAdelanto);
            const size_t h = qHash(claveDuplicado(siguiente.NifAdquiriente, siguiente.PosEst));
            __builtin_prefetch(&m_primeras[h & mascara]);
        }
        validar(fila, Duplicados::Agrupar, &posiciones);
        // Most rows are what the last pass saw: nothing to copy.
        const ExemptDelivery &e = m_hoja.entregas().elemento(fila);
        if (!mismosDatos(m_foto.at(fila), e))
            m_foto[fila] = e;
    }
}

bool ValidacionEntregas::mismosDatos(const ExemptDelivery &a, const ExemptDelivery &b)
{
    const auto mismo = [](const QString &x, const QString &y) {
        return x.constData() == y.constData() && x.size() == y.size();
    };
    return mismo(a.IdDeclaracion, b.IdDeclaracion) && mismo(a.NifAdquiriente, b.NifAdquiriente) &&
           mismo(a.NomAdquiriente, b.NomAdquiriente) && mismo(a.PosEst, b.PosEst) && mismo(a.Importe, b.Importe);
}

bool ValidacionEntregas::igualQueFoto(int fila, const ExemptDelivery &e) const
{
    // The snapshot shares the texts of the rows it was taken from: after a
    // row edit or deletion nearly every row is told equal by address alone.
    const ExemptDelivery &foto = m_foto.at(fila);
    return mismosDatos(foto, e) || foto == e;
}

void ValidacionEntregas::quitarFilasDesde(int primera)
{
    for (int fila : m_lista.filasConEntradasDesde(primera)) {
        quitar(kNif, fila);
        quitar(kNombre, fila);
        quitar(kPosicion, fila);
        quitar(kImporte, fila);
    }
}

void ValidacionEntregas::normalizarNif(ExemptDelivery &e)
{
    const QString nif = e.NifAdquiriente.trimmed();
    if (!nif.isEmpty() && (nif.size() < ExemptDelivery::kAnchoNif || nif.size() != e.NifAdquiriente.size()))
        e.NifAdquiriente = nif.rightJustified(ExemptDelivery::kAnchoNif, QLatin1Char('0'));
}

void ValidacionEntregas::rehacerGrupos()
{
    m_grupos.clear();
    m_grupos.reserve(m_foto.size());
    for (int fila = 0; fila < int(m_foto.size()); ++fila) {
        if (const std::optional<ClaveGrupo> clave = claveGrupo(m_foto.at(fila)))
            m_grupos[*clave].append(fila);
    }
    m_gruposValidos = true;
}

int ValidacionEntregas::primeraDelGrupo(const ClaveGrupo &clave, int fila)
{
    static_assert(VectorEntregas::kMaxFilas < 0xffff);
    const size_t h = qHash(clave);
    const quint32 marca = quint32(h >> 48) << 16;
    const size_t mascara = m_primeras.size() - 1;
    const VectorEntregas &entregas = m_hoja.entregas();
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
        quint32 &hueco = m_primeras[i];
        if (hueco == 0) {
            hueco = marca | quint32(fila + 1);
            return -1;
        }
        if ((hueco & 0xffff0000u) == marca) {
            const int primera = int(hueco & 0xffffu) - 1;
            const ExemptDelivery &e = entregas.elemento(primera);
            if (claveDuplicado(e.NifAdquiriente, e.PosEst) == clave)
                return primera;
        }
    }
}

std::optional<ValidacionEntregas::ClaveGrupo> ValidacionEntregas::claveGrupo(const ExemptDelivery &e)
{
    if (QStringView(e.NifAdquiriente).trimmed().isEmpty())
        return std::nullopt;
    return claveDuplicado(e.NifAdquiriente, e.PosEst);
}

void ValidacionEntregas::sacarDelGrupo(const std::optional<ClaveGrupo> &clave, int fila, QSet<ClaveGrupo> &cambiados)
{
    if (!clave)
        return;
    const auto grupo = m_grupos.find(*clave);
    if (grupo == m_grupos.end())
        return;
    auto &filas = *grupo;
    const auto donde = std::lower_bound(filas.begin(), filas.end(), fila);
    if (donde != filas.end() && *donde == fila)
        filas.erase(donde);
    if (filas.isEmpty())
        m_grupos.erase(grupo);
    cambiados.insert(*clave);
}

void ValidacionEntregas::meterEnGrupo(const std::optional<ClaveGrupo> &clave, int fila, QSet<ClaveGrupo> &cambiados)
{
    if (!clave)
        return;
    auto &filas = m_grupos[*clave];
    filas.insert(std::lower_bound(filas.begin(), filas.end(), fila), fila);
    cambiados.insert(*clave);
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
        if (!igualQueFoto(fila, entregas.elemento(fila)))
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
    // The groups are made from the snapshot only once a row needs them:
    // rows gone from the end change no remaining row's first of group (all
    // come before them), so a deletion's second look costs no groups.
    QSet<ClaveGrupo> cambiados;
    std::vector<int> revisar;
    const int antes = int(m_foto.size());
    if (m_gruposValidos) {
        for (int fila = reales; fila < antes; ++fila)
            sacarDelGrupo(claveGrupo(m_foto.at(fila)), fila, cambiados);
    }
    if (antes > reales)
        m_foto.resize(reales);
    for (int fila = 0; fila < reales; ++fila) {
        const bool nueva = fila >= int(m_foto.size());
        if (!nueva && igualQueFoto(fila, std::as_const(entregas).elemento(fila))) {
            if (m_tocadas.contains(fila))
                revisar.push_back(fila);
            continue;
        }
        if (!m_gruposValidos)
            rehacerGrupos();
        ExemptDelivery &e = entregas.elemento(fila);
        normalizarNif(e);
        const std::optional<ClaveGrupo> claveNueva = claveGrupo(e);
        const std::optional<ClaveGrupo> claveVieja = nueva ? std::nullopt : claveGrupo(m_foto.at(fila));
        if (claveVieja != claveNueva) {
            sacarDelGrupo(claveVieja, fila, cambiados);
            meterEnGrupo(claveNueva, fila, cambiados);
        }
        if (nueva)
            m_foto.append(e);
        revisar.push_back(fila);
    }
    for (const ClaveGrupo &clave : std::as_const(cambiados)) {
        const auto grupo = m_grupos.constFind(clave);
        if (grupo == m_grupos.cend())
            continue;
        for (int fila : *grupo)
            revisar.push_back(fila);
    }
    std::sort(revisar.begin(), revisar.end());
    revisar.erase(std::unique(revisar.begin(), revisar.end()), revisar.end());
    if (!revisar.empty() && !m_gruposValidos)
        rehacerGrupos();

    RespuestasPosicion posiciones;
    for (int fila : revisar) {
        validar(fila, Duplicados::Indice, &posiciones);
        m_foto[fila] = std::as_const(entregas).elemento(fila);
    }
    m_tocadas.clear();

    // A whole pass shows every visible row's N.I.F. zero-filled, checked or not.
    for (int slot = 0; slot < frmHoja1::kSlots; ++slot) {
        const int fila = entregas.iPrimeraFila() + slot;
        if (fila < reales && !std::as_const(entregas).elemento(fila).NifAdquiriente.trimmed().isEmpty())
            mostrarNif(fila, std::as_const(entregas).elemento(fila).NifAdquiriente);
    }
}

ValidacionEntregas::ClaveGrupo ValidacionEntregas::claveDuplicado(QStringView nif, QStringView posicion)
{
    ClaveGrupo k;
    k.c.fill(u' ');
    nif = nif.left(ExemptDelivery::kAnchoNif);
    posicion = posicion.left(ExemptDelivery::kAnchoPosEst);
    std::copy(nif.utf16(), nif.utf16() + nif.size(), k.c.begin());
    std::copy(posicion.utf16(), posicion.utf16() + posicion.size(), k.c.begin() + ExemptDelivery::kAnchoNif);
    return k;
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

bool ValidacionEntregas::posicionValida(const QString &posicion, RespuestasPosicion *posiciones) const
{
    if (posiciones) {
        for (size_t i = 0; i < posiciones->recientes.size(); ++i) {
            if (posiciones->recientes[i] == posicion)
                return posiciones->validas[i];
        }
    }
    bool valida = false;
    const auto hallada = posiciones ? posiciones->todas.constFind(posicion) : QHash<QString, bool>::const_iterator();
    if (posiciones && hallada != posiciones->todas.cend()) {
        valida = *hallada;
    } else {
        const int ejercicio = m_hoja.cabecera().Ejercicio.trimmed().toInt();
        const QString fecha = QString::number(ejercicio) + QStringLiteral("0101");
        valida = PosicionesEstadisticas::BuscarPosicionEstadistica(posicion, fecha);
        if (!posiciones)
            return valida;
        posiciones->todas.insert(posicion, valida);
    }
    posiciones->recientes[posiciones->siguiente] = posicion;
    posiciones->validas[posiciones->siguiente] = valida;
    posiciones->siguiente = (posiciones->siguiente + 1) % posiciones->recientes.size();
    return valida;
}

void ValidacionEntregas::mostrarNif(int fila, const QString &nif)
{
    const int slot = fila - m_hoja.entregas().iPrimeraFila();
    if (slot < 0 || slot >= frmHoja1::kSlots)
        return;
    // The field being typed in keeps its text: every keystroke in an existing
    // row's N.I.F. runs a whole pass, and nine zero-filled characters would
    // leave no room for the next digit.
    const QWidget *campo = m_hoja.control(NombresControles::edtNifAdquiriente, slot);
    if (!campo || campo->hasFocus() || m_hoja.texto(NombresControles::edtNifAdquiriente, slot) == nif)
        return;
    // A repaint, not an edit: the row's change handlers must not run.
    const frmHoja1::Repintado repintado(m_hoja);
    m_hoja.fijarTexto(NombresControles::edtNifAdquiriente, nif, slot);
}

void ValidacionEntregas::validar(int fila, Duplicados duplicados, RespuestasPosicion *posiciones)
{
    VectorEntregas &entregas = m_hoja.entregas();
    if (fila < 0 || fila >= entregas.iNumElementos())
        return;
    // Read through a const view: a row written to gets storage of its own
    // when another holds the rows (the recovery copy), so only a change writes.
    const ExemptDelivery *e = &std::as_const(entregas).elemento(fila);
    // Only a row with something to report needs its number as text.
    QString numeroTexto;
    const auto numero = [&numeroTexto, fila] {
        if (numeroTexto.isEmpty())
            numeroTexto = numeroFila(fila + 1);
        return numeroTexto;
    };

    const QString nif = e->NifAdquiriente.trimmed();
    if (nif.isEmpty()) {
        quitar(kNif, fila);
        quitar(kNombre, fila);
        quitar(kPosicion, fila);
        quitar(kImporte, fila);
        if (entregas.iNumElementos() <= 1)
            AnotarSinEntregas();
        return;
    }

    const bool nifValido = IdentificadorFiscal::ValidarIdentificadorFiscal(nif);
    if (nif.size() < ExemptDelivery::kAnchoNif || nif.size() != e->NifAdquiriente.size()) {
        ExemptDelivery &cambiada = entregas.elemento(fila);
        cambiada.NifAdquiriente = nif.rightJustified(ExemptDelivery::kAnchoNif, QLatin1Char('0'));
        e = &cambiada;
    }
    mostrarNif(fila, e->NifAdquiriente);

    const bool sinNombre = QStringView(e->NomAdquiriente).trimmed().isEmpty();

    // The position's entry: its offset from the field's code, -1 for none.
    const QString posicion = e->PosEst.trimmed();
    const qsizetype largo = posicion.size();
    int errorPosicion = -1;
    if (largo == 0)
        errorPosicion = 0;
    else if (largo != 4 && largo != 6 && largo != 8 && largo != 10)
        errorPosicion = 1;
    else if (!posicionValida(posicion, posiciones))
        errorPosicion = 3;

    // The amount's: the printed form and the submission hold 14 digits of
    // cents, a larger amount would reach them with a digit lost.
    const QStringView importe = QStringView(e->Importe).trimmed();
    int errorImporte = -1;
    if (importe.isEmpty())
        errorImporte = 0;
    else if (std::abs(Importe::ValorImporte(importe)) >= Importe::LimiteImporte())
        errorImporte = 1;

    int primera = -1;
    if (duplicados == Duplicados::Agrupar) {
        primera = primeraDelGrupo(claveDuplicado(e->NifAdquiriente, e->PosEst), fila);
    } else if (duplicados == Duplicados::Indice) {
        const auto grupo = m_grupos.constFind(claveDuplicado(e->NifAdquiriente, e->PosEst));
        if (grupo != m_grupos.cend() && !grupo->isEmpty() && grupo->first() < fila)
            primera = grupo->first();
    } else {
        // Compared in place: leaving a row field near the end of a long
        // declaration walks every earlier row.
        for (int i = 0; i < fila; ++i) {
            const ExemptDelivery &anterior = std::as_const(entregas).elemento(i);
            if (mismoAlAncho(anterior.NifAdquiriente, e->NifAdquiriente, ExemptDelivery::kAnchoNif) &&
                mismoAlAncho(anterior.PosEst, e->PosEst, ExemptDelivery::kAnchoPosEst)) {
                primera = i;
                break;
            }
        }
    }

    // Removals first: a whole pass meets each row with no entries yet, and
    // then nothing is looked up for the fields that are right.
    const bool nifBien = nifValido && primera < 0;
    if (nifBien)
        quitar(kNif, fila);
    if (!sinNombre)
        quitar(kNombre, fila);
    if (errorPosicion < 0)
        quitar(kPosicion, fila);
    if (errorImporte < 0)
        quitar(kImporte, fila);

    if (primera >= 0)
        anotar(kNif, fila, 2,
               QStringLiteral("Declaración exenta ") % numero() %
                   QStringLiteral(" tiene los mismos valores de Nif y Posición Estadística que la ") %
                   numeroFila(primera + 1));
    else if (!nifValido)
        anotar(kNif, fila, 1, kDeclaracionNumero % numero() % QStringLiteral(", N.I.F. del Adquirente erróneo"));
    if (sinNombre)
        anotar(kNombre, fila, 0, kDeclaracionNumero % numero() % QStringLiteral(", Nombre del Adquirente obligatorio"));
    switch (errorPosicion) {
    case 0:
        anotar(kPosicion, fila, 0, kDeclaracionNumero % numero() % QStringLiteral(",Posición estadística obligatorio"));
        break;
    case 1:
        anotar(kPosicion, fila, 1,
               kDeclaracionNumero % numero() %
                   QStringLiteral(",La longitud de la posición estadística debe ser 4,6,8,10"));
        break;
    case 3:
        anotar(kPosicion, fila, 3,
               QStringLiteral("Posición estadística ") % numero() %
                   QStringLiteral(" erronea o no incluida en el régimen combustibles del ZURV"));
        break;
    default:
        break;
    }
    switch (errorImporte) {
    case 0:
        anotar(kImporte, fila, 0, kDeclaracionNumero % numero() % QStringLiteral(", Importe de la entrega obligatorio"));
        break;
    case 1:
        anotar(kImporte, fila, 1, kDeclaracionNumero % numero() % QStringLiteral(", Importe de la entrega erróneo"));
        break;
    default:
        break;
    }
}
