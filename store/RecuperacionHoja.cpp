#include "RecuperacionHoja.h"

#include "base/ErroresSistema.h"
#include "base/Mensajes.h"
#include "base/NombresControles.h"
#include "base/Reloj.h"
#include "sheet/frmHoja1.h"
#include "store/AlmacenDeclaraciones.h"
#include "store/ComandosAlmacen.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>


namespace {

bool esCampoDeFila(const QString &nombre)
{
    return nombre == NombresControles::edtNifAdquiriente || nombre == NombresControles::edtNomAdquiriente
        || nombre == NombresControles::cmbPosEst || nombre == NombresControles::edtImporte;
}

QString descripcion(const FicheroRecuperacion::Estado &e)
{
    const QString nif = e.cabecera.NIF.trimmed();
    const QString nombre = e.cabecera.Nombre.trimmed();
    QString texto = nif.isEmpty() ? QStringLiteral("sin N.I.F.") : QStringLiteral("N.I.F. ") + nif;
    if (!nombre.isEmpty())
        texto += QStringLiteral(", ") + nombre;
    if (!e.cabecera.Ejercicio.trimmed().isEmpty())
        texto += QStringLiteral(", ejercicio ") + e.cabecera.Ejercicio.trimmed();
    const qsizetype filas = e.filas.size();
    texto += filas == 1 ? QStringLiteral(", con 1 entrega exenta")
                        : QStringLiteral(", con %1 entregas exentas").arg(QLocale().toString(filas));
    return texto;
}

} // namespace

RecuperacionHoja::RecuperacionHoja(frmHoja1 &hoja, ComandosAlmacen &almacen, QObject *parent)
    : QObject(parent)
    , m_hoja(hoja)
    , m_almacen(almacen)
{
    m_escritor = std::make_unique<EscritorRecuperacion>([this](int error) {
        QMetaObject::invokeMethod(this, [this, error] { alEscribir(error); }, Qt::QueuedConnection);
    });
    m_reloj.setInterval(kIntervaloMs);
    connect(&m_reloj, &QTimer::timeout, this, &RecuperacionHoja::revisar);
    m_reloj.start();
    connect(qApp, &QApplication::focusChanged, this, &RecuperacionHoja::alCambiarFoco);
    // The copy holds what is about to be saved before the change stands:
    // killed between the save and the copy's removal, the next start finds
    // the store holding it and offers nothing; killed before, it finds the
    // store as it was and offers the copy. It is written while the save
    // asks, encodes and writes, and awaited only before the change stands.
    m_almacen.fijarAntesDeGuardar([this] { antesDeGuardar(); }, [this] { esperar(); });
    m_almacen.fijarAlCoincidir([this](const QList<ExemptDelivery> *leidas) { coincideConAlmacen(leidas); });
}

RecuperacionHoja::~RecuperacionHoja()
{
    m_almacen.fijarAntesDeGuardar({});
    m_almacen.fijarAlCoincidir({});
    m_escritor.reset();
}

QString RecuperacionHoja::textoPregunta(const FicheroRecuperacion::Estado &e)
{
    const QLocale es;
    return QStringLiteral("Se encontró una declaración que no se llegó a guardar (%1), con los cambios "
                          "del %2 a las %3. Puede que el programa se cerrara de forma inesperada.\r\r"
                          "«Recuperar» la pone en la hoja tal como quedó, sin guardarla: revísela y guárdela "
                          "si es correcta.\r«Descartar» la borra y empieza con una declaración nueva.")
        .arg(descripcion(e), es.toString(e.escrito.date(), QStringLiteral("dd/MM/yyyy")),
             es.toString(e.escrito.time(), QStringLiteral("HH:mm")));
}

QString RecuperacionHoja::textoDanado(const QString &apartado)
{
    QString texto = QStringLiteral("Se encontró una declaración que no se llegó a guardar, pero el fichero que la "
                                   "contiene está dañado y no se puede recuperar.");
    if (apartado.isEmpty())
        return texto + QStringLiteral("\r\rNo se ha borrado nada: el fichero \"%1\" sigue en la carpeta de datos.")
                           .arg(FicheroRecuperacion::kFichero);
    return texto + QStringLiteral("\r\rNo se ha borrado nada: el fichero se conserva en la carpeta de datos con el "
                                  "nombre \"%1\".")
                       .arg(apartado);
}

