#include "AlmacenDeclaraciones.h"

#include "base/CarpetaPrograma.h"
#include "base/Programa.h"
#include "sheet/Cp1252.h"
#include "store/EscrituraEnSitio.h"
#include "store/EscrituraSegura.h"
#include "store/FicheroRegistros.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr int kCabecera = DeclarationHeader::kLongitud;
constexpr int kEntrega = ExemptDelivery::kLongitud;

using Fallo = AlmacenDeclaraciones::Fallo;
using Resultado = AlmacenDeclaraciones::Resultado;

Resultado fallo(Fallo f, int codigo = 0)
{
    return Resultado{f, codigo, {}, 0};
}

QByteArrayView recortado(const char *p, int ancho)
{
    int desde = 0;
    while (desde < ancho && p[desde] == ' ')
        ++desde;
    while (ancho > desde && p[ancho - 1] == ' ')
        --ancho;
    return QByteArrayView(p + desde, ancho - desde);
}

bool cabeceraEnOrden(const FicheroRegistros &fichero, int numero)
{
    if (fichero.estado(numero) != FicheroRegistros::Estado::Valido)
        return false;
    const char marca = fichero.datos(numero)[0];
    return marca == ' ' || marca == '*';
}

// A record the reader would take for damaged must never be written.
bool legible(const QByteArray &bytes)
{
    for (qsizetype i = 0; i + 2 < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes.at(i)) < 0x20)
            return false;
    }
    return true;
}

bool codificarRegistro(const QString &texto, QByteArray *bytes)
{
    bool ok = false;
    *bytes = Cp1252::codificar(texto, &ok);
    return ok && legible(*bytes);
}

QByteArray campo(const QString &valor)
{
    return Cp1252::codificar(valor.trimmed());
}

// A free slot is an empty delivery.
QByteArray huecoLibre()
{
    return Cp1252::codificar(ExemptDelivery().texto());
}

// What tells one state of a file from another without reading it: any
// write moves its change time, and a replacement brings another inode.
// A known limit: on a file system whose clock is coarse (whole milliseconds
// or more, as ramfs keeps them), another program that changes the file
// without changing its size within one tick of that clock leaves the same
// fingerprint, and what is kept from it stays as it was until the next
// change. Our own writes bring what is kept up to date themselves.
struct Huella
{
    dev_t dispositivo = 0;
    ino_t inodo = 0;
    off_t tamano = 0;
    timespec modificado{};
    timespec cambiado{};

