// The spectrum plot's pens: solid lines one device pixel wide that leave out
// their end point, in these colours.
#pragma once

#include <QColor>
#include <array>

namespace tq {

enum EPlotPen {
    PEN_TRACE1,
    PEN_TRACE1_FRESH,
    PEN_TRACE2,
    PEN_TRACE2_FRESH,
    PEN_TRACE3,
    PEN_TRACE3_FRESH,
    PEN_YELLOW,  // 2.4 GHz channel outlines
    PEN_RED,     // first 5 GHz band outline
    PEN_GREEN,   // second 5 GHz band outline
    PEN_BLUE,    // third 5 GHz band outline
    PLOT_PENS
};

constexpr std::array<QRgb, PLOT_PENS> PLOT_PEN_COLOURS = {
    qRgb(0, 192, 128), qRgb(0, 255, 128), qRgb(192, 0, 0), qRgb(255, 0, 0), qRgb(128, 128, 0),
    qRgb(192, 192, 0), qRgb(255, 255, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
};

// Trace k = 1 to 3.
constexpr EPlotPen TracePen(int trace) { return static_cast<EPlotPen>(2 * (trace - 1)); }
constexpr EPlotPen FreshTracePen(int trace) { return static_cast<EPlotPen>(2 * (trace - 1) + 1); }

}  // namespace tq
