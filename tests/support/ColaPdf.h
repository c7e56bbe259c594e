#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A PDF printer queue of the test machine, as a test that prints to it sees
// it. scripts/impresoras creates the queues (Zedidi_PDF at 300 dpi,
// Zedidi_PDF_150 at 150 dpi) and starts the print system; a test that finds
// them missing should fail with problema(), which says so.
//
//     ColaPdf cola(QStringLiteral("Zedidi_PDF"));     // before printing
//     QVERIFY2(cola.problema().isEmpty(), qPrintable(cola.problema()));
//     ... print one page per job to "Zedidi_PDF" ...
//     const QList<ColaPdf::Trabajo> trabajos = cola.esperar(5);
//     QCOMPARE(trabajos.size(), 5);                    // in job order
//     QVERIFY(ColaPdf::texto(trabajos[0].pdf).contains(...));
//
// Traps, measured on the machine:
// - The PDF's file name is the job title cut to 64 bytes (an accented letter
//   takes several, written as "_303_263"), then "-job_<number>.pdf". Titles
//   that differ only after that cut share a name: tell pages apart by job
//   number, and take the title from the print system (Trabajo::titulo). The
//   PDF's own Title is no better: its UTF-8 bytes read as Latin-1, wrapped
//   in parentheses.
// - Every page the print driver prints is a job of its own; a job counts as
//   arrived once the print system reports it completed, which it does only
//   after the PDF is written.
// - Any program may print to the queue; tests of this build and of others
//   on the same machine do. The object holds the queue for itself from its
//   construction to its destruction (a lock the other tests respect), so
//   create it before printing and let it go once the PDFs are read.
// - Qt's text becomes unreadable Type 3 glyphs unless the queue renders with
//   pdftocairo; problema() checks that the queue does.
// - QPrinter reports 1200 dpi on any of these queues whatever its setting;
//   the resolution is read through the CUPS API.
class ColaPdf
{
public:
    struct Trabajo
    {
        int numero = 0;
        QString titulo;
        QString pdf;
    };

    explicit ColaPdf(const QString &cola);
    ~ColaPdf();
    ColaPdf(const ColaPdf &) = delete;
    ColaPdf &operator=(const ColaPdf &) = delete;

    // Empty when the queue is ready to print to; otherwise what is wrong
    // and what to do about it.
    QString problema() const { return m_problema; }
    // The same, for a test that only needs the queue to exist.
    static QString diagnosticar(const QString &cola);
    // Where the queue writes this user's PDFs.
    QString carpeta() const { return m_carpeta; }

    // Waits (at most segundos) until cuantos jobs sent to the queue since
    // construction, or since the last wait, have finished; answers every job
    // that finished in that time, in job order, so a test sees an extra job
    // too. A job that ended without a PDF stops the wait; error() says which.
    QList<Trabajo> esperar(int cuantos, int segundos = 120);
    QString error() const { return m_error; }

    // The PDFs the waits answered are deleted with the object, unless kept.
    void conservarPdf(bool conservar) { m_conservar = conservar; }

    // The text of a PDF, laid out as on the page (pdftotext -layout).
    static QString texto(const QString &pdf);
    // Renders every page to PNG in carpetaPng (pdftoppm); the files in page order.
    static QStringList paginasPng(const QString &pdf, const QString &carpetaPng, int ppp = 300);

private:
    QString m_cola;
    QString m_carpeta;
    QString m_problema;
    QString m_error;
    int m_ultimoTrabajo = 0;
    int m_cerrojo = -1;
    bool m_conservar = false;
    QStringList m_entregados;
};
