#pragma once

// The refusals a healthy disk never gives on demand: a folder sync refused,
// a write, a file sync, a truncation or a removal refused, hard links
// missing. The C library's functions are replaced in the test programs that
// link this file; every call passes through to the real one until a test
// asks for a refusal.
namespace SistemaConFallos {

enum class Operacion { SincronizarCarpeta, SincronizarFichero, Escribir, Truncar, Borrar, Cuantas };

// From the `desde`-th call of `operacion` counted from now (1 = the next
// one), `veces` calls in a row fail with `error`; 0 times means every one
// after. Arming one disarms the others.
void rechazar(Operacion operacion, int desde, int error, int veces = 1);
// A second refusal armed beside the first, counted on its own.
void rechazarAdemas(Operacion operacion, int desde, int error, int veces = 1);
void rechazarSincronizacion(int desde, int error, int veces = 0);
// Hard links fail as on a file system that has none.
void sinEnlaces();
// The process is killed outright (SIGKILL: no clean-up of any kind) at the
// instant it is about to remove a file named `nombre`, in whatever folder:
// a crash at a chosen step of a write. Empty disarms it.
void matarAlBorrar(const char *nombre);
// Everything passes through again.
void restablecer();

// Calls of each operation since the last contar(), refused ones included.
void contar();
int cuantas(Operacion operacion);
const char *nombre(Operacion operacion);

} // namespace SistemaConFallos
