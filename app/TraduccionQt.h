#pragma once

// Qt's own texts in Spanish: the fields' context menus, the standard
// buttons, the file dialogs and the print preview. Installed once, before
// the first window, for the life of the program.
class TraduccionQt
{
public:
    // False when the translation is not where Qt keeps its translations;
    // the program goes on with Qt's texts as they come.
    static bool instalar();
};
