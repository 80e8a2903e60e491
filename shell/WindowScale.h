// The window's scale on a desktop: chosen from the screen so that the
// window takes a comfortable share of its height, changed in steps with
// Ctrl+Plus and Ctrl+Minus. Sizes are in the screen's logical pixels.
#pragma once

#include <QSize>

namespace tq {

// The window at scale 1: the command bar, the view and the status strip.
inline constexpr QSize WINDOW_SIZE_AT_SCALE_1{240, 310};
constexpr double SCALE_STEP = 0.5;
// The share of the screen's available height the chosen scale keeps within.
constexpr double SCALE_HEIGHT_SHARE = 0.6;

// The largest step at which the window keeps within the share of the
// height and the whole screen; at least 1.
double ChooseWindowScale(QSize available, QSize window = WINDOW_SIZE_AT_SCALE_1);

// The largest step at which the whole window fits on the screen; at least 1.
double LargestWindowScale(QSize available, QSize window = WINDOW_SIZE_AT_SCALE_1);

// One step up (+1) or down (-1) from `current`, never below 1 nor past the
// largest scale at which the window fits on the screen at all; `current`
// when there is no such step.
double StepWindowScale(double current, int direction, QSize available,
                       QSize window = WINDOW_SIZE_AT_SCALE_1);

}  // namespace tq
