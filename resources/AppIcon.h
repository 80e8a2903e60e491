// The program's icon: a small spectrum display with a peaked trace, drawn
// by code at any size so the desktop gets crisp pictures at each icon size.
#pragma once

#include <QImage>

namespace tq {

// A square ARGB picture, `size` pixels wide, with a transparent corner.
QImage AppIcon(int size);

// The sizes the desktop's icon theme holds for the program.
inline constexpr int APP_ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace tq
