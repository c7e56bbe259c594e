/*
 * Replaces fsync, link, pwrite, pwrite64, ftruncate, ftruncate64 and unlink in the test programs
 * that link it, so a test can make chosen calls fail. On its first call, each replacement finds
 * the next definition of its name with dlsym(RTLD_NEXT) and from then on forwards to it. The
 * public functions arm up to two refusals, turn hard links off, or name a file whose removal kills
 * the process. rechazada counts every call per operation and, from the armed refusals, decides
 * whether this call fails with errno set. All of this state lives in process-wide globals that
 * stay armed until a test resets them.
 */
#include "SistemaConFallos.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

extern "C" int fsync(int fd);
extern "C" int link(const char *desde, const char *hasta);
extern "C" ssize_t pwrite(int fd, const void *datos, size_t n, off_t desde);
extern "C" ssize_t pwrite64(int fd, const void *datos, size_t n, off64_t desde);
extern "C" int ftruncate(int fd, off_t longitud);
extern "C" int ftruncate64(int fd, off64_t longitud);
extern "C" int unlink(const char *ruta);

namespace {

using SistemaConFallos::Operacion;

// Cuantas is the last enumerator, so its value is the number of real operations and sizes the
// count array.
constexpr int kOperaciones = int(Operacion::Cuantas);

struct Rechazo
{
    Operacion operacion = Operacion::SincronizarCarpeta;
    // The call, counted from 1 after arming, at which refusals start.
    int desde = 0;
    int error = 0; // 0: not armed
    // How many calls in a row fail; 0 means every call from desde on.
    int veces = 0;
    int vistas = 0; // calls of the armed operation since it was armed
};

// Slot 0 is set by rechazar and slot 1 by rechazarAdemas, and each counts only calls of its own
// operation.
Rechazo g_rechazos[2];
int g_cuentas[kOperaciones] = {};
bool g_sinEnlaces = false;
// Bare file name whose removal kills the process; empty means disarmed.
std::string g_matarAlBorrar;

template <typename Funcion>
Funcion real(const char *nombre)
{
    // RTLD_NEXT skips this object's own definition and finds the next one in search order, so the
    // wrapper can call through instead of recursing.
    return reinterpret_cast<Funcion>(::dlsym(RTLD_NEXT, nombre));
}

// Counts the call; true when it must be refused (errno is then set).
bool rechazada(Operacion op)
{
    ++g_cuentas[int(op)];
    for (Rechazo &r : g_rechazos) {
        if (r.error == 0 || op != r.operacion)
            continue;
        const int n = ++r.vistas;
        // With desde = 3 and veces = 2, calls 3 and 4 fail and calls from 5 on pass. With veces =
        // 0, call 3 and every later one fail. A call that slot 0 refuses returns before slot 1
        // counts it.
        if (n >= r.desde && (r.veces == 0 || n < r.desde + r.veces)) {
            errno = r.error;
            return true;
        }
    }
    return false;
}

} // namespace

void SistemaConFallos::rechazar(Operacion operacion, int desde, int error, int veces)
{
    // Resetting vistas to 0 makes desde count from the next call. Slot 1 is cleared so that a
    // refusal left over from before cannot fire.
    g_rechazos[0] = Rechazo{operacion, desde, error, veces, 0};
    g_rechazos[1] = Rechazo{};
}

void SistemaConFallos::rechazarAdemas(Operacion operacion, int desde, int error, int veces)
{
    g_rechazos[1] = Rechazo{operacion, desde, error, veces, 0};
}

void SistemaConFallos::rechazarSincronizacion(int desde, int error, int veces)
{
    rechazar(Operacion::SincronizarCarpeta, desde, error, veces);
}

void SistemaConFallos::sinEnlaces()
{
    g_sinEnlaces = true;
}

void SistemaConFallos::matarAlBorrar(const char *nombre)
{
    g_matarAlBorrar = nombre;
}

void SistemaConFallos::restablecer()
{
    // Neither the kill-on-remove name nor the counts are cleared here; matarAlBorrar("") and
    // contar reset those.
    g_rechazos[0] = Rechazo{};
    g_rechazos[1] = Rechazo{};
    g_sinEnlaces = false;
}

void SistemaConFallos::contar()
{
    for (int &c : g_cuentas)
        c = 0;
}

int SistemaConFallos::cuantas(Operacion operacion)
{
    return g_cuentas[int(operacion)];
}

const char *SistemaConFallos::nombre(Operacion operacion)
{
    static const char *const nombres[] = {"sincronizar carpeta", "sincronizar fichero", "escribir", "truncar",
                                          "borrar"};
    // The array is indexed by the enum value, so its names must stay in the order of Operacion.
    return nombres[int(operacion)];
}

extern "C" int fsync(int fd)
{
    static const auto siguiente = real<int (*)(int)>("fsync");
    struct stat st;
    // fstat tells a folder from a file, so folder syncs and file syncs are counted and refused
    // apart. If fstat fails, the call counts as a file sync.
    const bool carpeta = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    if (rechazada(carpeta ? Operacion::SincronizarCarpeta : Operacion::SincronizarFichero))
        return -1;
    return siguiente(fd);
}

extern "C" int link(const char *desde, const char *hasta)
{
    static const auto siguiente = real<int (*)(const char *, const char *)>("link");
    // Hard links are refused before anything is counted, so link never appears in the counts.
    if (g_sinEnlaces) {
        errno = EPERM;
        return -1;
    }
    return siguiente(desde, hasta);
}

extern "C" ssize_t pwrite(int fd, const void *datos, size_t n, off_t desde)
{
    static const auto siguiente = real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    if (rechazada(Operacion::Escribir))
        return -1;
    return siguiente(fd, datos, n, desde);
}

// The plain and the 64-bit variants share one operation, so a refusal fires whichever of them the
// caller's build uses.
extern "C" ssize_t pwrite64(int fd, const void *datos, size_t n, off64_t desde)
{
    static const auto siguiente = real<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    if (rechazada(Operacion::Escribir))
        return -1;
    return siguiente(fd, datos, n, desde);
}

extern "C" int ftruncate(int fd, off_t longitud)
{
    static const auto siguiente = real<int (*)(int, off_t)>("ftruncate");
    if (rechazada(Operacion::Truncar))
        return -1;
    return siguiente(fd, longitud);
}

extern "C" int ftruncate64(int fd, off64_t longitud)
{
    static const auto siguiente = real<int (*)(int, off64_t)>("ftruncate64");
    if (rechazada(Operacion::Truncar))
        return -1;
    return siguiente(fd, longitud);
}

extern "C" int unlink(const char *ruta)
{
    static const auto siguiente = real<int (*)(const char *)>("unlink");
    // Only the part after the last slash is compared, so the name matches in any folder. SIGKILL
    // ends the process before the real unlink runs, so the file stays in place.
    if (!g_matarAlBorrar.empty()) {
        const char *barra = std::strrchr(ruta, '/');
        if (g_matarAlBorrar == (barra ? barra + 1 : ruta))
            ::kill(::getpid(), SIGKILL);
    }
    // The kill check runs first, so an armed kill happens even when this removal would also have
    // been refused.
    if (rechazada(Operacion::Borrar))
        return -1;
    return siguiente(ruta);
}