    static bool de(const QString &ruta, Huella *h)
    {
        struct stat st;
        if (::stat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        *h = Huella{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
        return true;
    }
    bool operator==(const Huella &o) const
    {
        return dispositivo == o.dispositivo && inodo == o.inodo && tamano == o.tamano
            && modificado.tv_sec == o.modificado.tv_sec && modificado.tv_nsec == o.modificado.tv_nsec
            && cambiado.tv_sec == o.cambiado.tv_sec && cambiado.tv_nsec == o.cambiado.tv_nsec;
    }
};

std::optional<Huella> huellaDe(const QString &ruta)
{
    Huella h;
    if (Huella::de(ruta, &h))
        return h;
    return std::nullopt;
}

struct ListadoGuardado
{
    Huella huella;
    AlmacenDeclaraciones::Listado listado;
};

// The picker is opened over and over on a store that rarely changes. A
// change made here may keep the size and land within the same tick of the
// file system's clock: it brings the listing up to date itself, or forgets
// it.
QHash<QString, ListadoGuardado> &listados()
{
    static QHash<QString, ListadoGuardado> guardados;
    return guardados;
}

// A slot's owner as a key: the trimmed field (five bytes at most) and its
// length, so that a free slot (empty owner) has a key of its own.
quint64 claveDueno(QByteArrayView dueno)
{
    quint64 clave = quint64(dueno.size());
    for (const char c : dueno)
        clave = (clave << 8) | static_cast<unsigned char>(c);
    return clave;
}

// Which full slots each owner holds, in file order. A save looks only at
// its declaration's slots and the free ones instead of walking all of them
// (100 000 in a big store). Kept like the listing: against the slot file's
// fingerprint, brought up to date by the save that writes the file, and
// forgotten on anything else.
struct IndiceHuecos
{
    Huella huella;
    QHash<quint64, QList<int>> porDueno;
};

QHash<QString, IndiceHuecos> &indices()
{
    static QHash<QString, IndiceHuecos> guardados;
    return guardados;
}

quint64 duenoDe(const char *hueco)
{
    return claveDueno(recortado(hueco, ExemptDelivery::kAnchoId));
}

// The index for the slot file at `ruta` as mapped in `huecos`, made now if
// the one kept is of another state of the file; none when the file moved
// between `antes` (taken before mapping) and now.
IndiceHuecos *indiceAlDia(const QString &ruta, const std::optional<Huella> &antes, const FicheroRegistros &huecos)
{
    const std::optional<Huella> ahora = huellaDe(ruta);
    if (!antes || !ahora || !(*ahora == *antes)) {
        indices().remove(ruta);
        return nullptr;
    }
    auto guardado = indices().find(ruta);
    if (guardado == indices().end() || !(guardado->huella == *ahora)) {
        IndiceHuecos nuevo{*ahora, {}};
        const qsizetype completos = huecos.tamano() / huecos.longitud();
        for (int k = 1; k <= completos; ++k)
            nuevo.porDueno[duenoDe(huecos.leidos(k))].append(k);
        guardado = indices().insert(ruta, std::move(nuevo));
    }
    return &*guardado;
}

// The slots a save for the owner `propio` looks at, in file order: its own
// and the free ones (owner `deNadie`), or every full slot without an index.
QList<int> huecosAMirar(const IndiceHuecos *indice, quint64 propio, quint64 deNadie, const FicheroRegistros &huecos)
{
    QList<int> aMirar;
    if (indice) {
        const QList<int> propios = indice->porDueno.value(propio);
        const QList<int> libres = indice->porDueno.value(deNadie);
        aMirar.resize(propios.size() + libres.size());
        std::merge(propios.cbegin(), propios.cend(), libres.cbegin(), libres.cend(), aMirar.begin());
    } else {
        aMirar.resize(huecos.tamano() / huecos.longitud());
        std::iota(aMirar.begin(), aMirar.end(), 1);
    }
    return aMirar;
}

// After a save wrote `huecos`: each changed slot (with its owner before)
// moves to its new owner, each appended one joins its owner.
void anotarEnIndice(IndiceHuecos &indice, const FicheroRegistros &huecos,
                    const QList<std::pair<int, quint64>> &cambiados, const QList<int> &anadidos)
{
    const auto anotar = [&](int k) {
        QList<int> &a = indice.porDueno[duenoDe(huecos.datos(k))];
        a.insert(std::lower_bound(a.begin(), a.end(), k), k);
    };
    for (const auto &[k, duenoAnterior] : cambiados) {
        QList<int> &de = indice.porDueno[duenoAnterior];
        if (const auto donde = std::lower_bound(de.begin(), de.end(), k); donde != de.end() && *donde == k)
            de.erase(donde);
        anotar(k);
    }
    for (const int k : anadidos)
        anotar(k);
}

// One field the picker shows, decoded from a header in order. Headers in
// a row mostly repeat the exercise, the kind flags and the blank print
// marks: a value equal to the last record's is shared, not built again.
class CampoListado
{
public:
    CampoListado(const char *nombre, int ancho, bool recortar)
        : m_posicion(DeclarationHeader::posicion(nombre))
        , m_ancho(ancho)
        , m_recortar(recortar)
    {
    }

    const QString &leer(const char *registro)
    {
        QByteArrayView bytes(registro + m_posicion, m_ancho);
        if (m_recortar)
            bytes = sinBlancos(bytes);
        if (!m_hay || bytes != m_ultimo) {
            m_ultimo = bytes;
            m_valor = bytes.isEmpty() ? QString() : Cp1252::decodificar(bytes);
            m_hay = true;
        }
        return m_valor;
    }

private:
    // Trimmed as bytes, before decoding, exactly as QString::trimmed()
    // trims the decoded text.
    static QByteArrayView sinBlancos(QByteArrayView b)
    {
        static const auto blanco = [] {
            std::array<bool, 256> t{};
            for (int c = 0; c < 256; ++c)
                t[size_t(c)] = Cp1252::caracterDe(static_cast<unsigned char>(c)).isSpace();
            return t;
        }();
        qsizetype desde = 0;
        qsizetype hasta = b.size();
        while (desde < hasta && blanco[static_cast<unsigned char>(b[desde])])
            ++desde;
        while (hasta > desde && blanco[static_cast<unsigned char>(b[hasta - 1])])
            --hasta;
        return b.sliced(desde, hasta - desde);
    }

    int m_posicion;
    int m_ancho;
    bool m_recortar;
    bool m_hay = false;
    QByteArrayView m_ultimo;
    QString m_valor;
};

// Only what the picker shows is decoded.
struct CamposListado
{
    CampoListado nif{"NIF", 9, true};
    CampoListado nombre{"Nombre", 75, true};
    CampoListado ejercicio{"Ejercicio", 4, true};
    CampoListado complementaria{"Complementaria", 1, true};
    CampoListado sustitutiva{"Sustitutiva", 1, true};
    CampoListado justificante{"NumeroJustificante", 13, false};
    CampoListado fecha{"FechaImpresion", 10, false};

    DeclaracionGuardada leer(int numero, const char *p)
    {
        DeclaracionGuardada d{numero, {}};
        DeclarationHeader &h = d.cabecera;
        h.NIF = nif.leer(p);
        h.Nombre = nombre.leer(p);
        h.Ejercicio = ejercicio.leer(p);
        h.Complementaria = complementaria.leer(p);
        h.Sustitutiva = sustitutiva.leer(p);
        h.NumeroJustificante = justificante.leer(p);
        h.FechaImpresion = fecha.leer(p);
        return d;
    }
};

} // namespace

AlmacenDeclaraciones::AlmacenDeclaraciones(QString carpeta, Escritura escritura)
    : m_carpeta(std::move(carpeta))
    , m_escritura(escritura)
{
}

QString AlmacenDeclaraciones::ruta(const QString &fichero) const
{
    return (m_carpeta.isEmpty() ? CarpetaPrograma::datos() : m_carpeta) + fichero;
}

EscrituraSegura AlmacenDeclaraciones::escritura() const
{
    return EscrituraSegura({ruta(kDeclaraciones), ruta(kEntregas)}, QStringLiteral(".nuevo"),
                           QStringLiteral(".anterior"));
}

EscrituraEnSitio AlmacenDeclaraciones::diario() const
{
    return EscrituraEnSitio(ruta(kDiario), {ruta(kDeclaraciones), ruta(kEntregas)});
}

QString AlmacenDeclaraciones::apartarDiario(int *error) const
{
    listados().remove(ruta(kDeclaraciones));
    indices().remove(ruta(kEntregas));
    return diario().apartar(error);
}

EscrituraSegura AlmacenDeclaraciones::conversion() const
{
    return EscrituraSegura({ruta(kDeclaraciones), ruta(kEntregas)}, QStringLiteral("_211.txt"),
                           QStringLiteral("_112.txt"));
}

Resultado AlmacenDeclaraciones::recuperar() const
{
    // Putting bytes back in place may leave the size and times as they were.
    if (QFileInfo::exists(ruta(kDiario))) {
        listados().remove(ruta(kDeclaraciones));
        indices().remove(ruta(kEntregas));
    }
    const EscrituraEnSitio::Recuperacion r = diario().recuperar();
    if (r.error != 0)
        return fallo(Fallo::SinRecuperar, r.error);
    if (r.desenlace == EscrituraEnSitio::Desenlace::NoEncaja)
        return fallo(Fallo::DiarioNoEncaja);
    if (r.desenlace == EscrituraEnSitio::Desenlace::FaltaFichero)
        return Resultado{Fallo::DiarioSinFichero, ENOENT, r.fichero, 0};
    for (const EscrituraSegura &e : {conversion(), escritura()}) {
        if (const int codigo = e.recuperar())
            return fallo(Fallo::SinRecuperar, codigo);
    }
    return {};
}

Resultado AlmacenDeclaraciones::cargar(const QString &fichero, int longitud, FicheroRegistros &destino) const
{
    const int codigo = FicheroRegistros::leer(ruta(fichero), longitud, destino);
    return codigo == 0 ? Resultado{} : fallo(Fallo::Archivo, codigo);
}

Resultado AlmacenDeclaraciones::mapear(const QString &fichero, int longitud, QFile &mapa,
                                       FicheroRegistros &destino) const
{
    // No copy of a file that may hold 100 000 records: a save or an open
    // looks at a few of them. Only this process writes the store, and not
    // while it reads.
    mapa.setFileName(ruta(fichero));
    if (QFileInfo(mapa.fileName()).isFile() && mapa.open(QIODevice::ReadOnly) && mapa.size() > 0) {
        if (const uchar *bytes = mapa.map(0, mapa.size())) {
            destino = FicheroRegistros(longitud,
                                       QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), mapa.size()));
            return {};
        }
    }
    return cargar(fichero, longitud, destino);
}

