// The video smoothing panel: the width stepped by two below 21 and above 3,
// the ON bar toggled, both saved at every tap; the width, the sweep's bin
// width and the ON frame drawn.
#include "resources/PanelLayout.h"
#include "tests/touch/MeasurementPanelFixture.h"
#include "touch/PanelDrawing.h"
#include "touch/PanelIds.h"

namespace tq {
namespace {

using test::CMeasurementPanelTest;

class VideoSmoothingPanel : public CMeasurementPanelTest {};

// The first three values index VIDEO_SMOOTH_BUTTONS directly, so their order must follow that
// array. MISS lies past them and is swapped for test::NO_BUTTON before the lookup.
constexpr int UP = 0, DOWN = 1, ON_BAR = 2, MISS = 3;

// The limits are tested on the width before the step, not after it: 20 may still go up to 22 and 4
// down to 2, while 21, 22 and 100 stay on UP, and 3 and 2 stay on DOWN. A button that cannot move
// the width still clicks.
TEST_F(VideoSmoothingPanel, WidthStepsByTwoAndEveryTapSaves) {
    struct Case {
        uint16_t Width;
        uint8_t On;
        int Button;
        uint16_t WidthAfter;
        uint8_t OnAfter;
        int Clicks;
    } cases[] = {
        {3, 0, UP, 5, 0, 1},     {19, 0, UP, 21, 0, 1},   {21, 1, UP, 21, 1, 1},
        {5, 0, DOWN, 3, 0, 1},   {3, 0, DOWN, 3, 0, 1},   {100, 0, DOWN, 98, 0, 1},
        {4, 0, DOWN, 2, 0, 1},   {2, 0, DOWN, 2, 0, 1},   {20, 0, UP, 22, 0, 1},
        {22, 0, UP, 22, 0, 1},   {100, 0, UP, 100, 0, 1}, {7, 0, ON_BAR, 7, 1, 1},
        {7, 1, ON_BAR, 7, 0, 1}, {9, 1, MISS, 9, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Width << " on " << int{c.On} << " button " << c.Button);
        // All cases share one fixture, so the clicks and saved values of the case before must go
        // first. Sent is not cleared, so a message sent in one case would also fail those after
        // it.
        Sound.Clicks = 0;
        Store.Values.clear();
        State->VideoSmoothVal = c.Width;
        State->VideoSmoothOn = c.On;
        Open(PANEL_VIDEO_SMOOTHING);
        TapIn(c.Button == MISS ? test::NO_BUTTON : VIDEO_SMOOTH_BUTTONS[c.Button]);
        EXPECT_EQ(State->VideoSmoothVal, c.WidthAfter);
        EXPECT_EQ(State->VideoSmoothOn, c.OnAfter);
        EXPECT_EQ(Sound.Clicks, c.Clicks);
        // The whole map is compared: both keys must be there even after MISS, which changes
        // nothing and makes no click, and no other key may be written.
        EXPECT_EQ(Store.Values, (std::map<std::string, int32_t>{{"VideoSmoothVal", c.WidthAfter},
                                                                {"VideoSmoothOn", c.OnAfter}}));
        EXPECT_TRUE(State->Sent.empty());
    }
}

TEST_F(VideoSmoothingPanel, ShowsWidthBinWidthAndTheOnFrame) {
    const QRgb white = test::Rgb(255, 255, 255);
    const QRgb yellow = HIGHLIGHT_YELLOW.ToQColor().rgb();
    Open(PANEL_VIDEO_SMOOTHING);
    // VideoSmoothOn is left as the fixture sets it, and the check for no yellow below relies on
    // that being off.
    State->VideoSmoothVal = 3;
    ReportSweep(48000, 400, 1);  // 50 kHz bins
    const QImage narrowBins = test::PaintedPanel(Panel);
    ReportSweep(48000, 400, 20);  // 1000 kHz bins
    State->VideoSmoothVal = 21;
    State->VideoSmoothOn = 1;
    const QImage wideBins = test::PaintedPanel(Panel);

    // Going from 3 to 21 and from 50 to 1000 makes both numbers longer, so each box must gain
    // white pixels as well as differ.
    for (const CScreenRect& box : {VIDEO_SMOOTH_VALUE_BOX, VIDEO_SMOOTH_BIN_BOX}) {
        EXPECT_NE(narrowBins.copy(box.ToQRect()), wideBins.copy(box.ToQRect()));
        EXPECT_GT(test::CountColour(wideBins, box, white),
                  test::CountColour(narrowBins, box, white));
    }
    EXPECT_EQ(test::CountColour(narrowBins, Grown(VIDEO_SMOOTH_ON_HIGHLIGHT, 2), yellow), 0);
    // The search area reaches one pixel further than the expected edge at Left - 2, so a frame
    // drawn too wide is found at Left - 3 instead of being clipped to the right answer.
    EXPECT_EQ(test::BoundsOf(wideBins, Grown(VIDEO_SMOOTH_ON_HIGHLIGHT, 3), yellow).Left,
              VIDEO_SMOOTH_ON_HIGHLIGHT.Left - 2);
    EXPECT_EQ(test::Pixel(wideBins, 100, VIDEO_SMOOTH_ON_HIGHLIGHT.Top), yellow);
}

}  // namespace
}  // namespace tq
