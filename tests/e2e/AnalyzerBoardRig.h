// The simulated board on a pseudo-terminal and the whole analyzer brought up
// on it, with its settings in a folder of the test's own: the set-up every
// end-to-end test starts from.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <string>

#include "engine/Commands.h"
#include "link/DispatchSink.h"
#include "link/LinkSession.h"
#include "persistence/FactorySettings.h"
#include "persistence/QtSettingsStore.h"
#include "persistence/SettingsGroups.h"
#include "shell/MainFrame.h"
#include "shell/MainView.h"
#include "shell/StartScreenLayout.h"
#include "shell/TarnquillApp.h"
#include "shell/TarnquillView.h"
#include "sim/BoardRunner.h"
#include "tests/e2e/AnalyzerBoardHarness.h"
#include "tests/support/StateFactory.h"
#include "touch/TouchTestSupport.h"

namespace tq::test {

// Short pauses: the simulated board answers at once.
inline constexpr CBringUpTiming QUICK_BRING_UP = {
    std::chrono::milliseconds(20), std::chrono::milliseconds(1000), std::chrono::milliseconds(20)};

class CAnalyzerBoardRig {
public:
    explicit CAnalyzerBoardRig(const sim::CBoardConfig& config = AllBandsBoard())
        : Board(config), State(MakeState<CInterceptingState>()), Dispatcher(*State) {
        EnsureGuiApp();
    }

    // Opens the board and starts the analyzer on it.
    testing::AssertionResult Start(CBringUpTiming timing = QUICK_BRING_UP) {
        if (!SettingsDir.isValid()) return testing::AssertionFailure() << "no settings folder";
        std::string error;
        if (!Board.Open(error)) return testing::AssertionFailure() << "board: " << error;
        Board.Start();
        App = std::make_unique<CTarnquillApp>(
            *State, Dispatcher,
            CSettingsActions{ApplyFactoryDefaults, SaveSettingsGroup, LoadSettingsGroup},
            std::make_unique<CQtSettingsStore>(SettingsPath()));
        if (!App->InitInstance(Board.DevicePath(), timing)) {
            return testing::AssertionFailure() << "the analyzer did not start";
        }
        Frame = App->Frame();
        if (Frame == nullptr) return testing::AssertionFailure() << "no main frame";
        return testing::AssertionSuccess();
    }

    // Until the bring-up has ended (the wait cursor is gone), the board's
    // ranges are in and normal acquisition runs.
    testing::AssertionResult WaitForBringUp(
        int coverage = 3, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        const bool up = PumpUntil(
            *State,
            [&] {
                return QApplication::overrideCursor() == nullptr &&
                       State->CoverageCount == coverage && State->AcqMode == ACQ_NORMAL;
            },
            timeout);
        if (up) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "no bring-up: coverage " << State->CoverageCount;
    }

    CTarnquillView* StartView() const { return dynamic_cast<CTarnquillView*>(Frame->ActiveView()); }

    // Taps FACTORY DEFAULT on the start view; the main view it opens.
    CMain* TapFactoryDefault() {
        CTarnquillView* start = StartView();
        if (start == nullptr) return nullptr;
        Tap(*start, CentreOf(FACTORY_DEFAULT_RECT));
        return dynamic_cast<CMain*>(Frame->ActiveView());
    }

    // Ends the analyzer, its settings written; the board runs on.
    void EndAnalyzer() {
        App.reset();
        Frame = nullptr;
    }

    std::string SettingsPath() const {
        return SettingsDir.filePath(QStringLiteral("settings.ini")).toStdString();
    }

    QTemporaryDir SettingsDir;
    sim::CBoardRunner Board;
    std::unique_ptr<CInterceptingState> State;
    CDispatchSink Dispatcher;
    std::unique_ptr<CTarnquillApp> App;
    CMainFrame* Frame = nullptr;
};

}  // namespace tq::test