AlmacenDeclaraciones::Listado AlmacenDeclaraciones::listar() const
{
    Listado listado;
    listado.resultado = recuperar();
    if (!listado.resultado.ok())
        return listado;
    const QString declaraciones = ruta(kDeclaraciones);
    Huella antes;
    if (!Huella::de(declaraciones, &antes))
        return leerListado();
    const auto guardado = listados().constFind(declaraciones);
    if (guardado != listados().constEnd() && guardado->huella == antes)
        return guardado->listado;
    listado = leerListado();
    // Kept only when nothing moved while it was read.
    Huella despues;
    if (listado.resultado.ok() && Huella::de(declaraciones, &despues) && despues == antes)
        listados().insert(declaraciones, ListadoGuardado{antes, listado});
    return listado;
}

AlmacenDeclaraciones::Listado AlmacenDeclaraciones::leerListado() const
{
    Listado listado;
    QFile mapa;
    FicheroRegistros fichero(kCabecera);
    listado.resultado = mapear(kDeclaraciones, kCabecera, mapa, fichero);
    if (!listado.resultado.ok())
        return listado;
    listado.declaraciones.reserve(fichero.cantidad());
    CamposListado campos;
    for (int k = 1; k <= fichero.cantidad(); ++k) {
        if (!cabeceraEnOrden(fichero, k)) {
            listado.danado = true;
            continue;
        }
        const char *p = fichero.datos(k);
        if (p[0] == ' ')
            listado.declaraciones.append(campos.leer(k, p));
    }
    return listado;
}

