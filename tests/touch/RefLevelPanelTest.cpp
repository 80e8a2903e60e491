// The reference level panel: 10 dB steps within -70..-20 dBm, each sent to
// the board, and the level printed in its box.
#include <gtest/gtest.h>

#include "resources/PanelLayout.h"
#include "tests/support/RecordingState.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/MeasurementPanels.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

// Presses the two step buttons from various levels and checks the new level, the command sent and
// the click, then paints the panel at two levels and compares the pictures. UP and DOWN are also
// the indexes into REF_LEVEL_BUTTONS, so they must follow its order; MISS is no index and is
// handled before the lookup.
constexpr int UP = 0, DOWN = 1, MISS = 2;

TEST(RefLevelPanel, StepsStopAtTheLimitsAndEveryPressIsSent) {
    struct Case {
        // Steps are a plain 10 dB and do not snap to tens, so -45 goes to -55. A press at a limit
        // keeps the level but is still sent and still clicks.
        int16_t Before;
        int Button;
        int16_t After;
    } cases[] = {
        {-30, UP, -20},   {-20, UP, -20},   {-40, UP, -30},   {-60, DOWN, -70},
        {-70, DOWN, -70}, {-45, DOWN, -55}, {-10, DOWN, -20}, {-40, MISS, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Before << " button " << c.Button);
        auto state = test::MakeState<test::CRecordingState>();
        test::CCountingSoundSink sound;
        CControlPanel panel(*state, sound);
        InstallMeasurementPanels(panel);
        panel.CurrentPanel = PANEL_REF_LEVEL;
        state->SetRefLvl = c.Before;
        const CScreenRect r =
            c.Button == MISS ? CScreenRect{100, 30, 101, 31} : REF_LEVEL_BUTTONS[c.Button];
        panel.RoutePanelTap(r.Left + 1, r.Top + 1);
        EXPECT_EQ(state->SetRefLvl, c.After);
        if (c.Button == MISS) {
            EXPECT_TRUE(state->Sent.empty());
            EXPECT_EQ(sound.Clicks, 0);
            continue;
        }
        // The unsigned copy makes the split into bytes plain: -20 is 0xFFEC, sent as 0xEC, 0xFF.
        const auto le = static_cast<uint16_t>(c.After);
        EXPECT_EQ(state->Sent,
                  (std::vector<test::CSentCommand>{
                      {7, {static_cast<uint8_t>(le & 0xff), static_cast<uint8_t>(le >> 8)}}}));
        EXPECT_EQ(sound.Clicks, 1);
    }
}

TEST(RefLevelPanel, ShowsTheLevelInItsBox) {
    auto state = test::MakeState();
    test::CCountingSoundSink sound;
    CControlPanel panel(*state, sound);
    InstallMeasurementPanels(panel);
    panel.CurrentPanel = PANEL_REF_LEVEL;
    state->SetRefLvl = -40;
    const QImage forty = test::PaintedPanel(panel);
    state->SetRefLvl = -70;
    const QImage seventy = test::PaintedPanel(panel);
    const QRect box = REF_LEVEL_VALUE_BOX.ToQRect();
    EXPECT_NE(forty.copy(box), seventy.copy(box));
    // White digits on the box colour, and outside the box the bitmap is the same.
    int white = 0;
    // QRect's bottom and right are the last pixels inside, hence the inclusive loops.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            white += forty.pixel(x, y) == qRgb(255, 255, 255);
    }
    EXPECT_GT(white, 30);
    // The corner shows the box colour, so the digits must not reach it.
    EXPECT_EQ(forty.pixel(box.left(), box.top()), REF_LEVEL_BACKGROUND.ToQColor().rgb());
    // Only the level differs between the two pictures, so the top 25 rows have to be identical.
    EXPECT_EQ(forty.copy(0, 0, 240, 25), seventy.copy(0, 0, 240, 25));
}

}  // namespace
}  // namespace tq
