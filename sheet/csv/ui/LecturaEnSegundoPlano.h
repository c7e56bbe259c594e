#pragma once

#include "sheet/csv/LecturaCsv.h"

#include <QString>

class QWidget;

// Reads a CSV file off the window's thread: the window keeps answering,
// a progress bar with "Cancelar" shows when the reading takes a while, and
// cancelling stops the reading at the next piece of the file.
class LecturaEnSegundoPlano
{
public:
    // Comes back when the reading ends; LecturaCsv::cancelada when the user stopped it.
    static LecturaCsv leer(const QString &ruta, QWidget *ventana);
};
