// The keyboard and the wheel against the simulated board, through the whole
// program: the window has the keyboard focus once shown, 2437 M typed
// retunes the board as the taps do, and a fast turn of the wheel over the
// plot zooms in with at most two requests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/Commands.h"
#include "shell/MainFrame.h"
#include "shell/MainView.h"
#include "sim/BoardRunner.h"
#include "tests/e2e/AnalyzerBoardHarness.h"
#include "tests/e2e/AnalyzerBoardRig.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

size_t SweepRequests(const std::vector<test::CSentCommand>& sent, size_t from) {
    size_t count = 0;
    for (size_t k = from; k < sent.size(); ++k) count += sent[k].Type == CMD_SWEEP ? 1 : 0;
    return count;
}

TEST(KeyboardWithBoard, TypedCentreRetunesAndTheWheelZoomsWithFewRequests) {
    test::CAnalyzerBoardRig rig;
    ASSERT_TRUE(rig.Start());
    test::CInterceptingState* state = rig.State.get();
    ASSERT_TRUE(rig.WaitForBringUp());
    // Shown with the focus: keys reach it with no click first.
    EXPECT_TRUE(test::PumpUntil(
        *state, [&] { return QApplication::focusWidget() == rig.Frame; }, 5s));
    CMain* main = rig.TapFactoryDefault();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(test::PumpUntil(
        *state, [&] { return state->StartBin() == 48000 && state->Bins() == 400; }, 5s));

    // Typed where the focus is, as the window system delivers keys.
    for (const auto& [key, text] : {std::pair{Qt::Key_2, "2"},
                                    {Qt::Key_4, "4"},
                                    {Qt::Key_3, "3"},
                                    {Qt::Key_7, "7"},
                                    {Qt::Key_M, "m"}}) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : rig.Frame;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(target, &press);
    }
    EXPECT_TRUE(test::PumpUntil(
        *state, [&] { return state->StartBin() == 48540 && state->Bins() == 400; }, 5s))
        << "start bin " << state->StartBin();
    EXPECT_EQ(rig.Board.Snapshot().Plan, (sim::CSweepPlan{48540, 400, 1, 1600}));

    // Five notches over the middle of the plot while the board is busy (it
    // answers nothing until resumed), so all come faster than its answer.
    ASSERT_TRUE(rig.Board.Quiesce(5s));
    const size_t before = state->SentCommands().size();
    for (int k = 0; k < 5; ++k) {
        const QPointF at(129, 130);
        QWheelEvent wheel(at, main->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(main, &wheel);
    }
    rig.Board.Resume();
    // Once the board answers, the rest go as one request: the narrowest span.
    EXPECT_TRUE(test::PumpUntil(
        *state, [&] { return std::fabs(state->SpanMHz - 1.0) < 0.06; }, 5s))
        << state->SpanMHz;
    EXPECT_LE(SweepRequests(state->SentCommands(), before), 2u);
    EXPECT_EQ(rig.Board.Snapshot().Counters.CommandsIgnored, 0u);
}

}  // namespace
}  // namespace tq
