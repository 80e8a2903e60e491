// A message asked for by another thread: it waits for the UI thread, and the
// end of the program releases it instead of leaving it blocked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <thread>

#include "shell/QtDialogs.h"
#include "support/BoxCloser.h"
#include "tests/support/StateFactory.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

using test::CBoxCloser;

TEST(QtDialogs, StopWaitingReleasesAThreadWaitingForAMessage) {
    test::EnsureGuiApp();
    auto state = test::MakeState();
    CQtDialogs dialogs(*state);
    std::atomic<bool> returned{false};
    std::thread bringUp([&] {
        dialogs.ShowMessage("Cannot Open Connection To Board.");
        returned.store(true);
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(returned.load());  // the UI thread has not shown it yet
    dialogs.StopWaiting();
    bringUp.join();
    EXPECT_TRUE(returned.load());
    // The queued request runs now and shows nothing.
    CBoxCloser closer;
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(closer.Texts.isEmpty());
    // After the stop, other threads' messages return at once.
    std::thread late([&] { dialogs.ShowMessage("late"); });
    late.join();
}

TEST(QtDialogs, MessageFromAnotherThreadIsShownOnTheUiThread) {
    test::EnsureGuiApp();
    auto state = test::MakeState();
    CQtDialogs dialogs(*state);
    CBoxCloser closer;
    std::atomic<bool> returned{false};
    std::thread asker([&] {
        dialogs.ShowMessage("Could not SetCommState");
        returned.store(true);
    });
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!returned.load() && std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    asker.join();
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(closer.Texts, QStringList{QStringLiteral("Could not SetCommState")});
}

}  // namespace
}  // namespace tq
