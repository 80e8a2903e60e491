// The marker panel: the switches, the steps (wrapping below 0, stopping at
// the sweep's last bin above), peak, centre request and trace choice; the
// marker settings saved at every tap; the frames of what is on.
#include "resources/PanelLayout.h"
#include "tests/touch/MeasurementPanelFixture.h"
#include "touch/MarkerPanel.h"
#include "touch/PanelDrawing.h"
#include "touch/PanelIds.h"

namespace tq {
namespace {

using test::CMeasurementPanelTest;

// Taps the marker panel's buttons and compares the whole marker state, the clicks, the saved
// settings and the commands sent with what a table expects. Open only sets the current panel and
// TapIn routes a tap to the middle of a rectangle, so the taps pass through the control panel's
// own routing. A sweep is reported before them, because its bin count limits the upward steps.
// StepMarkerBin is then checked alone at its limits, and the last test paints the panel and looks
// for yellow frames.
class MarkerPanel : public CMeasurementPanelTest {};

// The step buttons are laid out as 20 down, 1 down, 1 up, 20 up, so these names depend on the
// order of the array.
constexpr CScreenRect LEFT2 = MARKER_STEP_BUTTONS[0], LEFT1 = MARKER_STEP_BUTTONS[1],
                      RIGHT1 = MARKER_STEP_BUTTONS[2], RIGHT2 = MARKER_STEP_BUTTONS[3];
constexpr CScreenRect DLEFT2 = DELTA_STEP_BUTTONS[0], DRIGHT1 = DELTA_STEP_BUTTONS[2],
                      DRIGHT2 = DELTA_STEP_BUTTONS[3];

// The bins come before the trace here, while CPlotMarkers takes the trace before the bins, so
// values must be reordered when they pass between the two. The defaulted comparison covers all
// five fields, so a case also fails when a button disturbs a value it should leave alone.
struct CMarkers {
    uint8_t MarkerOn;
    uint8_t DeltaOn;
    uint16_t MarkerBin;
    uint16_t DeltaBin;
    int16_t MarkerTrace;
    bool operator==(const CMarkers&) const = default;
};

TEST_F(MarkerPanel, ButtonsChangeTheMarkersAndEveryTapSaves) {
    // A sweep of 400 bins, 0..399; trace 1 live, trace 2 frozen, trace 3 blank.
    struct Case {
        const char* What;
        CMarkers Before;
        CScreenRect Button;
        CMarkers After;
        bool Accepted;
    } cases[] = {
        {"marker on", {0, 0, 200, 200, 1}, MARKER_ON_BUTTONS[0], {1, 0, 200, 200, 1}, true},
        {"marker off", {1, 1, 200, 200, 1}, MARKER_ON_BUTTONS[0], {0, 1, 200, 200, 1}, true},
        {"delta on", {1, 0, 200, 200, 1}, MARKER_ON_BUTTONS[1], {1, 1, 200, 200, 1}, true},
        {"peak", {1, 0, 200, 200, 1}, MARKER_PEAK_BUTTON, {1, 0, 123, 200, 1}, true},
        {"one down", {1, 0, 200, 200, 1}, LEFT1, {1, 0, 199, 200, 1}, true},
        {"one down from 0 wraps", {1, 0, 0, 200, 1}, LEFT1, {1, 0, 65535, 200, 1}, true},
        {"twenty down wraps", {1, 0, 10, 200, 1}, LEFT2, {1, 0, 65526, 200, 1}, true},
        {"one up", {1, 0, 200, 200, 1}, RIGHT1, {1, 0, 201, 200, 1}, true},
        {"twenty up near the end", {1, 0, 390, 200, 1}, RIGHT2, {1, 0, 399, 200, 1}, true},
        {"one up at the last bin", {1, 0, 399, 200, 1}, RIGHT1, {1, 0, 399, 200, 1}, true},
        {"one up from a wrapped bin", {1, 0, 65535, 200, 1}, RIGHT1, {1, 0, 399, 200, 1}, true},
        {"delta twenty down", {1, 1, 200, 200, 1}, DLEFT2, {1, 1, 200, 180, 1}, true},
        {"delta one up", {1, 1, 200, 10, 1}, DRIGHT1, {1, 1, 200, 11, 1}, true},
        {"delta twenty up near the end", {1, 1, 200, 395, 1}, DRIGHT2, {1, 1, 200, 399, 1}, true},
        {"frozen trace", {1, 0, 200, 200, 1}, MARKER_TRACE_BUTTONS[1], {1, 0, 200, 200, 2}, true},
        {"blank trace refused",
         {1, 0, 200, 200, 2},
         MARKER_TRACE_BUTTONS[2],
         {1, 0, 200, 200, 2},
         false},
        {"a miss", {1, 1, 50, 60, 1}, test::NO_BUTTON, {1, 1, 50, 60, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Sound.Clicks = 0;
        Store.Values.clear();
        // With 400 bins the last one is 399: 390 + 20 = 410 is held there, and so is 65535 + 1
        // from a wrapped bin.
        ReportSweep(48000, 400, 5);
        // TraceRecord is indexed by the trace number from 1 but MARKER_TRACE_BUTTONS from 0, so
        // button 1 picks the frozen trace 2 and button 2 the blank trace 3.
        State->TraceRecord[1].Mode = TRACE_LIVE;
        State->TraceRecord[2].Mode = TRACE_FREEZE;
        State->TraceRecord[3].Mode = TRACE_BLANK;
        CPlotMarkers& m = State->PlotMarkers;
        // The last value is the peak bin; the peak case expects MarkerBin to go from 200 to this
        // 123.
        m = {c.Before.MarkerOn,  c.Before.DeltaOn,  c.Before.MarkerTrace,
             c.Before.MarkerBin, c.Before.DeltaBin, 123};
        Open(PANEL_MARKER);
        TapIn(c.Button);
        EXPECT_EQ((CMarkers{m.MarkerOn, m.DeltaOn, m.MarkerBin, m.DeltaBin, m.MarkerTrace}),
                  c.After);
        EXPECT_EQ(Sound.Clicks, c.Accepted ? 1 : 0);
        EXPECT_EQ(State->MarkerCentreRequest, 0);
        // All five settings are expected even after a miss or a refused trace; only the click
        // depends on acceptance. Bins are saved unsigned, so a wrapped one is stored as 65535 and
        // not as -1.
        EXPECT_EQ(Store.Values,
                  (std::map<std::string, int32_t>{{"MarkerOn", c.After.MarkerOn},
                                                  {"MarkerBin", c.After.MarkerBin},
                                                  {"DeltaOn", c.After.DeltaOn},
                                                  {"DeltaBin", c.After.DeltaBin},
                                                  {"MarkerTrace", c.After.MarkerTrace}}));
        EXPECT_TRUE(State->Sent.empty());
    }
}

TEST_F(MarkerPanel, CentreAsksForTheMiddleAtTheNextSweepWithoutRetuning) {
    ReportSweep(48000, 400, 5);
    State->SetCenterMHz = 2437.0;
    Open(PANEL_MARKER);
    TapIn(MARKER_CENTRE_BUTTON);
    EXPECT_EQ(State->MarkerCentreRequest, 1);
    // The middle comes from the reported sweep, 400 / 2 = 200, not from the centre frequency set
    // above.
    EXPECT_EQ(State->PlotMarkers.MarkerBin, 200);
    EXPECT_EQ(State->SetCenterMHz, 2437.0);
    EXPECT_TRUE(State->Sent.empty());
    EXPECT_EQ(Sound.Clicks, 1);
    EXPECT_EQ(Store.Values.count("MarkerBin"), 1u);
}

TEST(MarkerSteps, UpStopsAtTheLastBinOfTheSweep) {
    // With no sweep there is no last bin, and subtracting 1 from an unsigned 0 would give a huge
    // limit, so 5 + 20 must end at 0. With 100000 bins the 16-bit field is the limit: 65530 + 20 =
    // 65550 becomes 65535.
    struct Case {
        uint16_t Bin;
        int Step;
        uint32_t SweepBins;
        uint16_t After;
    } cases[] = {
        {0, 1, 0, 0},                // no sweep yet
        {5, 20, 0, 0},               //
        {0, 1, 1, 0},                // a single bin
        {65530, 20, 100000, 65535},  // the widest sweep: held at the field's top
        {65535, -1, 100000, 65534},  //
        {0, -20, 400, 65516},        // below 0 wraps for the plot to recentre
        {380, 19, 400, 399},         //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepMarkerBin(c.Bin, c.Step, c.SweepBins), c.After)
            << c.Bin << " " << c.Step << " of " << c.SweepBins;
    }
}

TEST_F(MarkerPanel, FramesWhatIsOnAndTheChosenTrace) {
    const QRgb yellow = HIGHLIGHT_YELLOW.ToQColor().rgb();
    // A frame is recognised by one pixel, in the middle of the rectangle's top edge.
    auto framed = [&](const QImage& image, const CScreenRect& r) {
        return test::Pixel(image, (r.Left + r.Right) / 2, r.Top) == yellow;
    };
    struct Case {
        uint8_t MarkerOn, DeltaOn;
        int16_t Trace;
    } cases[] = {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 1}, {0, 0, 7}};
    for (const Case& c : cases) {
        // A uint8_t streams as a character, so the switches are converted to int to be readable.
        SCOPED_TRACE(testing::Message() << int{c.MarkerOn} << int{c.DeltaOn} << c.Trace);
        State->PlotMarkers.MarkerOn = c.MarkerOn;
        State->PlotMarkers.DeltaOn = c.DeltaOn;
        State->PlotMarkers.MarkerTrace = c.Trace;
        Open(PANEL_MARKER);
        const QImage image = test::PaintedPanel(Panel);
        EXPECT_EQ(framed(image, MARKER_ON_HIGHLIGHTS[0]), c.MarkerOn != 0);
        EXPECT_EQ(framed(image, MARKER_ON_HIGHLIGHTS[1]), c.DeltaOn != 0);
        for (int t = 1; t <= 3; ++t) {
            // Trace 7 equals no t, so in that case none of the three buttons may be framed.
            EXPECT_EQ(framed(image, MARKER_TRACE_BUTTONS[t - 1]), t == c.Trace) << "trace " << t;
        }
    }
}

}  // namespace
}  // namespace tq
