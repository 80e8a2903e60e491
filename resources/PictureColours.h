// Colours the start picture and the connection-failure picture share, so the
// start view looks the same whichever of the two it shows.
#pragma once

#include "resources/LayoutTypes.h"

namespace tq {

inline constexpr CRgb PICTURE_BACKGROUND{0, 0, 72};
inline constexpr CRgb PICTURE_TEXT_INK{255, 255, 255};
inline constexpr CRgb PICTURE_NOTE_INK{200, 200, 200};

}  // namespace tq
