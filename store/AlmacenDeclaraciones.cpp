/*
 * Carries out the store's operations on the header file and the slot file. Each public operation
 * first calls recuperar() to finish or undo an interrupted replacement of the pair, then looks at
 * the files through a memory mapping (mapear), or through a full read (cargar) when the file
 * cannot be mapped. A save is split in two. planificar decides the record number and encodes the
 * header and the rows, then rewrites the affected slots in the mapped FicheroRegistros. ejecutar
 * then writes the files either in place behind the journal or whole through EscrituraSegura. The
 * shared MemoriaAlmacen keeps a listing and a slot index tied to each file's fingerprint:
 * olvidarLoGuardado drops them whenever the files may go back to earlier bytes, and every write
 * updates them.
 */
#include "AlmacenDeclaraciones.h"

#include "base/CarpetaPrograma.h"
#include "base/Programa.h"
#include "sheet/Cp1252.h"
#include "base/HuellaFichero.h"
#include "store/EscrituraEnSitio.h"
#include "store/EscrituraSegura.h"
#include "store/FicheroRegistros.h"
#include "store/FormatoAlmacen.h"
#include "store/LectorListado.h"
#include "store/MemoriaAlmacen.h"
#include "store/PlanGuardado.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// Fixed record lengths of the two files; every record offset below is a multiple of one of them.
constexpr int kCabecera = FormatoAlmacen::kCabecera;
constexpr int kEntrega = FormatoAlmacen::kEntrega;

using Fallo = AlmacenDeclaraciones::Fallo;

// A failed result of kind f with the given error number (0 when none applies); the other fields
// stay empty.
ResultadoAlmacen fallo(Fallo f, int codigo = 0)
{
    return ResultadoAlmacen{f, codigo, {}, 0};
}

} // namespace

// Each store makes its own memory; copies of the store share it through the shared pointer.
AlmacenDeclaraciones::AlmacenDeclaraciones(QString carpeta)
    : m_carpeta(std::move(carpeta))
    , m_memoria(std::make_shared<MemoriaAlmacen>())
{
}

QString AlmacenDeclaraciones::ruta(const QString &fichero) const
{
    // The file name is appended as it stands, so a folder that is given must end with its
    // separator.
    return (m_carpeta.isEmpty() ? CarpetaPrograma::datos() : m_carpeta) + fichero;
}

EscrituraSegura AlmacenDeclaraciones::escritura() const
{
    // The pair that is replaced together, with the suffixes its working copies take; conversion()
    // differs only in these suffixes.
    return EscrituraSegura({ruta(kDeclaraciones), ruta(kEntregas)}, QStringLiteral(".nuevo"),
                           QStringLiteral(".anterior"));
}

EscrituraEnSitio AlmacenDeclaraciones::diario() const
{
    // One journal covers both files, so a change in place that touches both is played back or
    // undone as one.
    return EscrituraEnSitio(ruta(kDiario), {ruta(kDeclaraciones), ruta(kEntregas)});
}

void AlmacenDeclaraciones::olvidarLoGuardado() const
{
    // Both the kept listing of the header file and the kept index of the slot file are dropped.
    m_memoria->olvidarListado(ruta(kDeclaraciones));
    m_memoria->olvidarIndice(ruta(kEntregas));
}

QString AlmacenDeclaraciones::apartarDiario(int *error) const
{
    // Once the journal is set aside the files are used as they are, so nothing kept from before
    // may stand for them.
    olvidarLoGuardado();
    return diario().apartar(error);
}

EscrituraSegura AlmacenDeclaraciones::conversion() const
{
    return EscrituraSegura({ruta(kDeclaraciones), ruta(kEntregas)}, QStringLiteral("_211.txt"),
                           QStringLiteral("_112.txt"));
}