AlmacenDeclaraciones::Leida AlmacenDeclaraciones::leer(int numero) const
{
    Leida leida;
    leida.resultado = recuperar();
    if (!leida.resultado.ok())
        return leida;
    if (numero < 1) {
        leida.resultado = fallo(Fallo::RegistroDanado);
        return leida;
    }
    // Only the one record is read: opening stays quick however long the file.
    QFile f(ruta(kDeclaraciones));
    if (QFileInfo(f.fileName()).isDir()) {
        leida.resultado = fallo(Fallo::Archivo, EISDIR);
        return leida;
    }
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        leida.resultado = fallo(Fallo::Archivo, errno != 0 ? errno : ENOENT);
        return leida;
    }
    QByteArray bytes;
    if (f.seek(qint64(numero - 1) * kCabecera))
        bytes = f.read(kCabecera);
    if (f.error() != QFileDevice::NoError) {
        leida.resultado = fallo(Fallo::Archivo, errno != 0 ? errno : EIO);
        return leida;
    }
    const FicheroRegistros uno(kCabecera, bytes);
    if (!cabeceraEnOrden(uno, 1)) {
        leida.resultado = fallo(Fallo::RegistroDanado);
        return leida;
    }
    leida.registro = Cp1252::decodificar(bytes);
    leida.cabecera = DeclarationHeader::desdeTexto(leida.registro);
    return leida;
}

