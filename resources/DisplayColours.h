// Colours shared by the plot artwork and the paint pass that draws over it.
#pragma once

#include <QColor>

namespace tq {

inline constexpr QRgb PLOT_FILL = qRgb(0, 64, 64);
inline constexpr QRgb EMPTY_SLOT = qRgb(128, 64, 0);

}  // namespace tq