ResultadoAlmacen AlmacenDeclaraciones::recuperar() const
{
    // Only a journal present can bring back bytes with the old sizes and times; without one the
    // kept listing and index survive.
    if (QFileInfo::exists(ruta(kDiario)))
        olvidarLoGuardado();
    const EscrituraEnSitio::Recuperacion r = diario().recuperar();
    // A journal that could not be played is reported with its error number, and the pair is
    // refused.
    if (r.error != 0)
        return fallo(Fallo::SinRecuperar, r.error);
    if (r.desenlace == EscrituraEnSitio::Desenlace::NoEncaja)
        return fallo(Fallo::DiarioNoEncaja);
    // The missing file's name travels in the result, with ENOENT as its error number.
    if (r.desenlace == EscrituraEnSitio::Desenlace::FaltaFichero)
        return ResultadoAlmacen{Fallo::DiarioSinFichero, ENOENT, r.fichero, 0};
    // The leftovers of the conversion are put right before those of a save; the first non-zero
    // code stops the loop.
    for (const EscrituraSegura &e : {conversion(), escritura()}) {
        if (const int codigo = e.recuperar())
            return fallo(Fallo::SinRecuperar, codigo);
    }
    // An empty result means success.
    return {};
}

ResultadoAlmacen AlmacenDeclaraciones::cargar(const QString &fichero, int longitud, FicheroRegistros &destino) const
{
    const int codigo = FicheroRegistros::leer(ruta(fichero), longitud, destino);
    // A zero code from the read is success; any other code becomes an Archivo failure carrying it.
    return codigo == 0 ? ResultadoAlmacen{} : fallo(Fallo::Archivo, codigo);
}

