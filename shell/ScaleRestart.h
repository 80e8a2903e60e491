// Qt takes its scale factor only as it starts: a new scale means ending the
// program in order and starting it again in place (same process, same
// arguments) with QT_SCALE_FACTOR set. TARNQUILL_SCALE_CHOSEN marks a factor
// the program set itself, so the next start keeps it instead of choosing
// again, and Ctrl+0 may drop it.
#pragma once

#include <optional>

namespace tq {

class CDesktopSettings;

// A scale the running program was asked to change to.
struct CScaleChange {
    std::optional<double> Scale;  // empty: the scale chosen from the screen
};

// Sets QT_SCALE_FACTOR for this start from --scale, else the user's
// QT_SCALE_FACTOR, else the remembered choice. True when none of these is
// there and the scale is to be chosen from the screen.
bool PrepareWindowScale(std::optional<double> commandLineScale, const CDesktopSettings& settings);

// The factor this start runs at (QT_SCALE_FACTOR, else 1).
double RunningScale();

// Starts the program again in place at `scale`, or with the scale chosen
// from the screen when empty; --scale is left out of the arguments. Returns
// only when the program could not be started again.
void RestartAtScale(char** argv, std::optional<double> scale);

}  // namespace tq
