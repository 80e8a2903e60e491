// The resolution bandwidth panel: each button re-plans the sweep with its
// bandwidth and keeps the preset flags; nothing is saved.
#include "resources/PanelLayout.h"
#include "tests/touch/MeasurementPanelFixture.h"
#include "touch/PanelIds.h"

namespace tq {
namespace {

using test::CMeasurementPanelTest;

// Taps each bandwidth button on a 100 MHz plan and compares the one sweep request sent with a
// table, then checks that taps between buttons change nothing. The request is planned from the set
// centre and span, so these are put in place before each tap. One fixture serves all the cases,
// which is why the loop resets what the previous tap left.
class RbwPanel : public CMeasurementPanelTest {};

std::vector<uint8_t> SweepBytes(uint32_t start, uint32_t bins, uint16_t stride, uint16_t samples) {
    std::vector<uint8_t> bytes(12);
    PutU32(bytes.data(), start);
    PutU32(bytes.data() + 4, bins);
    PutU16(bytes.data() + 8, stride);
    PutU16(bytes.data() + 10, samples);
    return bytes;
}

TEST_F(RbwPanel, EachButtonAsksForItsBandwidth) {
    // 2437 MHz, 100 MHz wide: 2000 bins of 50 kHz from bin 47740, at least
    // every tenth one for 200 points.
    struct Case {
        int Button;
        double RbwKHz;
        // Bandwidth over 50 kHz, but at most 2000 / 200 = 10: 300 kHz gives 6, while 1000 kHz
        // would give 20 and is held at 10.
        uint16_t Stride;
        // The 2000 bins divided by the stride, rounded down: 2000 / 6 = 333.
        uint32_t Bins;
        // 80000 over the bandwidth in kHz, rounded to the nearest: 80000 / 300 = 266.7 gives 267.
        uint16_t Samples;
    } cases[] = {
        {0, 50.0, 1, 2000, 1600}, {1, 100.0, 2, 1000, 800}, {2, 300.0, 6, 333, 267},
        {3, 500.0, 10, 200, 160}, {4, 1000.0, 10, 200, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        State->Sent.clear();
        Sound.Clicks = 0;
        State->SetCenterMHz = 2437.0;
        State->SetSpanMHz = 100.0;
        // No button sets 0, so the first one has to write its 50 as well.
        State->SetRbwKHz = 0.0;
        State->APreset = 1;
        State->BGPreset = 1;
        Open(PANEL_RBW);
        TapIn(RBW_BUTTONS[c.Button]);
        EXPECT_EQ(State->SetRbwKHz, c.RbwKHz);
        // Unlike a preset, a new bandwidth sends no reference level.
        EXPECT_EQ(
            State->Sent,
            (std::vector<test::CSentCommand>{{4, SweepBytes(47740, c.Bins, c.Stride, c.Samples)}}));
        EXPECT_EQ(State->APreset, 1);
        EXPECT_EQ(State->BGPreset, 1);
        EXPECT_EQ(Sound.Clicks, 1);
    }
    EXPECT_TRUE(Store.Values.empty());
}

TEST_F(RbwPanel, TapsBetweenButtonsDoNothing) {
    State->SetRbwKHz = 300.0;
    Open(PANEL_RBW);
    for (const CScreenRect& miss :
         {test::NO_BUTTON, CScreenRect{51, 40, 52, 41}, CScreenRect{100, 63, 101, 64}}) {
        TapIn(miss);
    }
    EXPECT_EQ(State->SetRbwKHz, 300.0);
    EXPECT_TRUE(State->Sent.empty());
    EXPECT_EQ(Sound.Clicks, 0);
}

}  // namespace
}  // namespace tq
