#pragma once

#include <QString>

class PresentadorFuzz;

// What every target sets up once, in LLVMFuzzerInitialize: the Spanish
// settings the program runs under, a quiet Qt log, the application object
// (with windows on the offscreen platform when the target needs them) and
// the message presenter that answers by itself.
namespace ArranqueFuzz {

enum class Aplicacion { Nucleo, Ventanas };

// Returns the presenter, for the targets that script the answers.
PresentadorFuzz &iniciar(Aplicacion aplicacion);

// A broken promise of the code under test: reported and ended like a crash,
// so libFuzzer keeps the input.
[[noreturn]] void incumplido(const char *promesa, const QString &detalle = {});

} // namespace ArranqueFuzz

#define FUZZ_COMPROBAR(condicion, detalle)                                                                        \
    do {                                                                                                           \
        if (!(condicion))                                                                                          \
            ArranqueFuzz::incumplido(#condicion, (detalle));                                                       \
    } while (false)
