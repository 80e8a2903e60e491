// Qt takes its scale factor only as it starts: a new scale means ending the
// program in order and starting it again in place (same process, same
// arguments) with QT_SCALE_FACTOR set. TARNQUILL_SCALE_CHOSEN marks a factor
// the program set itself, so the next start keeps it instead of choosing
// again, and Ctrl+0 may drop it.
#pragma once

#include <QSize>
#include <optional>

namespace tq {

class CDesktopSettings;

// A scale the running program was asked to change to.
struct CScaleChange {
    std::optional<double> Scale;  // empty: the scale chosen from the screen
};

// Where this start's scale comes from.
enum class EScaleSource {
    Given,       // --scale or the user's QT_SCALE_FACTOR: taken as it is
    Remembered,  // the last Ctrl+Plus/Minus choice, or the program's own restart
    Screen,      // nothing given: to be chosen from the screen
};

// Sets QT_SCALE_FACTOR for this start from --scale, else the user's
// QT_SCALE_FACTOR, else the remembered choice.
EScaleSource PrepareWindowScale(std::optional<double> commandLineScale,
                                const CDesktopSettings& settings);

// The scale to start again at before anything is shown: the one chosen for
// the screen, or a remembered one made smaller for a screen it does not fit
// (another screen, or a lower resolution since); empty to go on as it is.
// `available`: the screen's free area at the running scale.
std::optional<double> ScaleToStartAgainAt(EScaleSource source, double running, QSize available);

// The factor this start runs at (QT_SCALE_FACTOR, else 1).
double RunningScale();

// Starts the program again in place at `scale`, or with the scale chosen
// from the screen when empty; --scale is left out of the arguments. Returns
// only when the program could not be started again.
void RestartAtScale(char** argv, std::optional<double> scale);

}  // namespace tq
