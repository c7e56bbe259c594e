/*
 * Checks and watches a CUPS queue that cups-pdf backs, for tests. The constructor diagnoses the
 * queue, reads where cups-pdf writes this user's PDFs, takes an exclusive flock on a per-queue
 * file under /tmp, and records the highest job number present. esperar then polls for jobs above
 * that mark and matches each completed job to its PDF by the job number in the file name, moving
 * the mark forward. The destructor deletes the PDFs it handed out, unless told to keep them, and
 * closes the lock file. texto and paginasPng run the external pdftotext and pdftoppm programs.
 */
#include "ColaPdf.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <cups/cups.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace {

// Appended to every setup message so that a failing test also says how to fix it.
const QString kRemedio = QStringLiteral(" Ejecute scripts/impresoras como root antes de las pruebas.");

struct LiberarDestino
{
    // cupsGetNamedDest returns a single destination, so it is freed as an array of one.
    void operator()(cups_dest_t *destino) const { cupsFreeDests(1, destino); }
};

// One job's id, state and title, copied so they outlive cupsFreeJobs.
struct Estado
{
    int numero;
    ipp_jstate_t estado;
    QString titulo;
};

// The queue's jobs after the given number, every user's.
QList<Estado> trabajosDesde(const QString &cola, int despuesDe)
{
    cups_job_t *trabajos = nullptr;
    const QByteArray nombre = cola.toLocal8Bit();
    // A myjobs value of 0 with CUPS_WHICHJOBS_ALL lists active and finished jobs of every user; a
    // negative count on error leaves the loop and the list empty.
    const int cuantos = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabajos, nombre.constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<Estado> lista;
    for (int i = 0; i < cuantos; ++i) {
        if (trabajos[i].id > despuesDe)
            lista.append({trabajos[i].id, trabajos[i].state, QString::fromUtf8(trabajos[i].title)});
    }
    cupsFreeJobs(cuantos, trabajos);
    // Sorted by id, so callers can take the last entry as the highest and handle jobs in order.
    std::sort(lista.begin(), lista.end(), [](const Estado &a, const Estado &b) { return a.numero < b.numero; });
    return lista;
}

int ultimoTrabajo(const QString &cola)
{
    const QList<Estado> todos = trabajosDesde(cola, 0);
    // Gives 0 for a queue with no jobs, so every later job counts as new.
    return todos.isEmpty() ? 0 : todos.constLast().numero;
}

// cups-pdf's output folder for this user, from the queue's own settings.
QString carpetaSalida(const QString &cola, QString &problema)
{
    // For example, queue Zedidi_PDF is read from /etc/cups/cups-pdf-Zedidi_PDF.conf.
    QFile conf(QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(cola));
    if (!conf.open(QIODevice::ReadOnly)) {
        problema = QStringLiteral("Falta %1.").arg(conf.fileName()) + kRemedio;
        return {};
    }
    QString salida;
    while (!conf.atEnd()) {
        const QString linea = QString::fromUtf8(conf.readLine()).trimmed();
        // The last "Out " line wins; a commented "#Out" line does not start with it and is
        // skipped.
        if (linea.startsWith(QStringLiteral("Out ")))
            salida = linea.mid(4).trimmed();
    }
    const passwd *usuario = getpwuid(geteuid());
    if (salida.isEmpty() || !usuario) {
        problema = QStringLiteral("%1 no dice dónde deja los PDF.").arg(conf.fileName()) + kRemedio;
        return {};
    }
    // ${USER} and ${HOME} become the effective user's login name and home folder.
    salida.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(usuario->pw_name));
    salida.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(usuario->pw_dir));
    return salida;
}

} // namespace

// Runs three checks in order and returns the message of the first that fails, or an empty string.
QString ColaPdf::diagnosticar(const QString &cola)
{
    const QByteArray nombre = cola.toLocal8Bit();
    std::unique_ptr<cups_dest_t, LiberarDestino> destino(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, nombre.constData(), nullptr));
    if (!destino)
        return QStringLiteral("No existe la cola de impresión %1 (%2).")
                   .arg(cola, QString::fromUtf8(cupsLastErrorString()))
            + kRemedio;
    // A missing option makes cupsGetOption give null, which builds an empty array and fails the
    // comparison.
    const QByteArray uri(cupsGetOption("device-uri", destino->num_options, destino->options));
    // For example, queue Zedidi_PDF must have the device-uri "cups-pdf:/Zedidi_PDF".
    if (uri != "cups-pdf:/" + nombre)
        return QStringLiteral("La cola %1 no escribe con cups-pdf:/%1 sino con %2.").arg(cola, QString::fromUtf8(uri))
            + kRemedio;
    const QByteArray renderizador(cupsGetOption("pdftops-renderer", destino->num_options, destino->options));
    if (renderizador != "pdftocairo")
        return QStringLiteral("La cola %1 no convierte con pdftocairo: el texto de Qt no se podría leer.").arg(cola)
            + kRemedio;
    return {};
}

