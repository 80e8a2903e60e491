// The regions of the 240 x 268 main view.
#pragma once

#include "resources/ScreenRect.h"

namespace tq {

constexpr int VIEW_WIDTH = 240;
constexpr int VIEW_HEIGHT = 268;

constexpr CScreenRect CONTROL_PANEL_RECT = {0, 0, 240, 70};
constexpr CScreenRect LEVEL_AXIS_RECT = {0, 70, 26, 200};
// The part of the axis strip the axis paints on every pass: its last rows
// belong to the status line, which is redrawn only on request and would
// otherwise lose the top of its first letters.
constexpr CScreenRect LEVEL_AXIS_PAINTED = {0, 70, 26, 197};
constexpr CScreenRect PLOT_IMAGE_RECT = {27, 71, 232, 196};
// The columns and rows the level and bin mappings address.
constexpr CScreenRect PLOT_DATA_RECT = {29, 73, 229, 194};
// The status line's last two rows lie under the menu strip, drawn after it.
constexpr CScreenRect STATUS_LINE_RECT = {0, 197, 240, 210};

}  // namespace tq
