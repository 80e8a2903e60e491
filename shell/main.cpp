// tarnquill: the analyzer's operator program.
#include <signal.h>

#include <QApplication>
#include <QScreen>
#include <QtGlobal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnalyzerState.h"
#include "link/DispatchSink.h"
#include "link/ReplaySource.h"
#include "persistence/FactorySettings.h"
#include "persistence/SettingsGroups.h"
#include "shell/CommandLine.h"
#include "shell/DesktopSettings.h"
#include "shell/DisplaySendBuffer.h"
#include "shell/ScaleRestart.h"
#include "shell/SerialPortList.h"
#include "shell/SignalCloser.h"
#include "shell/TarnquillApp.h"

namespace {

// Qt sees the program's name and the options meant for it, nothing else.
struct CToolkitArguments {
    explicit CToolkitArguments(char* program, const std::vector<std::string>& options)
        : Texts(options) {
        Pointers.push_back(program);
        for (std::string& text : Texts) Pointers.push_back(text.data());
        Pointers.push_back(nullptr);
        Count = static_cast<int>(Pointers.size()) - 1;
    }
    std::vector<std::string> Texts;
    std::vector<char*> Pointers;
    int Count = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // A write to a closed pipe (standard error into a pager that quit) is a
    // failed write, not the end of the program.
    ::signal(SIGPIPE, SIG_IGN);
    const tq::CCommandLine line =
        tq::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.Command) {
        case tq::EProgramCommand::Help:
            std::fputs(tq::CommandLineHelp().c_str(), stdout);
            return tq::EXIT_RAN;
        case tq::EProgramCommand::Version:
            std::fputs(tq::VersionText().c_str(), stdout);
            return tq::EXIT_RAN;
        case tq::EProgramCommand::Fail:
            std::fprintf(stderr, "tarnquill: %s\nTry 'tarnquill --help'.\n", line.Error.c_str());
            return tq::EXIT_USAGE;
        case tq::EProgramCommand::Run:
            break;
    }
    if (line.Port) qputenv("TARNQUILL_PORT", QByteArray::fromStdString(*line.Port));
    const tq::EScaleSource scaleSource = tq::PrepareWindowScale(line.Scale, tq::CDesktopSettings());
    // The view is small and repainted for every segment: sending its changed
    // pixels over the X connection costs one wakeup a paint, where
    // shared-memory images cost a round trip to the server before each paint
    // and a wakeup of Qt's event reader thread.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    CToolkitArguments toolkit(argv[0], line.ToolkitArgs);
    auto application = std::make_unique<QApplication>(toolkit.Count, toolkit.Pointers.data());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (const std::optional<double> scale =
            screen == nullptr ? std::nullopt
                              : tq::ScaleToStartAgainAt(scaleSource, tq::RunningScale(),
                                                        screen->availableGeometry().size())) {
        // Before any window or board: only the display connection ends.
        application.reset();
        tq::RestartAtScale(argv, *scale);
        std::fprintf(stderr, "tarnquill: cannot start again at scale %g\n", *scale);
        return tq::EXIT_NOT_STARTED;
    }
    tq::WidenDisplaySendBuffer();
    std::unique_ptr<tq::CReplaySource> replay;
    if (!line.ReplayPath.empty()) {
        replay = std::make_unique<tq::CReplaySource>();
        std::string error;
        if (!replay->Open({line.ReplayPath, line.ReplaySpeed, line.ReplayLoop, line.ReplayFromS},
                          error)) {
            std::fprintf(stderr, "tarnquill: %s\n", error.c_str());
            return tq::EXIT_NOT_STARTED;
        }
    }
    int result = tq::EXIT_RAN;
    std::optional<tq::CScaleChange> rescale;
    {
        // A signal from here on is answered once the event loop runs.
        const tq::CSignalCloser closer;
        tq::CDispatchSink dispatcher(tq::theAnalyzer);
        tq::CTarnquillApp tarnquill(
            tq::theAnalyzer, dispatcher,
            {tq::ApplyFactoryDefaults, tq::SaveSettingsGroup, tq::LoadSettingsGroup});
        if (replay) {
            if (!tarnquill.InitReplay(std::move(replay))) return tq::EXIT_NOT_STARTED;
        } else {
            // A device from the card search is searched for again on a reconnect.
            const bool searched = !tq::PortSettingFromEnvironment();
            if (!tarnquill.InitInstance(
                    tq::ReceiverDevice(), {},
                    searched ? std::function<std::string()>(tq::ReceiverDevice) : nullptr)) {
                return tq::EXIT_NOT_STARTED;
            }
        }
        result = application->exec();
        tarnquill.ExitInstance();
        rescale = tarnquill.ScaleChange();
    }
    if (rescale) {
        application.reset();
        tq::RestartAtScale(argv, rescale->Scale);
        std::fprintf(stderr, "tarnquill: cannot start again at the new scale\n");
        return tq::EXIT_NOT_STARTED;
    }
    return result;
}