AlmacenDeclaraciones::Entregas AlmacenDeclaraciones::leerEntregas(int numero) const
{
    Entregas entregas;
    entregas.resultado = recuperar();
    if (!entregas.resultado.ok())
        return entregas;
    QFile mapa;
    FicheroRegistros fichero(kEntrega);
    entregas.resultado = mapear(kEntregas, kEntrega, mapa, fichero);
    if (!entregas.resultado.ok())
        return entregas;
    const QByteArray id = QByteArray::number(numero);
    const qsizetype total = fichero.tamano();
    for (int k = 1; k <= fichero.cantidad(); ++k) {
        const char *p = fichero.datos(k);
        const qsizetype resto = total - qsizetype(k - 1) * kEntrega;
        // A slot without its CR LF has lost its place (bytes added, lost or
        // written over), and so has its owner; so has a tail cut inside the
        // owner. Such a slot may hold anyone's row.
        const bool enPaso = resto >= kEntrega ? p[kEntrega - 2] == '\r' && p[kEntrega - 1] == '\n'
                                              : resto >= ExemptDelivery::kAnchoId;
        if (!enPaso) {
            if (entregas.primeraDudosa == 0)
                entregas.primeraDudosa = k;
            continue;
        }
        // The owner decides first: only the declaration's own slots are
        // worth checking whole.
        if (recortado(p, ExemptDelivery::kAnchoId) != id)
            continue;
        if (fichero.estado(k) == FicheroRegistros::Estado::Valido)
            entregas.filas.append(ExemptDelivery::desdeTexto(Cp1252::decodificar(fichero.registro(k))));
        else
            entregas.incompletas = true;
    }
    return entregas;
}

Resultado AlmacenDeclaraciones::buscarDuplicado(const DeclarationHeader &cabecera, bool *existe) const
{
    *existe = false;
    Resultado r = recuperar();
    if (!r.ok())
        return r;
    QFile mapa;
    FicheroRegistros fichero(kCabecera);
    r = mapear(kDeclaraciones, kCabecera, mapa, fichero);
    if (!r.ok())
        return r;
    const QByteArray nif = campo(cabecera.NIF);
    const QByteArray ejercicio = campo(cabecera.Ejercicio);
    const QByteArray complementaria = campo(cabecera.Complementaria);
    const QByteArray sustitutiva = campo(cabecera.Sustitutiva);
    static const int pNif = DeclarationHeader::posicion("NIF");
    static const int pEjercicio = DeclarationHeader::posicion("Ejercicio");
    static const int pComplementaria = DeclarationHeader::posicion("Complementaria");
    static const int pSustitutiva = DeclarationHeader::posicion("Sustitutiva");
    for (int k = 1; k <= fichero.cantidad(); ++k) {
        if (!cabeceraEnOrden(fichero, k))
            continue;
        const char *p = fichero.datos(k);
        if (p[0] == ' ' && recortado(p + pNif, 9) == nif && recortado(p + pEjercicio, 4) == ejercicio
            && recortado(p + pComplementaria, 1) == complementaria
            && recortado(p + pSustitutiva, 1) == sustitutiva) {
            *existe = true;
            break;
        }
    }
    return {};
}

