#pragma once

class QApplication;

// The life of the process, from launch to the sheet ready for typing.
class Arranque
{
public:
    // Returns the process exit code.
    static int ejecutar(QApplication &aplicacion);
};
