/*
 * Draws the texts, markers and channel outlines that lie over a plot onto a black frame and checks
 * their place and colour pixel by pixel. The full set goes through CSpectrumPlot::DrawOverlays,
 * the shorter one through DrawShortOverlays with a style for each view. Tests change State or the
 * plot's marker fields and draw through DrawFull or DrawShort, which start from a new black frame,
 * so any other colour comes from the overlays. Drawing can also write back: a marker that was not
 * found is moved to the middle bin in State.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "DisplayFixture.h"
#include "display/ShortOverlays.h"
#include "display/TextBox.h"
#include "display/TraceOverlays.h"
#include "display/TracePass.h"
#include "resources/ArtFonts.h"

namespace tq {
namespace {

using test::Pixel;
using test::Rgb;

// qRgb sets the alpha byte to 0xff, so the value compares equal to an opaque pixel read from the
// frame.
const QRgb TEAL = qRgb(0, 64, 64);

class Overlays : public ::testing::Test {
protected:
    void SetUp() override {
        test::SetSweepHeader(*State, 48000, 400, 1, -40);
        State->SweepBins = 400;
        // Without these, DrawOverlays would take the markers as not found and move their bins to
        // the middle of the sweep.
        Plot.MarkerFound = Plot.DeltaFound = true;
    }

    QImage DrawFull(uint32_t logBytes = 0) {
        QImage frame = test::BlackFrame();
        QPainter painter(&frame);
        Plot.DrawOverlays(painter, *State, logBytes);
        return frame;
    }

    QImage DrawShort(const CShortOverlayStyle& style) {
        QImage frame = test::BlackFrame();
        QPainter painter(&frame);
        DrawShortOverlays(painter, *State, style, 1234);
        return frame;
    }

    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    // Must stay below State: members are initialised in the order of declaration, and this one
    // reads the markers in State.
    CSpectrumPlot Plot{State->PlotMarkers};
};

// The text's backing and ink lie inside its box, touch its top-left or
// top-right corner as aligned, and nothing else is painted.
void ExpectTextIn(const QImage& frame, const CScreenRect& box, QRgb ink, QRgb paper,
                  const char* what, const CScreenRect& all = {0, 0, 240, 268}) {
    // Names the case in each failure message, since many cases share the checks below.
    SCOPED_TRACE(what);
    const CScreenRect inked = test::BoundsOf(frame, all, ink);
    // With no ink the bounds mean nothing, so the checks stop here. ASSERT leaves only this
    // helper; the calling test goes on to its next case.
    ASSERT_GT(inked.Width(), 0);
    EXPECT_GE(inked.Left, box.Left);
    EXPECT_LE(inked.Right, box.Right);
    EXPECT_GE(inked.Top, box.Top);
    EXPECT_LE(inked.Bottom, box.Bottom);
    const CScreenRect backed = test::BoundsOf(frame, all, paper);
    ASSERT_GT(backed.Width(), 0);
    EXPECT_GE(backed.Left, box.Left);
    EXPECT_LE(backed.Right, box.Right);
    EXPECT_EQ(backed.Top, box.Top);  // anchored at the top of the box
    EXPECT_LE(backed.Bottom, box.Bottom);
    // The backing must be at least ten rows high, a full line of text and not a sliver. For the
    // box from 99 to 111 its bottom has to lie between 109 and 111.
    EXPECT_GE(backed.Bottom, box.Top + 10);
}

// Each case switches on a single text in an otherwise fresh state, so ink or backing found outside
// the expected box belongs to that text and fails the case.
TEST_F(Overlays, EachStatusTextHasItsBoxColourAndBacking) {
    struct Case {
        const char* What;
        void (*Set)(CAnalyzerState&);
        CScreenRect Box;
        QRgb Ink;
    } cases[] = {
        {"averaging",
         [](CAnalyzerState& s) { s.ScreenAvg = 2; },
         {35, 99, 200, 111},
         qRgb(0, 255, 128)},
        {"smoothing",
         [](CAnalyzerState& s) { s.VideoSmoothOn = 1; },
         {35, 111, 220, 123},
         qRgb(128, 0, 192)},
        {"clipped",
         [](CAnalyzerState& s) { s.SweepHeader[14] = 0x01; },
         {180, 75, 230, 87},
         qRgb(64, 240, 64)},
        {"battery",
         [](CAnalyzerState& s) { s.SweepHeader[14] = 0x02; },
         {30, 75, 230, 87},
         qRgb(240, 0, 0)},
        {"time marker",
         [](CAnalyzerState& s) {
             s.PanelSwitches.TimeMarkerShow = 1;
             // The largest 32-bit value has ten digits, the widest number the 80 columns of this
             // box must hold.
             s.TimeMarkerVal = 4294967295u;
         },
         {150, 180, 230, 193},
         qRgb(64, 240, 64)},
        {"waiting",
         [](CAnalyzerState& s) { s.TriggerState = 1; },
         {80, 165, 230, 177},
         qRgb(64, 240, 64)},
        {"triggered",
         [](CAnalyzerState& s) { s.TriggerState = 17; },
         {80, 165, 230, 177},
         qRgb(64, 240, 64)},
        {"logging",
         [](CAnalyzerState& s) { s.Logging = 1; },
         {35, 180, 200, 193},
         qRgb(64, 240, 64)},
    };
    for (const Case& c : cases) {
        // A new state removes what the previous case switched on. The fixture's Plot was built
        // from the markers of the state replaced here, so the loop builds a plot of its own.
        State = test::MakeState();
        test::SetSweepHeader(*State, 48000, 400, 1, -40);
        State->SweepBins = 400;
        CSpectrumPlot plot{State->PlotMarkers};
        c.Set(*State);
        QImage frame = test::BlackFrame();
        {
            // The inner scope ends the painter before the frame is read.
            QPainter painter(&frame);
            plot.DrawOverlays(painter, *State, 123456);
        }
        ExpectTextIn(frame, c.Box, c.Ink, TEAL, c.What);
    }
}

TEST_F(Overlays, QuietStatesWriteNothing) {
    // These values sit next to ones that do write: averaging shows at 2 but not at 1, and the
    // trigger text shows at 1 and 17 but not at 16.
    State->ScreenAvg = 1;
    State->TriggerState = 16;
    State->Logging = 0;
    State->PanelSwitches.SetViewChannels(2);  // shadowing on, but no preset tuned
    const QImage frame = DrawFull();
    EXPECT_EQ(test::ColoursIn(frame, {0, 0, 240, 268}), std::set<QRgb>{Rgb(0, 0, 0)});
}

TEST_F(Overlays, TextsAlignInTheirBoxes) {
    State->SweepHeader[14] = 0x02;
    State->PanelSwitches.TimeMarkerShow = 1;
    State->TimeMarkerVal = 7;
    const QImage frame = DrawFull();
    const CScreenRect battery = test::BoundsOf(frame, {30, 75, 230, 87}, TEAL);
    // Centred text may have margins one column apart when the space left over is odd: 151 columns
    // in a box of 200 leave 24 and 25.
    EXPECT_LE(std::abs((battery.Left - 30) - (230 - battery.Right)), 1);
    const CScreenRect mark = test::BoundsOf(frame, {150, 180, 230, 193}, TEAL);
    // The right edge is exclusive, so the last backed column is 229, flush with the box.
    EXPECT_EQ(mark.Right, 230);
    EXPECT_GT(mark.Left, 150);
}

TEST_F(Overlays, MarkerSymbolsSitOnTheirPointsInsideThePlot) {
    CPlotMarkers& markers = State->PlotMarkers;
    markers.MarkerOn = 1;
    markers.DeltaOn = 1;
    // The positions are set by hand, and SetUp has marked both as found, so no trace has to be
    // drawn first.
    Plot.MarkerX = 100;
    Plot.MarkerY = 150;
    Plot.DeltaX = 60;
    Plot.DeltaY = 120;
    const QImage frame = DrawFull();
    // White block above the marker point, its tip one row above it.
    EXPECT_EQ(Pixel(frame, 97, 139), Rgb(255, 255, 255));
    // With the corner checked above, this gives a block of seven columns, 97 to 103, and rows 139
    // to 146 for a point at (100, 150). It starts 3 columns left of the point and 11 rows above
    // it.
    EXPECT_EQ(Pixel(frame, 103, 146), Rgb(255, 255, 255));
    EXPECT_EQ(Pixel(frame, 100, 149), Rgb(255, 255, 255));
    // Beside the one-pixel tip the symbol's backing shows, while the point itself, one row lower,
    // stays uncovered so the trace remains visible.
    EXPECT_EQ(Pixel(frame, 99, 149), TEAL);
    EXPECT_EQ(Pixel(frame, 100, 150), Rgb(0, 0, 0));
    EXPECT_EQ(Pixel(frame, 60, 119), Rgb(255, 255, 0));
    // The delta symbol has the same shape around its own point: 60 - 3 = 57 and 120 - 11 = 109.
    EXPECT_EQ(Pixel(frame, 57, 109), Rgb(255, 255, 0));
    // The readouts in white and yellow on teal.
    EXPECT_GT(test::CountColour(frame, {35, 75, 200, 87}, Rgb(255, 255, 255)), 0);
    EXPECT_GT(test::CountColour(frame, {35, 87, 200, 99}, Rgb(255, 255, 0)), 0);
    EXPECT_GT(test::CountColour(frame, {35, 75, 200, 87}, TEAL), 0);

    // At the top row the symbol is cut at the plot's edge, so nothing lands
    // on the panel strip above.
    Plot.MarkerY = 73;
    // For the marker at row 73 the block would cover rows 62 to 69, leaving just the tip at row
    // 72. For the delta at column 29 it would begin at column 26, one left of the plot, and is cut
    // there too.
    Plot.DeltaX = 29;
    const QImage top = DrawFull();
    EXPECT_EQ(test::CountColour(top, {0, 0, 240, 71}, Rgb(255, 255, 255)), 0);
    EXPECT_EQ(Pixel(top, 100, 72), Rgb(255, 255, 255));
    EXPECT_EQ(test::CountColour(top, {0, 71, 27, 196}, Rgb(255, 255, 0)), 0);
}

TEST_F(Overlays, BeforeAnyCaptureTheReadoutShowsAndTheSymbolIsOffThePlot) {
    State->SweepBins = 0;
    State->PlotMarkers.MarkerOn = 1;
    Plot.MarkerFound = false;
    const QImage frame = DrawFull();
    EXPECT_GT(test::CountColour(frame, {35, 75, 200, 87}, Rgb(255, 255, 255)), 0);
    // The readout is the only white allowed: none below its row, and in the next check none to the
    // left of its box.
    EXPECT_EQ(test::CountColour(frame, {0, 87, 240, 268}, Rgb(255, 255, 255)), 0);
    EXPECT_EQ(test::CountColour(frame, {0, 0, 35, 87}, Rgb(255, 255, 255)), 0);
    // The middle of a sweep with no bins is bin 0.
    EXPECT_EQ(State->PlotMarkers.MarkerBin, 0);
}

TEST_F(Overlays, MarkersNotFoundMoveToTheMiddleBin) {
    CPlotMarkers& markers = State->PlotMarkers;
    markers.MarkerBin = 17;
    markers.DeltaBin = 33;
    Plot.MarkerFound = false;
    Plot.DeltaFound = true;
    DrawFull();
    EXPECT_EQ(markers.MarkerBin, 200);
    // The two markers are judged separately: the delta was found and keeps its bin although the
    // marker moved to 400 / 2 = 200.
    EXPECT_EQ(markers.DeltaBin, 33);
    Plot.DeltaFound = false;
    // An odd number of bins rounds down: 30001 / 2 gives 15000.
    State->SweepBins = 30001;
    DrawFull();
    EXPECT_EQ(markers.DeltaBin, 15000);
}

// The frequency is (start + bin x stride) x 0.05 MHz. Start 48000, stride 4 and bin 100 give 48400
// x 0.05 = 2420 MHz; leaving out the stride would give 2405. A zero start, as before any header
// has arrived, gives 0.
TEST_F(Overlays, MarkerFrequencyFollowsStartAndStride) {
    struct Case {
        uint32_t Start;
        uint16_t Stride;
        uint32_t Bin;
        double MHz;
    } cases[] = {
        {48000, 1, 0, 2400.0}, {48000, 1, 200, 2410.0}, {48000, 4, 100, 2420.0}, {0, 1, 0, 0.0}};
    for (const Case& c : cases) {
        test::SetSweepHeader(*State, c.Start, 400, c.Stride, -40);
        EXPECT_DOUBLE_EQ(MarkerFrequencyMHz(*State, c.Bin), c.MHz);
    }
}

// Lines come in pairs, the left and right edge of a channel. Plan 0 draws none, plan 1 and plan 2
// place the 2.4 GHz channels differently, and plan 5 gives the same columns as plan 2. With both
// presets set, column 56 must stay black, where the 5 GHz set has a red line.
TEST_F(Overlays, ChannelOutlinesFollowThePresetAndPlan) {
    struct Case {
        const char* What;
        uint8_t BGPreset;
        uint8_t APreset;
        int16_t Plan;
        std::vector<std::pair<int, QRgb>> Lines;
    } cases[] = {
        {"FCC",
         1,
         0,
         1,
         {{30, qRgb(255, 255, 0)},
          {76, qRgb(255, 255, 0)},
          {81, qRgb(255, 255, 0)},
          {125, qRgb(255, 255, 0)},
          {131, qRgb(255, 255, 0)},
          {175, qRgb(255, 255, 0)}}},
        {"ETSI",
         1,
         0,
         2,
         {{30, qRgb(255, 255, 0)},
          {76, qRgb(255, 255, 0)},
          {91, qRgb(255, 255, 0)},
          {135, qRgb(255, 255, 0)},
          {151, qRgb(255, 255, 0)},
          {195, qRgb(255, 255, 0)}}},
        {"both presets: 2.4 GHz wins",
         1,
         1,
         5,
         {{30, qRgb(255, 255, 0)},
          {91, qRgb(255, 255, 0)},
          {151, qRgb(255, 255, 0)},
          {195, qRgb(255, 255, 0)},
          {56, qRgb(0, 0, 0)}}},
        {"5 GHz",
         0,
         1,
         1,
         {{35, qRgb(255, 0, 0)},
          {56, qRgb(255, 0, 0)},
          {57, qRgb(0, 255, 0)},
          {78, qRgb(0, 255, 0)},
          {186, qRgb(0, 0, 255)},
          {207, qRgb(0, 0, 255)}}},
        {"no preset", 0, 0, 1, {{30, qRgb(0, 0, 0)}, {35, qRgb(0, 0, 0)}}},
        {"shadowing off", 1, 0, 0, {{30, qRgb(0, 0, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        State->BGPreset = c.BGPreset;
        State->APreset = c.APreset;
        State->PanelSwitches.SetViewChannels(c.Plan);
        const QImage frame = DrawFull();
        for (const auto& [x, colour] : c.Lines) {
            // Together with the three checks below this fixes the line's extent: first row 73,
            // last row 193, black just above and below. A case that expects no line lists black as
            // its colour.
            EXPECT_EQ(test::ColoursIn(frame, {x, 73, x + 1, 180}), std::set<QRgb>{colour}) << x;
            EXPECT_EQ(Pixel(frame, x, 193), colour) << x;
            EXPECT_EQ(Pixel(frame, x, 72), Rgb(0, 0, 0)) << x;
            EXPECT_EQ(Pixel(frame, x, 194), Rgb(0, 0, 0)) << x;
        }
    }
}

TEST_F(Overlays, ChannelLabelsAreTransparentAndInTheirBoxes) {
    State->BGPreset = 1;
    State->PanelSwitches.SetViewChannels(1);
    const QImage frame = DrawFull();
    // Black and the ink alone: a backing colour or antialiased edges would add a third.
    const std::set<QRgb> expected = {Rgb(0, 0, 0), Rgb(255, 255, 0)};
    for (CScreenRect label : {CScreenRect{31, 180, 75, 190}, CScreenRect{82, 180, 124, 190},
                              CScreenRect{132, 180, 174, 190}}) {
        EXPECT_EQ(test::ColoursIn(frame, label), expected) << label.Left;
    }
    // Between the lines and off the label rows nothing is written.
    EXPECT_EQ(test::CountColour(frame, {31, 74, 75, 179}, Rgb(255, 255, 0)), 0);
    // The rows under the labels, down to the end of the lines, stay free as well.
    EXPECT_EQ(test::CountColour(frame, {31, 190, 75, 194}, Rgb(255, 255, 0)), 0);
}

TEST_F(Overlays, EveryChannelLabelIsWrittenWithinItsBoxBetweenTheLines) {
    struct Case {
        uint8_t BGPreset, APreset;
        int16_t Plan;
        QRgb Ink;
        CScreenRect Box;
        const char* Label;
    } cases[] = {
        {1, 0, 1, qRgb(255, 255, 0), {31, 180, 75, 190}, "<- CH 1 ->"},
        {1, 0, 1, qRgb(255, 255, 0), {82, 180, 124, 190}, "<- CH 6 ->"},
        {1, 0, 1, qRgb(255, 255, 0), {132, 180, 174, 190}, "< CH 11 >"},
        {1, 0, 2, qRgb(255, 255, 0), {31, 180, 75, 190}, "<- CH 1 ->"},
        {1, 0, 2, qRgb(255, 255, 0), {92, 180, 134, 190}, "<- CH 7 ->"},
        {1, 0, 2, qRgb(255, 255, 0), {152, 180, 194, 190}, "< CH 13 >"},
        {0, 1, 1, qRgb(255, 0, 0), {36, 180, 55, 190}, "<U1>"},
        {0, 1, 1, qRgb(0, 255, 0), {58, 180, 77, 190}, "<U2>"},
        {0, 1, 1, qRgb(0, 0, 255), {187, 180, 206, 190}, "<U3>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Plan << " at " << c.Box.Left);
        State->BGPreset = c.BGPreset;
        State->APreset = c.APreset;
        State->PanelSwitches.SetViewChannels(c.Plan);
        const QImage frame = DrawFull();
        // The label is whole and between its lines: as much ink there as the
        // same text, in the size its box gives it, written where nothing
        // clips it. Its box is centred between the lines.
        const CScreenRect between = {c.Box.Left, 174, c.Box.Right + 1, 194};
        const int ink = test::CountColour(frame, between, c.Ink | 0xff000000u);
        const CScreenRect bounds = test::BoundsOf(frame, between, c.Ink | 0xff000000u);
        EXPECT_LE(std::abs((bounds.Left - c.Box.Left) - (c.Box.Right - bounds.Right)), 1);
        QImage alone = test::BlackFrame();
        {
            QPainter painter(&alone);
            const QString text = QString::fromLatin1(c.Label);
            CTextBox free;
            free.Box = {10, 10, 230, 60};
            // The font is already fitted to the width of the label's own box. Shrinking stays off
            // so that the roomy box here cannot change the size, or the two ink counts would not
            // be comparable.
            free.ShrinkToFit = false;
            DrawBoxedText(painter, free, text, FittedFont(ArialCellFont(12), text, c.Box.Width()),
                          QColor(c.Ink), std::nullopt);
        }
        EXPECT_EQ(ink, test::CountColour(alone, {0, 0, 240, 268}, c.Ink | 0xff000000u));
    }
}

// Without a warning the log line is backed by the view's own colour. With the clipped or battery
// flag set, the warning's teal carries over to the log line.
TEST_F(Overlays, ShortSetBacksTheLogLineWithTheViewColourUnlessAWarningCameFirst) {
    struct Case {
        const CShortOverlayStyle* Style;
        uint8_t Flags;
        QRgb LogBacking;
    } cases[] = {
        {&PERSISTENCE_OVERLAYS, 0x00, qRgb(128, 0, 0)},
        {&PERSISTENCE_OVERLAYS, 0x01, qRgb(0, 64, 64)},
        {&SPECTROGRAM_OVERLAYS, 0x02, qRgb(0, 64, 64)},
        {&HISTOGRAM_OVERLAYS, 0x00, qRgb(0, 0, 128)},
    };
    for (const Case& c : cases) {
        State->Logging = 1;
        State->SweepHeader[14] = c.Flags;
        const QImage frame = DrawShort(*c.Style);
        const CScreenRect logBox = {35, 180, 200, 193};
        EXPECT_GT(test::CountColour(frame, logBox, c.LogBacking), 0) << int(c.Flags);
        EXPECT_GT(test::CountColour(frame, logBox, Rgb(64, 240, 64)), 0);
        // The log line uses the same green ink further down, so the search ends at row 150;
        // otherwise the bounds would take in both texts.
        if (c.Flags & 0x01)
            ExpectTextIn(frame, {180, 75, 230, 87}, qRgb(64, 240, 64), TEAL, "clipped",
                         {0, 0, 240, 150});
    }
    // With logging off, the battery text is the only green, and the whole frame can be searched.
    // In this set its box starts at column 150 and its ink is green; in the full set it starts at
    // 30 and is red.
    State->Logging = 0;
    State->SweepHeader[14] = 0x02;
    const QImage battery = DrawShort(PERSISTENCE_OVERLAYS);
    ExpectTextIn(battery, {150, 75, 230, 87}, qRgb(64, 240, 64), TEAL, "battery");
}

}  // namespace
}  // namespace tq