Resultado AlmacenDeclaraciones::guardar(const DeclarationHeader &cabecera, const QList<ExemptDelivery> &filas,
                                        int id, int *numero) const
{
    *numero = 0;
    if (const Resultado r = recuperar(); !r.ok())
        return r;

    // Whatever the caller built, a save writes an active record stamped by
    // this release.
    DeclarationHeader activa = cabecera;
    activa.MarcaBorrado = QStringLiteral(" ");
    activa.Zedidi = QStringLiteral("738");
    activa.VersionPrograma = Programa::VersionPrograma();
    QByteArray registro;
    if (!codificarRegistro(activa.texto(), &registro))
        return fallo(Fallo::Caracteres);

    // Both files are only looked at: what is written is what changed.
    QFile mapaCabeceras;
    QFile mapaHuecos;
    FicheroRegistros cabeceras(kCabecera);
    FicheroRegistros huecos(kEntrega);
    const QString rutaHuecos = ruta(kEntregas);
    const std::optional<Huella> antes = huellaDe(rutaHuecos);
    Resultado r = mapear(kDeclaraciones, kCabecera, mapaCabeceras, cabeceras);
    if (r.ok())
        r = mapear(kEntregas, kEntrega, mapaHuecos, huecos);
    if (!r.ok())
        return r;

    int n = id;
    if (id == 0) {
        n = cabeceras.cantidad() + 1;
        if (n > kMaximoDeclaraciones) {
            // A long damaged tail counts as records too: then the file is
            // damaged, not full.
            int enOrden = 0;
            for (int k = 1; k <= cabeceras.cantidad(); ++k)
                enOrden += cabeceraEnOrden(cabeceras, k) ? 1 : 0;
            return fallo(enOrden < kMaximoDeclaraciones ? Fallo::FicheroDanado : Fallo::Limite);
        }
    } else if (id < 0 || id > cabeceras.cantidad() || !cabeceraEnOrden(cabeceras, id)) {
        // Writing over bytes we cannot read could destroy what a shifted
        // neighbour still holds.
        return fallo(Fallo::RegistroDanado);
    }

    const QString propietario = QString::number(n);
    QList<QByteArray> nuevas;
    nuevas.reserve(filas.size());
    for (const ExemptDelivery &fila : filas) {
        QByteArray bytes;
        if (!fila.codificar(propietario, &bytes) || !legible(bytes))
            return fallo(Fallo::Caracteres);
        nuevas.append(std::move(bytes));
    }

    if (id == 0)
        cabeceras.anadir(registro);
    else
        cabeceras.sustituir(id, registro);

    // Only the declaration's own slots and the free ones are looked at,
    // through an index that stands for the bytes just mapped.
    const quint64 propio = claveDueno(propietario.toLatin1());
    const quint64 deNadie = claveDueno({});
    IndiceHuecos *indice = indiceAlDia(rutaHuecos, antes, huecos);
    // Each changed slot with its owner before (once written in place, the
    // mapping shows the new bytes), rather than a copy of the slot file.
    QList<std::pair<int, quint64>> cambiados;
    QList<int> anadidos;
    const QByteArray libre = huecoLibre();
    qsizetype siguiente = 0;
    for (const int k : huecosAMirar(indice, propio, deNadie, huecos)) {
        // Read where the file was read: this walk changes a slot only
        // after passing it.
        const quint64 dueno = duenoDe(huecos.leidos(k));
        if (dueno != propio && dueno != deNadie)
            continue;
        if (huecos.estado(k) != FicheroRegistros::Estado::Valido)
            continue;
        const QByteArray &contenido = siguiente < nuevas.size() ? nuevas[siguiente++] : libre;
        if (QByteArrayView(huecos.datos(k), kEntrega) != contenido) {
            cambiados.append({k, dueno});
            huecos.sustituir(k, contenido);
        }
    }
    const bool colaCerrada = huecos.tamano() % kEntrega != 0 && siguiente < nuevas.size();
    for (; siguiente < nuevas.size(); ++siguiente)
        anadidos.append(huecos.anadir(nuevas[siguiente]));

    const bool huecosCambiados = !cambiados.isEmpty() || !anadidos.isEmpty();
    const bool conEntregas = huecosCambiados || !QFileInfo::exists(rutaHuecos);
    int sinConfirmar = 0;
    const int codigo = escribir(cabeceras, n, conEntregas ? &huecos : nullptr, &sinConfirmar);

    if (indice && conEntregas) {
        // Closing a cut tail makes one more full slot: then the index is
        // made again on the next save.
        Huella escrito;
        if (codigo == 0 && !colaCerrada && Huella::de(rutaHuecos, &escrito)) {
            anotarEnIndice(*indice, huecos, cambiados, anadidos);
            indice->huella = escrito;
        } else {
            indices().remove(rutaHuecos);
        }
    }
    if (codigo != 0)
        return fallo(Fallo::Archivo, codigo);
    *numero = n;
    Resultado hecho;
    hecho.sinConfirmar = sinConfirmar;
    return hecho;
}