ColaPdf::ColaPdf(const QString &cola)
    : m_cola(cola)
{
    // carpetaSalida runs only after a clean diagnosis and sets m_problema itself if it fails.
    m_problema = diagnosticar(cola);
    if (m_problema.isEmpty())
        m_carpeta = carpetaSalida(cola, m_problema);
    if (!m_problema.isEmpty())
        return;

    // The kernel lets the lock go if the test dies, so none is ever stale.
    // A fixed folder, so tests run with another TMPDIR respect it too.
    const QByteArray cerrojo = QStringLiteral("/tmp/zedidi-cola-%1.lock").arg(cola).toLocal8Bit();
    m_cerrojo = ::open(cerrojo.constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    const QDeadlineTimer plazo(std::chrono::minutes(4));
    // Retries the non-blocking lock every 100 ms. After 4 minutes it closes the descriptor and
    // sets it to -1, which ends the loop; a failed open gives -1 too and gets the same message.
    while (m_cerrojo >= 0 && ::flock(m_cerrojo, LOCK_EX | LOCK_NB) != 0) {
        if (plazo.hasExpired()) {
            ::close(m_cerrojo);
            m_cerrojo = -1;
        }
        QThread::msleep(100);
    }
    if (m_cerrojo < 0) {
        m_problema = QStringLiteral("Otra prueba no suelta la cola %1 (%2).").arg(cola, QString::fromLocal8Bit(cerrojo));
        return;
    }
    // Jobs already in the queue before the lock was held are never answered.
    m_ultimoTrabajo = ultimoTrabajo(cola);
}

ColaPdf::~ColaPdf()
{
    if (!m_conservar) {
        for (const QString &pdf : std::as_const(m_entregados))
            QFile::remove(pdf);
    }
    if (m_cerrojo >= 0)
        ::close(m_cerrojo);
}

QList<ColaPdf::Trabajo> ColaPdf::esperar(int cuantos, int segundos)
{
    // Each call starts with no error, so error() describes only this wait.
    m_error.clear();
    QList<Trabajo> llegados;
    // A setup problem becomes this wait's error, and no polling happens.
    if (!m_problema.isEmpty()) {
        m_error = m_problema;
        return llegados;
    }
    const QDeadlineTimer plazo(std::chrono::seconds{segundos});
    for (;;) {
        const QList<Estado> trabajos = trabajosDesde(m_cola, m_ultimoTrabajo);
        // all_of is true for an empty list; the states from CANCELED upward (canceled, aborted,
        // completed) are the terminal ones.
        const bool todosTerminados = std::all_of(trabajos.cbegin(), trabajos.cend(),
                                                 [](const Estado &t) { return t.estado >= IPP_JSTATE_CANCELED; });
        const auto fallido = std::find_if(trabajos.cbegin(), trabajos.cend(), [](const Estado &t) {
            return t.estado == IPP_JSTATE_CANCELED || t.estado == IPP_JSTATE_ABORTED;
        });
        // A failed job ends the wait at once, even if others are still pending, and nothing is
        // collected.
        if (fallido != trabajos.cend()) {
            m_error = QStringLiteral("El trabajo %1 («%2») de la cola %3 terminó sin PDF.")
                          .arg(fallido->numero)
                          .arg(fallido->titulo, m_cola);
            break;
        }
        // For example, with cuantos 5 and six completed jobs, all six are returned.
        if ((todosTerminados && trabajos.size() >= cuantos) || plazo.hasExpired()) {
            for (const Estado &t : trabajos) {
                // Collection stops at the first job that is not completed, so the mark stays
                // before it and a later wait sees it again.
                if (t.estado != IPP_JSTATE_COMPLETED)
                    break;
                const QStringList ficheros =
                    QDir(m_carpeta).entryList({QStringLiteral("*-job_%1.pdf").arg(t.numero)}, QDir::Files);
                if (ficheros.size() != 1) {
                    m_error = QStringLiteral("El trabajo %1 de la cola %2 terminó pero no está en %3.")
                                  .arg(t.numero)
                                  .arg(m_cola, m_carpeta);
                    break;
                }
                llegados.append({t.numero, t.titulo, QDir(m_carpeta).filePath(ficheros.constFirst())});
                m_entregados.append(llegados.constLast().pdf);
                // The mark moves per collected job, so the next call starts after the last PDF it
                // answered.
                m_ultimoTrabajo = t.numero;
            }
            // A shortfall is reported only when no more specific error was already set.
            if (llegados.size() < cuantos && m_error.isEmpty())
                m_error = QStringLiteral("Solo llegaron %1 de %2 PDF a la cola %3 en %4 s.")
                              .arg(llegados.size())
                              .arg(cuantos)
                              .arg(m_cola)
                              .arg(segundos);
            break;
        }
        QThread::msleep(100);
    }
    return llegados;
}

QString ColaPdf::texto(const QString &pdf)
{
    QProcess proceso;
    // "-" sends the text to stdout, which is read after waiting up to 60 s; if the program does
    // not run, the result is empty.
    proceso.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    proceso.waitForFinished(60000);
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

QStringList ColaPdf::paginasPng(const QString &pdf, const QString &carpetaPng, int ppp)
{
    // For example, pdf …/a-job_7.pdf gives the prefix carpetaPng/a-job_7, whose pages come out as
    // a-job_7-1.png and so on.
    const QString prefijo = QDir(carpetaPng).filePath(QFileInfo(pdf).completeBaseName());
    QProcess proceso;
    proceso.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(ppp), QStringLiteral("-png"), pdf, prefijo});
    proceso.waitForFinished(120000);
    // pdftoppm numbers the pages "-1" or "-01" by the page count.
    const QRegularExpression pagina(QStringLiteral("-(\\d+)\\.png$"));
    QStringList paginas;
    const QString base = QFileInfo(prefijo).fileName();
    // Any PNGs already in the folder with the same prefix are listed as well.
    for (const QString &f : QDir(carpetaPng).entryList({base + QStringLiteral("-*.png")}, QDir::Files))
        paginas << QDir(carpetaPng).filePath(f);
    // Sorts by page number, so "-10" comes after "-9" whether or not the numbers are zero-padded.
    std::sort(paginas.begin(), paginas.end(), [&pagina](const QString &a, const QString &b) {
        return pagina.match(a).captured(1).toInt() < pagina.match(b).captured(1).toInt();
    });
    return paginas;
}
