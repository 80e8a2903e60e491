// SIGTERM and SIGINT reach the UI thread as one close each, and the signals'
// earlier handling is back once the closer is gone.
#include <gtest/gtest.h>

#include <signal.h>

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include "shell/SignalCloser.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

volatile sig_atomic_t theEarlierHandlerRan = 0;
void EarlierHandler(int) { theEarlierHandlerRan = 1; }

TEST(SignalCloser, EachClosingSignalClosesOnce) {
    test::EnsureGuiApp();
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        struct sigaction earlier {};
        earlier.sa_handler = EarlierHandler;
        sigemptyset(&earlier.sa_mask);
        ASSERT_EQ(::sigaction(number, &earlier, nullptr), 0);
        int closes = 0;
        {
            CSignalCloser closer([&] { ++closes; });
            ASSERT_TRUE(closer.Installed());
            // Only one closer at a time holds the signals.
            CSignalCloser another([] {});
            EXPECT_FALSE(another.Installed());
            ASSERT_EQ(::raise(number), 0);
            EXPECT_EQ(closes, 0);  // nothing runs inside the handler
            for (int k = 0; k < 5 && closes == 0; ++k) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            EXPECT_EQ(closes, 1);
        }
        theEarlierHandlerRan = 0;
        ASSERT_EQ(::raise(number), 0);
        EXPECT_EQ(theEarlierHandlerRan, 1);
        ::signal(number, SIG_DFL);
    }
}

// As in the program: the event loop runs, a modal dialog is up over the
// frame, and the signal comes.
TEST(SignalCloser, SignalDuringAModalDialogEndsTheEventLoops) {
    test::EnsureGuiApp();
    QWidget frame;
    frame.show();
    QDialog dialog(&frame);
    bool dialogReturned = false;
    QTimer::singleShot(0, &frame, [&] {
        QTimer::singleShot(50, [] { ::raise(SIGTERM); });
        dialog.exec();
        dialogReturned = true;
    });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
    const CSignalCloser closer;
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(dialogReturned);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(frame.isVisible());
}

}  // namespace
}  // namespace tq
