/*
 * Passes the window scale from one start to the next through two environment variables, which
 * survive the exec. PrepareWindowScale has to run before Qt reads its scale factor;
 * ScaleToStartAgainAt then checks the result against the screen, and RestartAtScale carries out a
 * change.
 */
#include "shell/ScaleRestart.h"

#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "shell/DesktopSettings.h"
#include "shell/WindowScale.h"

namespace tq {

namespace {

constexpr const char* SCALE_VARIABLE = "QT_SCALE_FACTOR";
constexpr const char* CHOSEN_VARIABLE = "TARNQUILL_SCALE_CHOSEN";

void SetChosenScale(double scale) {
    qputenv(SCALE_VARIABLE, QByteArray::number(scale));
    qputenv(CHOSEN_VARIABLE, "1");
}

}  // namespace

EScaleSource PrepareWindowScale(std::optional<double> commandLineScale,
                                const CDesktopSettings& settings) {
    if (commandLineScale) {
        SetChosenScale(*commandLineScale);
        return EScaleSource::Given;
    }
    if (qEnvironmentVariableIsSet(SCALE_VARIABLE)) {
        // Both variables set means the factor came from SetChosenScale, so it may still be reduced
        // to fit the screen; a factor alone is the user's and stays.
        return qEnvironmentVariableIsSet(CHOSEN_VARIABLE) ? EScaleSource::Remembered
                                                          : EScaleSource::Given;
    }
    qunsetenv(CHOSEN_VARIABLE);
    if (const std::optional<double> remembered = settings.WindowScale()) {
        SetChosenScale(*remembered);
        return EScaleSource::Remembered;
    }
    return EScaleSource::Screen;
}

// A 960 x 540 area at scale 2 is 1920 x 1080 unscaled. A remembered scale can only shrink here,
// and std::min returns `running` itself when it fits, so the exact comparison below then asks for
// no restart.
std::optional<double> ScaleToStartAgainAt(EScaleSource source, double running, QSize available) {
    if (source == EScaleSource::Given) return std::nullopt;
    // The screen as it is at scale 1.
    const QSize unscaled = (QSizeF(available) * running).toSize();
    const double scale = source == EScaleSource::Screen
                             ? ChooseWindowScale(unscaled)
                             : std::min(running, LargestWindowScale(unscaled));
    if (scale == running) return std::nullopt;
    return scale;
}

double RunningScale() {
    bool ok = false;
    const double scale = qEnvironmentVariable(SCALE_VARIABLE).toDouble(&ok);
    // An unset, unreadable, zero or negative factor counts as 1.
    return ok && scale > 0.0 ? scale : 1.0;
}

void RestartAtScale(char** argv, std::optional<double> scale) {
    if (scale) {
        SetChosenScale(*scale);
    } else {
        qunsetenv(SCALE_VARIABLE);
        qunsetenv(CHOSEN_VARIABLE);
    }
    std::vector<char*> args;
    for (char** arg = argv; *arg != nullptr; ++arg) {
        // A kept --scale would win over the new factor at the next start. Its value goes with it:
        // "--scale 2 a.qz" leaves "a.qz", and the null test covers --scale as the last argument.
        if (std::strcmp(*arg, "--scale") == 0) {
            if (arg[1] != nullptr) ++arg;
            continue;
        }
        if (std::strncmp(*arg, "--scale=", 8) == 0) continue;
        args.push_back(*arg);
    }
    // execv finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    ::execv("/proc/self/exe", args.data());
}

}  // namespace tq
