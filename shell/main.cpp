// tarnquill: the analyzer's operator program.
#include <signal.h>

#include <QApplication>
#include <QtGlobal>
#include <functional>
#include <string>

#include "engine/AnalyzerState.h"
#include "link/DispatchSink.h"
#include "persistence/FactorySettings.h"
#include "persistence/SettingsGroups.h"
#include "shell/SerialPortList.h"
#include "shell/SignalCloser.h"
#include "shell/TarnquillApp.h"

int main(int argc, char** argv) {
    // A write to a closed pipe (standard error into a pager that quit) is a
    // failed write, not the end of the program.
    ::signal(SIGPIPE, SIG_IGN);
    // The view is small and repainted for every segment: sending its changed
    // pixels over the X connection costs one wakeup a paint, where
    // shared-memory images cost a round trip to the server before each paint
    // and a wakeup of Qt's event reader thread.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    // A signal from here on is answered once the event loop runs.
    const tq::CSignalCloser closer;
    tq::CDispatchSink dispatcher(tq::theAnalyzer);
    tq::CTarnquillApp tarnquill(
        tq::theAnalyzer, dispatcher,
        {tq::ApplyFactoryDefaults, tq::SaveSettingsGroup, tq::LoadSettingsGroup});
    // A device from the card search is searched for again on a reconnect.
    const bool searched = !tq::PortSettingFromEnvironment();
    if (!tarnquill.InitInstance(
            tq::ReceiverDevice(), {},
            searched ? std::function<std::string()>(tq::ReceiverDevice) : nullptr)) {
        return 1;
    }
    const int result = application.exec();
    tarnquill.ExitInstance();
    return result;
}
