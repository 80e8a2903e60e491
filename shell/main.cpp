// tarnquill: the analyzer's operator program.
#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/AnalyzerState.h"
#include "link/DispatchSink.h"
#include "link/ReplaySource.h"
#include "persistence/FactorySettings.h"
#include "persistence/SettingsGroups.h"
#include "shell/SerialPortList.h"
#include "shell/SignalCloser.h"
#include "shell/TarnquillApp.h"

namespace {

// The replay options only (FILE, --replay FILE, --speed X, --loop, --from S);
// false with a reason for an unknown option or a value that is missing or no
// number.
bool ParseReplayOptions(int argc, char** argv, std::optional<tq::CReplayOptions>& replay,
                        std::string& error) {
    tq::CReplayOptions options;
    bool wanted = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        double* number = arg == "--speed"  ? &options.Speed
                         : arg == "--from" ? &options.FromSeconds
                                           : nullptr;
        if (number != nullptr) {
            char* end = nullptr;
            if (hasValue) *number = std::strtod(argv[i + 1], &end);
            if (!hasValue || end == argv[i + 1] || *end != '\0') {
                error = arg + " needs a number";
                return false;
            }
            ++i;
        } else if (arg == "--replay" && hasValue) {
            options.File = argv[++i];
            wanted = true;
        } else if (arg == "--loop") {
            options.Loop = true;
        } else if (!arg.empty() && arg[0] != '-') {
            options.File = arg;
            wanted = true;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (wanted) replay = options;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The view is small and repainted for every segment: sending its changed
    // pixels over the X connection costs one wakeup a paint, where
    // shared-memory images cost a round trip to the server before each paint
    // and a wakeup of Qt's event reader thread.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    std::optional<tq::CReplayOptions> replayOptions;
    std::string error;
    if (!ParseReplayOptions(argc, argv, replayOptions, error)) {
        std::fprintf(stderr, "tarnquill: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<tq::CReplaySource> replay;
    if (replayOptions) {
        replay = std::make_unique<tq::CReplaySource>();
        if (!replay->Open(*replayOptions, error)) {
            std::fprintf(stderr, "tarnquill: %s\n", error.c_str());
            return 1;
        }
    }
    // A signal from here on is answered once the event loop runs.
    const tq::CSignalCloser closer;
    tq::CDispatchSink dispatcher(tq::theAnalyzer);
    tq::CTarnquillApp tarnquill(
        tq::theAnalyzer, dispatcher,
        {tq::ApplyFactoryDefaults, tq::SaveSettingsGroup, tq::LoadSettingsGroup});
    if (replay) {
        if (!tarnquill.InitReplay(std::move(replay))) return 1;
    } else {
        // A device from the card search is searched for again on a reconnect.
        const bool searched = !tq::PortSettingFromEnvironment();
        if (!tarnquill.InitInstance(
                tq::ReceiverDevice(), {},
                searched ? std::function<std::string()>(tq::ReceiverDevice) : nullptr)) {
            return 1;
        }
    }
    const int result = application.exec();
    tarnquill.ExitInstance();
    return result;
}