QString RecuperacionHoja::textoAnterior(const FicheroRecuperacion::Estado &e, const QString &apartado)
{
    QString texto = QStringLiteral("Se encontró una declaración que no se llegó a guardar (%1), pero esa "
                                   "declaración se guardó después y lo guardado es más reciente. No se pone en la "
                                   "hoja para no sustituir lo guardado.")
                        .arg(descripcion(e));
    if (apartado.isEmpty())
        return texto + QStringLiteral("\r\rNo se ha borrado nada: el fichero \"%1\" sigue en la carpeta de datos.")
                           .arg(FicheroRecuperacion::kFichero);
    return texto + QStringLiteral("\r\rNo se ha borrado nada: la copia sin guardar se conserva en la carpeta de "
                                  "datos con el nombre \"%1\".")
                       .arg(apartado);
}

QString RecuperacionHoja::textoSinEscribir(const QString &ruta, int error)
{
    return QStringLiteral("No se puede escribir la copia de seguridad de la declaración en \"%1\" (%2).\r\r"
                          "Si el programa se cerrara ahora de forma inesperada, se perderían los cambios sin "
                          "guardar. Guarde la declaración (Ctrl+G) en cuanto pueda.")
        .arg(QDir::toNativeSeparators(ruta), ErroresSistema::texto(error));
}

void RecuperacionHoja::ofrecer()
{
    const FicheroRecuperacion::Lectura lectura = m_fichero.leer(AlmacenDeclaraciones());
    switch (lectura.hallazgo) {
    case FicheroRecuperacion::Hallazgo::Ninguno:
        return;
    case FicheroRecuperacion::Hallazgo::Danado:
        Mensajes::mostrar(textoDanado(m_fichero.apartar()), Mensajes::Icono::Exclamacion);
        return;
    case FicheroRecuperacion::Hallazgo::Anterior:
        Mensajes::mostrar(textoAnterior(lectura.estado, m_fichero.apartar()), Mensajes::Icono::Exclamacion);
        return;
    case FicheroRecuperacion::Hallazgo::Valido:
        break;
    }
    esperar();

    Mensajes::Mensaje pregunta;
    pregunta.texto = textoPregunta(lectura.estado);
    pregunta.titulo = QStringLiteral("Zedidi 738");
    pregunta.icono = Mensajes::Icono::Pregunta;
    pregunta.botones = Mensajes::Botones::SiNo;
    pregunta.porDefecto = Mensajes::Respuesta::Si;
    pregunta.rotulos = {QStringLiteral("&Recuperar"), QStringLiteral("&Descartar")};
    if (Mensajes::mostrar(pregunta) != Mensajes::Respuesta::Si) {
        m_fichero.quitar();
        olvidar();
        return;
    }

    const FicheroRecuperacion::Estado &e = lectura.estado;
    OperacionesAlmacen::Abierta abierta;
    abierta.cabecera = e.cabecera;
    abierta.filas = e.filas;
    abierta.idDeclaracion = e.idDeclaracion;
    abierta.modificada = true;
    m_almacen.ponerEnHoja(abierta);
    // The file stays until the user saves or declines: it is still the only
    // copy of this work. Its base still tells a later save apart.
    m_idBase = e.idDeclaracion;
    m_base = e.base;
    m_filasBase = e.filasBase;
    m_filasBaseHoja.reset();
    m_escritor->conocer(FicheroRecuperacion::cuerpo(e));
    m_hayCopia = true;
}

void RecuperacionHoja::olvidar()
{
    m_hayCopia = false;
    m_idBase = -1;
    m_base.clear();
    m_filasBase.clear();
    m_filasBaseHoja.reset();
}

void RecuperacionHoja::revisar()
{
    if (m_terminado)
        return;
    if (m_hoja.modificado()) {
        encolar();
        return;
    }
    if (m_hayCopia || m_idBase >= 0 || m_fichero.existe()) {
        quitarFichero();
        olvidar();
    }
}

void RecuperacionHoja::anotar()
{
    encolar();
    esperar();
}

bool RecuperacionHoja::igualQueAlmacen() const
{
    if (m_copiaTrasCoincidir || m_idGuardada < 0
        || m_hoja.edtIdDeclaracion->text().trimmed().toInt() != m_idGuardada)
        return false;
    // Rows written to since would have left the shared storage.
    const QList<ExemptDelivery> &filas = m_hoja.entregas().elementos();
    if (filas.constData() != m_filasGuardadas.constData() || filas.size() != m_filasGuardadas.size())
        return false;
    DeclarationHeader cabecera;
    m_hoja.MoverPantallaARegistro(cabecera);
    return cabecera.texto() == m_cabeceraGuardada;
}

void RecuperacionHoja::antesDeGuardar()
{
    // Killed between the save and the copy's removal, the next start finds
    // the store holding the copy and offers nothing; with no copy made since
    // the sheet last matched the store, there is none to find.
    if (!igualQueAlmacen())
        encolar();
    // The rows the store holds are the sheet's again only once the save
    // succeeds.
    m_idGuardada = -1;
    m_filasGuardadas.clear();
    m_filasAlmacen.clear();
    if (m_idBase >= 0 && m_filasBase.isEmpty())
        m_idBase = -1;
}

