#pragma once

class QWidget;

// For measuring start-up from outside the process: when the environment
// names it, the process writes a mark on its standard output as soon as the
// window is on screen with nothing left to do, followed by the microseconds
// of CPU its window's thread has spent, and ends. Shared by the
// program and the bare window it is measured against, so that both are
// timed to the same moment. Undocumented: it serves the benchmarks only.
class MarcaArranque
{
public:
    static constexpr const char *kVariable = "ZEDIDI738_MARCA_ARRANQUE";
    static constexpr const char *kMarca = "ARRANQUE-LISTO";

    static bool pedida();
    // Call right after showing the window, before the event loop runs.
    static void alQuedarEnReposo(QWidget &ventana);
};