int AlmacenDeclaraciones::escribir(const FicheroRegistros &cabeceras, int numero, const FicheroRegistros *huecos,
                                   int *sinConfirmar) const
{
    const QString declaraciones = ruta(kDeclaraciones);
    // The listing kept for the file as it was read becomes the one for the
    // file as written by changing the one header written. Closing a cut
    // tail changes a second record: then the listing is read again.
    bool alDia = false;
    if (const auto guardado = listados().constFind(declaraciones); guardado != listados().constEnd()) {
        Huella ahora;
        alDia = cabeceras.longitudLeida() % kCabecera == 0 && Huella::de(declaraciones, &ahora)
            && ahora == guardado->huella;
    }
    if (!alDia)
        listados().remove(declaraciones);
    const int codigo = escribirFicheros(cabeceras, huecos, sinConfirmar);
    if (alDia)
        anotarEnListado(cabeceras, numero, codigo == 0);
    return codigo;
}

void AlmacenDeclaraciones::anotarEnListado(const FicheroRegistros &cabeceras, int numero, bool escrito) const
{
    const QString declaraciones = ruta(kDeclaraciones);
    const auto guardado = listados().find(declaraciones);
    Huella despues;
    if (guardado == listados().end())
        return;
    // A refused write may have left anything between the two states.
    if (!escrito || !Huella::de(declaraciones, &despues) || !cabeceraEnOrden(cabeceras, numero)) {
        listados().erase(guardado);
        return;
    }
    QList<DeclaracionGuardada> &lista = guardado->listado.declaraciones;
    const auto sitio = std::lower_bound(lista.begin(), lista.end(), numero,
                                        [](const DeclaracionGuardada &d, int n) { return d.numero < n; });
    const bool estaba = sitio != lista.end() && sitio->numero == numero;
    const char *p = cabeceras.datos(numero);
    if (p[0] == ' ') {
        DeclaracionGuardada d = CamposListado().leer(numero, p);
        if (estaba)
            *sitio = std::move(d);
        else
            lista.insert(sitio, std::move(d));
    } else if (estaba) {
        lista.erase(sitio);
    }
    guardado->huella = despues;
}

int AlmacenDeclaraciones::escribirFicheros(const FicheroRegistros &cabeceras, const FicheroRegistros *huecos,
                                           int *sinConfirmar) const
{
    const QString declaraciones = ruta(kDeclaraciones);
    const QString entregas = ruta(kEntregas);
    // In place only over files that are there to be written; a file still
    // to be made is made whole, with its partner.
    if (m_escritura == Escritura::EnSitio && QFileInfo(declaraciones).isFile()
        && (!huecos || QFileInfo(entregas).isFile())) {
        QList<EscrituraEnSitio::Fichero> ficheros{EscrituraEnSitio::Fichero::de(declaraciones, cabeceras)};
        if (huecos)
            ficheros.append(EscrituraEnSitio::Fichero::de(entregas, *huecos));
        return diario().escribir(ficheros, sinConfirmar);
    }
    QList<EscrituraSegura::Fichero> ficheros{{declaraciones, cabeceras.contenido()}};
    if (huecos)
        ficheros.append({entregas, huecos->contenido()});
    return escritura().escribir(ficheros, sinConfirmar);
}

Resultado AlmacenDeclaraciones::eliminar(int numero) const
{
    Resultado r = recuperar();
    if (!r.ok())
        return r;
    QFile mapa;
    FicheroRegistros cabeceras(kCabecera);
    r = mapear(kDeclaraciones, kCabecera, mapa, cabeceras);
    if (!r.ok())
        return r;
    if (numero < 1 || numero > cabeceras.cantidad() || !cabeceraEnOrden(cabeceras, numero))
        return fallo(Fallo::RegistroDanado);

    static const int pMarcas = DeclarationHeader::posicion("NumeroJustificante");
    QByteArray borrado = cabeceras.registro(numero);
    borrado.replace(0, pMarcas, QByteArray(pMarcas, ' '));
    borrado[0] = '*';
    cabeceras.sustituir(numero, borrado);
    Resultado hecho;
    if (const int codigo = escribir(cabeceras, numero, nullptr, &hecho.sinConfirmar))
        return fallo(Fallo::Archivo, codigo);
    return hecho;
}
