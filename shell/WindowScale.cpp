#include "shell/WindowScale.h"

#include <algorithm>
#include <cmath>

#include "shell/CommandLine.h"

namespace tq {

namespace {

// The largest whole number of steps at which the window's size times the
// scale stays within `width` x `height`.
double LargestFitting(double width, double height, QSize window) {
    if (window.width() <= 0 || window.height() <= 0) return SCALE_LEAST;
    const double fit = std::min(width / window.width(), height / window.height());
    const double stepped = std::floor(fit / SCALE_STEP + 1e-9) * SCALE_STEP;
    return std::clamp(stepped, SCALE_LEAST, SCALE_MOST);
}

}  // namespace

double ChooseWindowScale(QSize available, QSize window) {
    return LargestFitting(available.width(), SCALE_HEIGHT_SHARE * available.height(), window);
}

double LargestWindowScale(QSize available, QSize window) {
    return LargestFitting(available.width(), available.height(), window);
}

double StepWindowScale(double current, int direction, QSize available, QSize window) {
    const double most = LargestWindowScale(available, window);
    // Scales off the grid (from QT_SCALE_FACTOR) go to the grid's next step.
    const double steps = current / SCALE_STEP;
    const double next = direction > 0 ? (std::floor(steps + 1e-9) + 1) * SCALE_STEP
                                      : (std::ceil(steps - 1e-9) - 1) * SCALE_STEP;
    if (next < SCALE_LEAST || (direction > 0 && next > most)) return current;
    return next;
}

}  // namespace tq
