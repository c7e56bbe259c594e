#pragma once

#include <QRect>

#include <cmath>

// The form is drawn in twips; the screen shows 15 twips per pixel at 96 dpi.
namespace Twips {

inline constexpr double kPorPixel = 15.0;

inline int px(double twips)
{
    return int(std::lround(twips / kPorPixel));
}

inline QRect rect(double x, double y, double ancho, double alto)
{
    return QRect(px(x), px(y), px(ancho), px(alto));
}

inline int twips(int pixels)
{
    return int(std::lround(pixels * kPorPixel));
}

} // namespace Twips