void RecuperacionHoja::coincideConAlmacen(const QList<ExemptDelivery> *leidas)
{
    m_idGuardada = m_hoja.edtIdDeclaracion->text().trimmed().toInt();
    if (m_idGuardada <= 0) {
        m_idGuardada = -1;
        return;
    }
    DeclarationHeader cabecera;
    m_hoja.MoverPantallaARegistro(cabecera);
    m_cabeceraGuardada = cabecera.texto();
    m_filasGuardadas = m_hoja.entregas().elementos();
    m_filasAlmacen = leidas ? *leidas : m_filasGuardadas;
    m_almacenConFilaVacia = !leidas;
    // The first copy after a save records the digest of the rows saved; made
    // while the user goes on, a save right after the next change finds it.
    // A save of a sheet copied nowhere since it last matched the store
    // stored the same rows again.
    if (!leidas && m_copiaTrasCoincidir)
        m_escritor->resumirBase(m_filasAlmacen, m_almacenConFilaVacia);
    m_copiaTrasCoincidir = false;
}

void RecuperacionHoja::esperar()
{
    m_escritor->esperar();
}

void RecuperacionHoja::quitarFichero()
{
    // After any copy still being written, and before the caller goes on.
    m_escritor->quitar(FicheroRecuperacion(m_fichero.carpeta()));
    m_escritor->esperar();
}

void RecuperacionHoja::encolar()
{
    if (m_terminado || !m_hoja.modificado() || igualQueAlmacen())
        return;
    FicheroRecuperacion::Estado estado;
    estado.idDeclaracion = m_hoja.idDeclaracion();
    if (m_idBase != estado.idDeclaracion) {
        // The changes began since the last save or open, so the store still
        // holds what they began from.
        m_base.clear();
        m_filasBase.clear();
        m_filasBaseHoja.reset();
        if (estado.idDeclaracion > 0) {
            const AlmacenDeclaraciones almacen;
            const AlmacenDeclaraciones::Leida leida = almacen.leer(estado.idDeclaracion);
            if (leida.resultado.ok())
                m_base = leida.registro;
            if (m_idGuardada == estado.idDeclaracion) {
                // Only a save changes the rows stored: those are the sheet's
                // as it was then, digested on the writer's thread.
                m_filasBaseHoja = m_filasAlmacen;
                m_baseConFilaVacia = m_almacenConFilaVacia;
            } else {
                const AlmacenDeclaraciones::Entregas filas = almacen.leerEntregas(estado.idDeclaracion);
                if (filas.resultado.ok() && !filas.incompletas)
                    m_filasBase = FicheroRecuperacion::resumenFilas(filas.filas);
            }
        }
        m_idBase = estado.idDeclaracion;
    }
    estado.base = m_base;
    estado.filasBase = m_filasBase;
    m_hoja.MoverPantallaARegistro(estado.cabecera);
    estado.filas = m_hoja.entregas().elementos();
    estado.escrito = Reloj::ahora();
    m_escritor->escribir(FicheroRecuperacion(m_fichero.carpeta()), std::move(estado), true,
                         m_filasBase.isEmpty() ? m_filasBaseHoja : std::nullopt, m_baseConFilaVacia);
    m_hayCopia = true;
    m_copiaTrasCoincidir = true;
}

void RecuperacionHoja::alEscribir(int error)
{
    if (error == 0) {
        m_avisado = false;
        return;
    }
    if (!m_avisado) {
        m_avisado = true;
        Mensajes::mostrar(textoSinEscribir(m_fichero.ruta(), error), Mensajes::Icono::Exclamacion);
    }
}

void RecuperacionHoja::terminar()
{
    m_terminado = true;
    m_reloj.stop();
    quitarFichero();
    olvidar();
}

int RecuperacionHoja::elementoDe(QWidget *control) const
{
    for (QWidget *w = control; w && w != &m_hoja; w = w->parentWidget()) {
        int slot = -1;
        if (esCampoDeFila(m_hoja.nombreDe(w, &slot)) && slot >= 0)
            return m_hoja.entregas().iPrimeraFila() + slot;
    }
    return -1;
}

void RecuperacionHoja::alCambiarFoco(QWidget *, QWidget *ahora)
{
    if (!ahora || !m_hoja.isAncestorOf(ahora))
        return;
    const int fila = elementoDe(ahora);
    if (m_filaActual >= 0 && fila != m_filaActual)
        encolar();
    m_filaActual = fila;
}
