#pragma once

// The refusals a healthy disk never gives on demand: a folder sync refused,
// hard links missing. The C library's fsync and link are replaced in the test
// programs that link this file; every call passes through to the real one
// until a test asks for a refusal.
namespace SistemaConFallos {

// From the `desde`-th folder sync counted from now (1 = the next one),
// `veces` syncs in a row fail with `error`; 0 times means every one after.
void rechazarSincronizacion(int desde, int error, int veces = 0);
// Hard links fail as on a file system that has none.
void sinEnlaces();
// Everything passes through again.
void restablecer();

} // namespace SistemaConFallos
