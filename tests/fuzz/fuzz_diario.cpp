// The playback of a save's journal. Parts: Declaraciones.txt,
// IdDeclaracionesExentas.txt, the journal, then a script whose first byte
// says whether the journal's files are given the identity of the files
// written here (so that the fuzzer gets past that check to the bytes).
//
// Its promises are checked: a journal that is not played leaves both files
// byte for byte as they were; one that is played leaves each file it names
// exactly as long as the journal says it was, never longer than it is now,
// and every byte outside the stretches it restores as it was.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/CarpetaFuzz.h"
#include "apoyo/EntradaFuzz.h"
#include "apoyo/Guion.h"

#include "store/AlmacenDeclaraciones.h"
#include "store/DiarioEnSitio.h"
#include "store/EscrituraEnSitio.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <sys/stat.h>

namespace {

CarpetaFuzz *g_carpeta = nullptr;

const QStringList kFicheros{AlmacenDeclaraciones::kDeclaraciones, AlmacenDeclaraciones::kEntregas};

// Whether every byte of `despues` outside the journal's stretches is the
// byte `antes` had there.
bool restoIgual(const QByteArray &antes, const QByteArray &despues, const DiarioEnSitio::Fichero &f)
{
    QByteArray tapado(despues.size(), '\0');
    for (const auto &t : f.anteriores) {
        for (qsizetype i = 0; i < t.bytes.size() && t.desde + i < tapado.size(); ++i)
            tapado[t.desde + i] = '\1';
    }
    for (qsizetype p = 0; p < despues.size(); ++p) {
        if (tapado[p] == '\0' && (p >= antes.size() || antes[p] != despues[p]))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Nucleo);
    g_carpeta = new CarpetaFuzz;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const EntradaFuzz entrada(datos, tamano);
    g_carpeta->vaciar();
    for (int i = 0; i < 2; ++i)
        g_carpeta->escribirSiHay(kFicheros[i], entrada.tiene(i), entrada.parte(i));
    Guion guion(entrada.parte(3));
    QByteArray diario = entrada.parte(2);
    DiarioEnSitio::Lectura lectura = DiarioEnSitio::leer(diario);
    if (lectura.estado == DiarioEnSitio::Estado::Valido && guion.si()) {
        for (DiarioEnSitio::Fichero &f : lectura.ficheros) {
            struct stat st;
            if (::stat(QFile::encodeName(g_carpeta->datos() + f.nombre).constData(), &st) == 0) {
                f.dispositivo = quint64(st.st_dev);
                f.inodo = quint64(st.st_ino);
            }
        }
        diario = DiarioEnSitio::componer(lectura.ficheros);
    }
    g_carpeta->escribir(AlmacenDeclaraciones::kDiario, diario);
    const QByteArray antes[2] = {g_carpeta->leer(kFicheros[0]), g_carpeta->leer(kFicheros[1])};

    const AlmacenDeclaraciones almacen(g_carpeta->datos());
    const EscrituraEnSitio escritura(almacen.ruta(AlmacenDeclaraciones::kDiario),
                                     {almacen.ruta(kFicheros[0]), almacen.ruta(kFicheros[1])});
    const EscrituraEnSitio::Recuperacion r = escritura.recuperar();
    const QByteArray despues[2] = {g_carpeta->leer(kFicheros[0]), g_carpeta->leer(kFicheros[1])};

    if (r.desenlace != EscrituraEnSitio::Desenlace::Deshecho) {
        for (int i = 0; i < 2; ++i)
            FUZZ_COMPROBAR(despues[i] == antes[i], QStringLiteral("%1 cambió sin aplicar el diario").arg(kFicheros[i]));
        const bool queda = QFile::exists(almacen.ruta(AlmacenDeclaraciones::kDiario));
        FUZZ_COMPROBAR(queda == (r.desenlace != EscrituraEnSitio::Desenlace::Nada),
                       QStringLiteral("diario que se queda o se va sin motivo"));
        return 0;
    }
    FUZZ_COMPROBAR(r.error == 0, QStringLiteral("aplicado con error %1").arg(r.error));
    for (const DiarioEnSitio::Fichero &f : DiarioEnSitio::leer(diario).ficheros) {
        const int i = int(kFicheros.indexOf(f.nombre));
        FUZZ_COMPROBAR(i >= 0, QStringLiteral("aplicado a %1").arg(f.nombre));
        FUZZ_COMPROBAR(despues[i].size() == f.longitudAnterior && despues[i].size() <= antes[i].size(),
                       QStringLiteral("%1: %2 bytes antes, %3 después, %4 según el diario")
                           .arg(f.nombre)
                           .arg(antes[i].size())
                           .arg(despues[i].size())
                           .arg(f.longitudAnterior));
        FUZZ_COMPROBAR(restoIgual(antes[i], despues[i], f),
                       QStringLiteral("%1: cambió fuera de lo que el diario repone").arg(f.nombre));
    }
    return 0;
}
