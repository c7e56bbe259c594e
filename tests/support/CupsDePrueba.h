#pragma once

#include <QByteArray>

// The print system as one test process sees it. The process gets a private
// HOME, so the user options CUPS reads (~/.cups/lpoptions: the default
// printer, each printer's options) are the test's to write and the machine's
// user is never touched; LPDEST and PRINTER are cleared, so only those
// options decide the default. Use ZEDIDI_MAIN_CUPS instead of QTEST_MAIN:
// CUPS reads HOME once, at the process's first call.
namespace CupsDePrueba {

void preparar();
// Replaces the private lpoptions, e.g. "Default Zedidi_PDF_150\n" (what
// "lpoptions -d" writes) or "Dest Zedidi_PDF print-quality=3\n". CUPS reads
// the file again on every call.
void opciones(const QByteArray &lineas);

// While it lives the process talks to a print system that does not exist:
// no printer at all.
class SinServidor
{
public:
    SinServidor();
    ~SinServidor();
    SinServidor(const SinServidor &) = delete;
    SinServidor &operator=(const SinServidor &) = delete;

private:
    QByteArray m_previo;
};

} // namespace CupsDePrueba

#define ZEDIDI_MAIN_CUPS(Prueba)                                                                                      \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        CupsDePrueba::preparar();                                                                                      \
        QApplication aplicacion(argc, argv);                                                                           \
        Prueba prueba;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&prueba, argc, argv);                                                                      \
    }