ResultadoAlmacen AlmacenDeclaraciones::mapear(const QString &fichero, int longitud, QFile &mapa,
                                       FicheroRegistros &destino) const
{
    // No copy of a file that may hold 100 000 records: a save or an open
    // looks at a few of them. Only this process writes the store, and not
    // while it reads.
    mapa.setFileName(ruta(fichero));
    // An empty file cannot be mapped, so it falls through to cargar, as does a missing file, a
    // directory or a failed open; cargar then reports the error or reads the file.
    if (QFileInfo(mapa.fileName()).isFile() && mapa.open(QIODevice::ReadOnly) && mapa.size() > 0) {
        if (const uchar *bytes = mapa.map(0, mapa.size())) {
            // fromRawData does not copy, so destino points into the mapping and is only good while
            // mapa stays open.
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
    const HuellaFichero antes = HuellaFichero::de(declaraciones);
    // A missing file has no fingerprint to keep a listing against, so it is read directly and
    // nothing is kept.
    if (!antes.existe)
        return leerListado();
    // A matching fingerprint gives back the kept listing without reading a byte of the file.
    if (const MemoriaAlmacen::Listado *guardado = m_memoria->listado(declaraciones, antes)) {
        listado.declaraciones = guardado->declaraciones;
        listado.danado = guardado->danado;
        return listado;
    }
    listado = leerListado();
    // Kept only when nothing moved while it was read.
    if (listado.resultado.ok() && HuellaFichero::de(declaraciones) == antes)
        m_memoria->guardarListado(declaraciones, {antes, listado.declaraciones, listado.danado});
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
    LectorListado campos;
    // Records are numbered from 1, which matches the identity the store hands out.
    for (int k = 1; k <= fichero.cantidad(); ++k) {
        // A record out of order marks the listing as damaged and is skipped; the records after it
        // are still listed.
        if (!FormatoAlmacen::cabeceraEnOrden(fichero, k)) {
            listado.danado = true;
            continue;
        }
        const char *p = fichero.datos(k);
        // Only records whose first byte is a space are active; eliminar writes '*' there.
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
    // There is no record 0 and no negative record, so such numbers are reported as a damaged
    // record, not as a file error.
    if (numero < 1) {
        leida.resultado = fallo(Fallo::RegistroDanado);
        return leida;
    }
    // Only the one record is read: opening stays quick however long the file.
    QFile f(ruta(kDeclaraciones));
    // A directory in the file's place is reported as EISDIR.
    if (QFileInfo(f.fileName()).isDir()) {
        leida.resultado = fallo(Fallo::Archivo, EISDIR);
        return leida;
    }
    // errno is cleared first, so that a failure which sets no errno falls back to ENOENT here and
    // to EIO below.
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        leida.resultado = fallo(Fallo::Archivo, errno != 0 ? errno : ENOENT);
        return leida;
    }
    QByteArray bytes;
    // Record 3 starts at byte 2 * 252 = 504; the 64-bit product keeps large numbers from
    // overflowing. If the seek fails, bytes stays empty and the check below judges that empty
    // record.
    if (f.seek(qint64(numero - 1) * kCabecera))
        bytes = f.read(kCabecera);
    if (f.error() != QFileDevice::NoError) {
        leida.resultado = fallo(Fallo::Archivo, errno != 0 ? errno : EIO);
        return leida;
    }
    const FicheroRegistros uno(kCabecera, bytes);
    if (!FormatoAlmacen::cabeceraEnOrden(uno, 1)) {
        leida.resultado = fallo(Fallo::RegistroDanado);
        return leida;
    }
    // The whole record is decoded, CR LF included, and the header is then parsed from that text.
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
    // The owner is compared as decimal text: declaration 42 matches slots whose trimmed owner
    // field is "42".
    const QByteArray id = QByteArray::number(numero);
    const QString propietario = QString::fromLatin1(id);
    const qsizetype total = fichero.tamano();
    for (int k = 1; k <= fichero.cantidad(); ++k) {
        const char *p = fichero.datos(k);
        // Bytes left from this slot to the end of the file; with 250 bytes in all, slot 3 has 250
        // - 240 = 10 left, which is a cut tail.
        const qsizetype resto = total - qsizetype(k - 1) * kEntrega;
        // A slot without its CR LF has lost its place (bytes added, lost or
        // written over), and so has its owner; so has a tail cut inside the
        // owner. Such a slot may hold anyone's row.
        const bool enPaso = resto >= kEntrega ? p[kEntrega - 2] == '\r' && p[kEntrega - 1] == '\n'
                                              : resto >= ExemptDelivery::kAnchoId;
        if (!enPaso) {
            // Only the first doubtful slot is recorded, and the scan goes on so that later rows in
            // step are still found.
            if (entregas.primeraDudosa == 0)
                entregas.primeraDudosa = k;
            continue;
        }
        // The owner decides first: only the declaration's own slots are
        // worth checking whole.
        if (FormatoAlmacen::recortado(p, ExemptDelivery::kAnchoId) != id)
            continue;
        // A damaged slot that belongs to this declaration is not decoded; the caller learns about
        // it through incompletas.
        if (fichero.estado(k) == FicheroRegistros::Estado::Valido)
            entregas.filas.append(ExemptDelivery::decodificar(p, &propietario));
        else
            entregas.incompletas = true;
    }
    return entregas;
}

ResultadoAlmacen AlmacenDeclaraciones::buscarDuplicado(const DeclarationHeader &cabecera, bool *existe) const
{
    *existe = false;
    ResultadoAlmacen r = recuperar();
    if (!r.ok())
        return r;
    QFile mapa;
    FicheroRegistros fichero(kCabecera);
    r = mapear(kDeclaraciones, kCabecera, mapa, fichero);
    if (!r.ok())
        return r;
    using F = FormatoAlmacen;
    // The sheet's values are encoded as the file stores them, so they can be compared byte for
    // byte with trimmed fields.
    const QByteArray nif = F::campo(cabecera.NIF);
    const QByteArray ejercicio = F::campo(cabecera.Ejercicio);
    const QByteArray complementaria = F::campo(cabecera.Complementaria);
    const QByteArray sustitutiva = F::campo(cabecera.Sustitutiva);
    // The field offsets are looked up once for the whole process.
    static const int pNif = DeclarationHeader::posicion("NIF");
    static const int pEjercicio = DeclarationHeader::posicion("Ejercicio");
    static const int pComplementaria = DeclarationHeader::posicion("Complementaria");
    static const int pSustitutiva = DeclarationHeader::posicion("Sustitutiva");
    for (int k = 1; k <= fichero.cantidad(); ++k) {
        if (!F::cabeceraEnOrden(fichero, k))
            continue;
        const char *p = fichero.datos(k);
        // Deleted records ('*') never count as duplicates; the scan stops at the first active
        // match.
        if (p[0] == ' ' && F::recortado(p + pNif, 9) == nif && F::recortado(p + pEjercicio, 4) == ejercicio
            && F::recortado(p + pComplementaria, 1) == complementaria
            && F::recortado(p + pSustitutiva, 1) == sustitutiva) {
            *existe = true;
            break;
        }
    }
    // Damaged records are skipped silently; the result is success whether or not a duplicate was
    // found.
    return {};
}

ResultadoAlmacen AlmacenDeclaraciones::guardar(const DeclarationHeader &cabecera,
                                              const QList<ExemptDelivery> &filas, int id, int *numero,
                                              const std::function<void()> &antesDeConfirmar) const
{
    *numero = 0;
    if (const ResultadoAlmacen r = recuperar(); !r.ok())
        return r;
    PlanGuardado plan;
    if (const ResultadoAlmacen r = planificar(cabecera, filas, id, plan); !r.ok())
        return r;
    const ResultadoAlmacen hecho = ejecutar(plan, antesDeConfirmar);
    // numero is set only on success and otherwise stays 0.
    if (hecho.ok())
        *numero = plan.numero;
    return hecho;
}

ResultadoAlmacen AlmacenDeclaraciones::planificar(const DeclarationHeader &cabecera,
                                                  const QList<ExemptDelivery> &filas, int id,
                                                  PlanGuardado &plan) const
{
    using F = FormatoAlmacen;
    // Whatever the caller built, a save writes an active record stamped by
    // this release.
    DeclarationHeader activa = cabecera;
    // The mark, the form number and the program version are always overwritten, whatever the
    // caller set.
    activa.MarcaBorrado = QStringLiteral(" ");
    activa.Zedidi = QStringLiteral("738");
    activa.VersionPrograma = Programa::VersionPrograma();
    QByteArray registro;
    // A header that cannot be encoded is refused before either file is looked at.
    if (!F::codificarRegistro(activa.texto(), &registro))
        return fallo(Fallo::Caracteres);

    // Both files are only looked at: what is written is what changed.
    FicheroRegistros &cabeceras = plan.cabeceras;
    FicheroRegistros &huecos = plan.huecos;
    plan.rutaHuecos = ruta(kEntregas);
    // The fingerprint is taken before mapping, so the kept index is checked against the file as it
    // was before the read.
    plan.huellaHuecos = HuellaFichero::de(plan.rutaHuecos);
    ResultadoAlmacen r = mapear(kDeclaraciones, kCabecera, plan.mapaCabeceras, cabeceras);
    if (r.ok())
        r = mapear(kEntregas, kEntrega, plan.mapaHuecos, huecos);
    if (!r.ok())
        return r;

    int n = id;
    if (id == 0) {
        // A new record goes at the end of the file: with 99 999 records, n becomes 100 000 and is
        // refused.
        n = cabeceras.cantidad() + 1;
        if (n > kMaximoDeclaraciones) {
            // A long damaged tail counts as records too: then the file is
            // damaged, not full.
            int enOrden = 0;
            // Only records in good order are counted: 99 999 records of which 10 are damaged means
            // a damaged file, not a full one.
            for (int k = 1; k <= cabeceras.cantidad(); ++k)
                enOrden += F::cabeceraEnOrden(cabeceras, k) ? 1 : 0;
            return fallo(enOrden < kMaximoDeclaraciones ? Fallo::FicheroDanado : Fallo::Limite);
        }
    } else if (id < 0 || id > cabeceras.cantidad() || !F::cabeceraEnOrden(cabeceras, id)) {
        // Writing over bytes we cannot read could destroy what a shifted
        // neighbour still holds.
        return fallo(Fallo::RegistroDanado);
    }
    plan.numero = n;

    const QString propietario = QString::number(n);
    QList<QByteArray> nuevas;
    nuevas.reserve(filas.size());
    for (const ExemptDelivery &fila : filas) {
        QByteArray bytes;
        // Every row is encoded before any record in the plan changes, so a bad character leaves
        // the plan untouched.
        if (!fila.codificar(propietario, &bytes) || !F::legible(bytes))
            return fallo(Fallo::Caracteres);
        nuevas.append(std::move(bytes));
    }

    // id 0 appends the header; any other id replaces record id.
    if (id == 0)
        cabeceras.anadir(registro);
    else
        cabeceras.sustituir(id, registro);

    // Only the declaration's own slots and the free ones are looked at,
    // through an index that stands for the bytes just mapped.
    const quint64 propio = F::claveDueno(propietario.toLatin1());
    const quint64 deNadie = F::claveDueno({});
    // The index is checked against the fingerprint taken before mapping and rebuilt from huecos
    // when it does not match.
    plan.indice = m_memoria->indiceAlDia(plan.rutaHuecos, plan.huellaHuecos, huecos);
    // Each changed slot with its owner before (once written in place, the
    // mapping shows the new bytes), rather than a copy of the slot file.
    const QByteArray libre = F::huecoLibre();
    qsizetype siguiente = 0;
    // The candidates come from the index, so each one's owner is checked again against the bytes
    // as read.
    for (const int k : MemoriaAlmacen::huecosAMirar(plan.indice, propio, deNadie, huecos)) {
        // Read where the file was read: this walk changes a slot only
        // after passing it.
        const quint64 dueno = F::duenoDe(huecos.leidos(k));
        if (dueno != propio && dueno != deNadie)
            continue;
        // A damaged slot is never written over, even when it looks like it belongs to this
        // declaration or is free.
        if (huecos.estado(k) != FicheroRegistros::Estado::Valido)
            continue;
        // Rows fill their own and free slots in file order; once the rows run out, the remaining
        // slots get the free pattern. With 3 rows and 5 own slots, slots 4 and 5 are freed.
        const QByteArray &contenido = siguiente < nuevas.size() ? nuevas[siguiente++] : libre;
        // Only slots whose bytes change are written and recorded, each with the owner it had
        // before.
        if (QByteArrayView(huecos.datos(k), kEntrega) != contenido) {
            plan.cambiados.append({k, dueno});
            huecos.sustituir(k, contenido);
        }
    }
    // A file whose length is not a multiple of 120 and that still receives rows is extended from
    // inside its cut tail.
    plan.colaCerrada = huecos.tamano() % kEntrega != 0 && siguiente < nuevas.size();
    for (; siguiente < nuevas.size(); ++siguiente)
        plan.anadidos.append(huecos.anadir(nuevas[siguiente]));

    const bool huecosCambiados = !plan.cambiados.isEmpty() || !plan.anadidos.isEmpty();
    // A slot file that does not exist yet is written even when no slot changed, so the pair is
    // created together.
    plan.conEntregas = huecosCambiados || !QFileInfo::exists(plan.rutaHuecos);
    return {};
}

ResultadoAlmacen AlmacenDeclaraciones::ejecutar(PlanGuardado &plan,
                                                const std::function<void()> &antesDeConfirmar) const
{
    int sinConfirmar = 0;
    const int codigo =
        escribir(plan.cabeceras, plan.numero, plan.conEntregas ? &plan.huecos : nullptr, &sinConfirmar,
                 antesDeConfirmar);
    // The index hears of the write whether or not it succeeded; the flag says which.
    if (plan.indice && plan.conEntregas)
        m_memoria->anotarEnIndice(plan.rutaHuecos, plan.huecos, plan.cambiados, plan.anadidos, codigo == 0,
                                  plan.colaCerrada);
    if (codigo != 0)
        return fallo(Fallo::Archivo, codigo);
    ResultadoAlmacen hecho;
    hecho.sinConfirmar = sinConfirmar;
    return hecho;
}

int AlmacenDeclaraciones::escribir(const FicheroRegistros &cabeceras, int numero, const FicheroRegistros *huecos,
                                   int *sinConfirmar, const std::function<void()> &antesDeConfirmar) const
{
    const QString declaraciones = ruta(kDeclaraciones);
    // The listing kept for the file as it was read becomes the one for the
    // file as written by changing the one header written. Closing a cut
    // tail changes a second record: then the listing is read again.
    const bool alDia = cabeceras.longitudLeida() % kCabecera == 0
        && m_memoria->listado(declaraciones, HuellaFichero::de(declaraciones)) != nullptr;
    if (!alDia)
        m_memoria->olvidarListado(declaraciones);
    const int codigo = escribirFicheros(cabeceras, huecos, sinConfirmar, antesDeConfirmar);
    // The listing is changed at record numero only, and the success flag lets it tell whether the
    // write stood.
    if (alDia)
        m_memoria->anotarEnListado(declaraciones, cabeceras, numero, codigo == 0);
    return codigo;
}

int AlmacenDeclaraciones::escribirFicheros(const FicheroRegistros &cabeceras, const FicheroRegistros *huecos,
                                           int *sinConfirmar, const std::function<void()> &antesDeConfirmar) const
{
    // Only a change in place has a step before which a crash undoes it all;
    // any other way waits before it begins.
    if (m_escritor) {
        // A writer installed through fijarEscritor has no commit step of its own, so the hook runs
        // before it writes.
        if (antesDeConfirmar)
            antesDeConfirmar();
        return m_escritor(*this, cabeceras, huecos, sinConfirmar);
    }
    const QString declaraciones = ruta(kDeclaraciones);
    const QString entregas = ruta(kEntregas);
    // In place only over files that are there to be written; a file still
    // to be made is made whole, with its partner.
    if (QFileInfo(declaraciones).isFile() && (!huecos || QFileInfo(entregas).isFile())) {
        QList<EscrituraEnSitio::Fichero> ficheros{EscrituraEnSitio::Fichero::de(declaraciones, cabeceras)};
        if (huecos)
            ficheros.append(EscrituraEnSitio::Fichero::de(entregas, *huecos));
        return diario().escribir(ficheros, sinConfirmar, antesDeConfirmar);
    }
    // A whole replacement has no point before which a crash leaves the store unchanged, so the
    // hook runs before it starts.
    if (antesDeConfirmar)
        antesDeConfirmar();
    return escribirEnteros(cabeceras, huecos, sinConfirmar);
}

int AlmacenDeclaraciones::escribirEnteros(const FicheroRegistros &cabeceras, const FicheroRegistros *huecos,
                                          int *sinConfirmar) const
{
    // The complete contents of both files, including the records that did not change.
    QList<EscrituraSegura::Fichero> ficheros{{ruta(kDeclaraciones), cabeceras.contenido()}};
    if (huecos)
        ficheros.append({ruta(kEntregas), huecos->contenido()});
    return escritura().escribir(ficheros, sinConfirmar);
}

ResultadoAlmacen AlmacenDeclaraciones::eliminar(int numero) const
{
    ResultadoAlmacen r = recuperar();
    if (!r.ok())
        return r;
    QFile mapa;
    FicheroRegistros cabeceras(kCabecera);
    r = mapear(kDeclaraciones, kCabecera, mapa, cabeceras);
    if (!r.ok())
        return r;
    // Only an existing record in good order can be deleted; record 0 and numbers past the end are
    // refused.
    if (numero < 1 || numero > cabeceras.cantidad() || !FormatoAlmacen::cabeceraEnOrden(cabeceras, numero))
        return fallo(Fallo::RegistroDanado);

    static const int pMarcas = DeclarationHeader::posicion("NumeroJustificante");
    QByteArray borrado = cabeceras.registro(numero);
    // Every byte before the print marks is blanked, so the receipt number, the print date and what
    // follows them are kept.
    borrado.replace(0, pMarcas, QByteArray(pMarcas, ' '));
    borrado[0] = '*';
    cabeceras.sustituir(numero, borrado);
    ResultadoAlmacen hecho;
    // No slot pointer is passed: the slots of a deleted declaration keep their owner and are not
    // freed.
    if (const int codigo = escribir(cabeceras, numero, nullptr, &hecho.sinConfirmar))
        return fallo(Fallo::Archivo, codigo);
    return hecho;
}
