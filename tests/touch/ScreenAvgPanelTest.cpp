// The screen averaging panel: one sweep more or less within 1..100, a cue
// at the limits too, the count saved at every tap and shown in its box.
#include "resources/PanelLayout.h"
#include "tests/touch/MeasurementPanelFixture.h"
#include "touch/PanelIds.h"

namespace tq {
namespace {

using test::CMeasurementPanelTest;

class ScreenAvgPanel : public CMeasurementPanelTest {};

constexpr int UP = 0, DOWN = 1, MISS = 2;

TEST_F(ScreenAvgPanel, StepsStopAtTheLimitsAndEveryTapSaves) {
    struct Case {
        uint16_t Before;
        int Button;
        uint16_t After;
        int Clicks;
    } cases[] = {
        {1, UP, 2, 1},   {99, UP, 100, 1},  {100, UP, 100, 1}, {2, DOWN, 1, 1},
        {1, DOWN, 1, 1}, {50, DOWN, 49, 1}, {7, MISS, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Before << " button " << c.Button);
        Sound.Clicks = 0;
        Store.Values.clear();
        State->ScreenAvg = c.Before;
        Open(PANEL_SCREEN_AVG);
        TapIn(c.Button == MISS ? test::NO_BUTTON : SCREEN_AVG_BUTTONS[c.Button]);
        EXPECT_EQ(State->ScreenAvg, c.After);
        EXPECT_EQ(Sound.Clicks, c.Clicks);
        EXPECT_EQ(Store.Values, (std::map<std::string, int32_t>{{"ScreenAvg", c.After}}));
        EXPECT_TRUE(State->Sent.empty());
    }
}

TEST_F(ScreenAvgPanel, ShowsTheCountInItsBox) {
    Open(PANEL_SCREEN_AVG);
    State->ScreenAvg = 1;
    const QImage one = test::PaintedPanel(Panel);
    State->ScreenAvg = 100;
    const QImage hundred = test::PaintedPanel(Panel);
    const QRect box = SCREEN_AVG_VALUE_BOX.ToQRect();
    EXPECT_NE(one.copy(box), hundred.copy(box));
    EXPECT_GT(test::CountColour(hundred, SCREEN_AVG_VALUE_BOX, test::Rgb(255, 255, 255)),
              test::CountColour(one, SCREEN_AVG_VALUE_BOX, test::Rgb(255, 255, 255)));
    EXPECT_EQ(test::Pixel(one, box.left(), box.top()), SCREEN_AVG_BACKGROUND.ToQColor().rgb());
    // Right-aligned: the last digit ends near the box's right edge.
    const CScreenRect digits = test::BoundsOf(one, SCREEN_AVG_VALUE_BOX, test::Rgb(255, 255, 255));
    EXPECT_GT(digits.Right, SCREEN_AVG_VALUE_BOX.Right - 8);
    EXPECT_EQ(one.copy(0, 0, 240, 25), hundred.copy(0, 0, 240, 25));
}

}  // namespace
}  // namespace tq
