#pragma once

#include <QIcon>

// The three small pictures of the error list, drawn here rather than shipped
// as files: 1 no errors, 2 error, 3 warning.
class IconosErrores
{
public:
    static constexpr int kSinErrores = 1;
    static constexpr int kError = 2;
    static constexpr int kAviso = 3;

    // An empty icon for any other number.
    static QIcon icono(int imagen);
};
