#include "SistemaConFallos.h"

#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>

extern "C" int fsync(int fd);
extern "C" int link(const char *desde, const char *hasta);

namespace {

int g_desde = 0;
int g_error = 0;
int g_veces = 0;
int g_sincronizaciones = 0;
bool g_sinEnlaces = false;

template <typename Funcion>
Funcion real(const char *nombre)
{
    return reinterpret_cast<Funcion>(::dlsym(RTLD_NEXT, nombre));
}

} // namespace

void SistemaConFallos::rechazarSincronizacion(int desde, int error, int veces)
{
    g_desde = desde;
    g_error = error;
    g_veces = veces;
    g_sincronizaciones = 0;
}

void SistemaConFallos::sinEnlaces()
{
    g_sinEnlaces = true;
}

void SistemaConFallos::restablecer()
{
    g_error = 0;
    g_sinEnlaces = false;
}

extern "C" int fsync(int fd)
{
    static const auto siguiente = real<int (*)(int)>("fsync");
    struct stat st;
    if (g_error != 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        const int n = ++g_sincronizaciones;
        if (n >= g_desde && (g_veces == 0 || n < g_desde + g_veces)) {
            errno = g_error;
            return -1;
        }
    }
    return siguiente(fd);
}

extern "C" int link(const char *desde, const char *hasta)
{
    static const auto siguiente = real<int (*)(const char *, const char *)>("link");
    if (g_sinEnlaces) {
        errno = EPERM;
        return -1;
    }
    return siguiente(desde, hasta);
}
