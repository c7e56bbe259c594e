#pragma once

class QApplication;
class QString;
class frmHoja1;

// The life of the process, from launch to the sheet ready for typing.
class Arranque
{
public:
    // Returns the process exit code.
    static int ejecutar(QApplication &aplicacion);
    // The record text that Copy puts on the clipboard under the command line "d".
    static QString textoDiagnostico(frmHoja1 &hoja);
};
