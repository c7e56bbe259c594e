#include "RegistroFallos.h"

#include <QFile>

#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Everything the handler needs is ready before any crash: it may not
// allocate, lock or call into Qt.
char g_ruta[4096];
char g_version[32];
// A stack of its own, so that a stack overflow can still be reported.
alignas(16) char g_pila[64 * 1024];

constexpr int kSenales[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

const char *nombreSenal(int senal)
{
    switch (senal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    }
    return "?";
}

// A small buffer written to without allocating.
struct Linea
{
    char texto[256];
    size_t largo = 0;

    void poner(const char *s)
    {
        while (*s && largo < sizeof texto)
            texto[largo++] = *s++;
    }
    void numero(long long valor, int cifras = 1)
    {
        char d[24];
        int n = 0;
        const bool negativo = valor < 0;
        unsigned long long v = negativo ? 0ULL - static_cast<unsigned long long>(valor)
                                        : static_cast<unsigned long long>(valor);
        do {
            d[n++] = char('0' + v % 10);
            v /= 10;
        } while (v && n < 24);
        while (n < cifras && n < 24)
            d[n++] = '0';
        if (negativo && largo < sizeof texto)
            texto[largo++] = '-';
        while (n > 0 && largo < sizeof texto)
            texto[largo++] = d[--n];
    }
};

// The UTC date of a time: gmtime is not async-signal-safe, this is.
void fechaUtc(Linea &l, time_t ahora)
{
    const long long dias = ahora / 86400;
    const long long segundos = ahora % 86400;
    // Days since 1970-01-01 to a civil date.
    long long z = dias + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long dia = doy - (153 * mp + 2) / 5 + 1;
    const long long mes = mp < 10 ? mp + 3 : mp - 9;
    const long long anyo = yoe + era * 400 + (mes <= 2 ? 1 : 0);
    l.numero(anyo, 4);
    l.poner("-");
    l.numero(mes, 2);
    l.poner("-");
    l.numero(dia, 2);
    l.poner(" a las ");
    l.numero(segundos / 3600, 2);
    l.poner(":");
    l.numero(segundos % 3600 / 60, 2);
    l.poner(":");
    l.numero(segundos % 60, 2);
    l.poner(" UTC");
}

void escribirTodo(int fd, const char *datos, size_t largo)
{
    while (largo > 0) {
        const ssize_t escrito = ::write(fd, datos, largo);
        if (escrito <= 0)
            return;
        datos += escrito;
        largo -= size_t(escrito);
    }
}

void alFallar(int senal, siginfo_t *, void *)
{
    const int fd = ::open(g_ruta, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        Linea l;
        l.poner("Zedidi 738 ");
        l.poner(g_version);
        l.poner(" se cerró por la señal ");
        l.numero(senal);
        l.poner(" (");
        l.poner(nombreSenal(senal));
        l.poner(") el ");
        fechaUtc(l, ::time(nullptr));
        l.poner(".\nPila:\n");
        escribirTodo(fd, l.texto, l.largo);
        void *marcos[64];
        const int n = ::backtrace(marcos, 64);
        ::backtrace_symbols_fd(marcos, n, fd);
        escribirTodo(fd, "\n", 1);
        ::close(fd);
    }
    // The handler was installed to run once: the signal now does what it
    // would have done without us.
    ::raise(senal);
}

void copiar(char *destino, size_t tamano, const QByteArray &origen)
{
    const size_t n = std::min(tamano - 1, size_t(origen.size()));
    std::memcpy(destino, origen.constData(), n);
    destino[n] = '\0';
}

} // namespace

void RegistroFallos::instalar(const QString &ruta, const QString &version)
{
    copiar(g_ruta, sizeof g_ruta, QFile::encodeName(ruta));
    copiar(g_version, sizeof g_version, version.toUtf8());
    // backtrace() loads its unwinder on first use, which must not happen inside the handler.
    void *marco[1];
    ::backtrace(marco, 1);

    stack_t pila{};
    pila.ss_sp = g_pila;
    pila.ss_size = sizeof g_pila;
    ::sigaltstack(&pila, nullptr);

    struct sigaction accion{};
    accion.sa_sigaction = &alFallar;
    accion.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&accion.sa_mask);
    for (int senal : kSenales)
        ::sigaction(senal, &accion, nullptr);
}
