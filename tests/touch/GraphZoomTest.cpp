// Zoom by tapping the graph: the tapped frequency becomes the centre, and
// the span is halved or doubled inside the band, or left when the band
// allows no change; nothing happens without a zoom panel or a sweep plan.
#include "tests/touch/MeasurementPanelFixture.h"
#include "touch/GraphZoom.h"
#include "touch/PanelIds.h"

namespace tq {
namespace {

using test::CMeasurementPanelTest;

// Feeds a sweep plan into the state, taps the graph at a chosen x and compares the requested
// centre and span, and the command sent, with worked figures. The plan turns x into a frequency,
// the open panel picks the direction, and the band limits how far the span may grow. The centre
// can move without a command being sent, so the two are checked separately. All rows share one
// state, which is set up again before each tap.
constexpr double NOT_SET = -1.0;

class GraphZoom : public CMeasurementPanelTest {
protected:
    GraphZoom() {
        // One band, 2400 to 2500 MHz.
        State->BandTable[0] = 1;
        // Band limits are counted in 0.05 MHz bins: 48000 * 0.05 = 2400 MHz. The table holds a
        // count byte and then two 32-bit limits at offsets 1 and 5; the coverage arrays below must
        // hold the same band.
        PutU32(State->BandTable + 1, 48000);
        PutU32(State->BandTable + 5, 50000);
        State->CoverageStart[0] = 48000;
        State->CoverageStop[0] = 50000;
        State->CoverageCount = 1;
        State->SetRbwKHz = 100.0;
    }
};

// The plot runs from x = 29 to x = 229, and taps beyond either end count as that end. In the first
// row x = 129 is halfway through 400 bins of stride 2, so the centre is bin 48600 + 400 = 49000,
// or 2450 MHz. Zooming in takes 40 MHz to 10, and 3 MHz to the 1 MHz floor instead of 0.75.
TEST_F(GraphZoom, TappedFrequencyBecomesTheCentreAndTheSpanFollows) {
    struct Case {
        const char* What;
        int16_t Panel;
        int X;
        double SpanMHz;     // requested and reported before the tap
        uint32_t StartBin;  // the reported plan: 400 bins of `Stride`
        uint16_t Stride;
        double CentreAfter;
        double SpanAfter;
        bool Sent;
    } cases[] = {
        {"in: a quarter of the span", PANEL_ZOOM_IN, 129, 40.0, 48600, 2, 2450.0, 10.0, true},
        {"in: never below 1 MHz", PANEL_ZOOM_IN, 129, 3.0, 48970, 1, 2458.5, 1.0, true},
        {"out: doubled", PANEL_ZOOM_OUT, 129, 20.0, 48800, 1, 2450.0, 40.0, true},
        {"out: the band allows no wider", PANEL_ZOOM_OUT, 79, 100.0, 48000, 5, 2425.0, 100.0,
         false},
        {"in: at the band edge, the narrowest", PANEL_ZOOM_IN, 29, 40.0, 48000, 2, 2400.0, 1.0,
         true},
        {"x = 27: the sweep start", PANEL_ZOOM_OUT, 27, 100.0, 48000, 5, 2400.0, 100.0, false},
        {"x = 28: the sweep start", PANEL_ZOOM_OUT, 28, 100.0, 48000, 5, 2400.0, 100.0, false},
        {"x = 229: the sweep end", PANEL_ZOOM_OUT, 229, 100.0, 48000, 5, 2500.0, 100.0, false},
        {"x = 231: the sweep end", PANEL_ZOOM_OUT, 231, 100.0, 48000, 5, 2500.0, 100.0, false},
        {"not a zoom panel", PANEL_MARKER, 129, 40.0, 48600, 2, NOT_SET, 40.0, false},
        {"the keypad", PANEL_KEYPAD, 129, 40.0, 48600, 2, NOT_SET, 40.0, false},
        {"a plan without bin spacing", PANEL_ZOOM_IN, 129, 40.0, 48600, 0, NOT_SET, 40.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        State->Sent.clear();
        // Set to a non-zero value so that the zero expected after a sent zoom must come from the
        // tap.
        State->APreset = 1;
        ReportSweep(c.StartBin, 400, c.Stride);
        State->SetCenterMHz = NOT_SET;
        State->SetSpanMHz = c.SpanMHz;
        State->SpanMHz = c.SpanMHz;
        Open(c.Panel);
        OnGraphTap(Panel, c.X, 130);
        EXPECT_DOUBLE_EQ(State->SetCenterMHz, c.CentreAfter);
        EXPECT_DOUBLE_EQ(State->SetSpanMHz, c.SpanAfter);
        // An assertion, because the first entry is read below and must exist.
        ASSERT_EQ(State->Sent.size(), c.Sent ? 1u : 0u);
        if (c.Sent) {
            EXPECT_EQ(State->Sent[0].Type, 4);
            const uint8_t* p = State->Sent[0].Payload.data();
            // The payload begins with the start bin. For the first row that is 2450 - 5 = 2445
            // MHz, bin 48900.
            EXPECT_DOUBLE_EQ(GetU32(p) * 0.05, c.CentreAfter - c.SpanAfter / 2);
            EXPECT_EQ(State->APreset, 0);  // a zoom leaves the preset plan
        }
    }
    EXPECT_EQ(Sound.Clicks, 0);
    EXPECT_TRUE(Store.Values.empty());
}

TEST_F(GraphZoom, NoSweepYetLeavesTheTuningAlone) {
    State->SetCenterMHz = 2437.0;
    State->SetSpanMHz = 40.0;
    State->SpanMHz = 40.0;
    // No sweep has been reported, so x cannot be turned into a frequency. Exact comparison is
    // right below, as the values must not be touched at all.
    Open(PANEL_ZOOM_IN);
    OnGraphTap(Panel, 129, 130);
    EXPECT_EQ(State->SetCenterMHz, 2437.0);
    EXPECT_EQ(State->SetSpanMHz, 40.0);
    EXPECT_TRUE(State->Sent.empty());
}

TEST_F(GraphZoom, ThePanelsThemselvesIgnoreTaps) {
    ReportSweep(48600, 400, 2);
    State->SetCenterMHz = 2450.0;
    for (int16_t panel : {PANEL_ZOOM_IN, PANEL_ZOOM_OUT}) {
        Open(panel);
        // These taps go to the panel strip and not to OnGraphTap: 35 points along one row for each
        // panel, none of which may act or click.
        for (int x = 0; x < 240; x += 7) Panel.RoutePanelTap(x, 40);
    }
    EXPECT_EQ(State->SetCenterMHz, 2450.0);
    EXPECT_TRUE(State->Sent.empty());
    EXPECT_EQ(Sound.Clicks, 0);
}

}  // namespace
}  // namespace tq
