/*
 * Draws whole frames of the main view and reads pixels and colour counts back, to pin down which
 * layers a pass paints and which it leaves alone. Each test prepares the shared State and Panel,
 * runs DrawMainView and examines the 240 x 268 image. A pass uses up the redraw requests it
 * serves, so the menu strip and status line keep their old pixels until something asks again,
 * while the plot and level axis are painted anew each time. Rectangles are half open: the right
 * column and bottom row lie outside.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "display/LogFileLength.h"
#include "display/MainViewPainter.h"
#include "display/StatusLine.h"
#include "display/TracePass.h"
#include "resources/DisplayColours.h"
#include "resources/LayoutTypes.h"

namespace tq {
namespace {

using test::Pixel;
using test::Rgb;

// GoogleTest builds a new fixture for each test, so the painter, its frame and the pending
// requests start afresh and no test depends on the one before.
class MainView : public ::testing::Test, protected test::CPainterRig {
protected:
    void SetUp() override {
        // The start is in steps of 0.05 MHz: 48000 is 2400 MHz, and 400 bins at stride 1 cover 20
        // MHz. The plot's top level is -40.
        test::SetSweepHeader(*State, 48000, 400, 1, -40);
        State->SweepBins = 400;
        State->CenterMHz = 2437.0;
        State->SpanMHz = 100.0;
        State->RbwKHz = 100.0;
        // With all bands present no preset button is patched, so a test takes away just the band
        // it is about.
        State->Band900 = State->Band2400 = State->Band4900 = State->Band5000 = 1;
    }

    // A test-only view that marks the plot region, to see when it is drawn.
    class CMarkView : public IMeasurementView {
    public:
        void DrawView(QPainter& painter, CViewPass&) override {
            ++Draws;
            painter.fillRect(QRect(27, 71, 205, 125), QColor(1, 2, 3));
        }
        int Draws = 0;
    };
};

TEST_F(MainView, FirstPassDrawsEveryLayerAndClearsTheRequests) {
    const QImage& frame = Painter.DrawMainView();
    EXPECT_EQ(frame.size(), QSize(240, 268));
    EXPECT_EQ(Panel.Paints, 1);
    EXPECT_EQ(Pixel(frame, 5, 5), Panel.PanelColour);
    EXPECT_EQ(Pixel(frame, 27, 71), Rgb(255, 255, 255));                             // grid frame
    EXPECT_EQ(Pixel(frame, 40, 80), PLOT_FILL);                                      // grid fill
    EXPECT_GT(test::CountColour(frame, {0, 197, 240, 208}, Rgb(255, 255, 255)), 0);  // status
    EXPECT_EQ(Pixel(frame, 10, 250), EMPTY_SLOT);  // blank button of page 1
    const CRedrawFlags& flags = State->RedrawFlags;
    // A request left set would make the next pass paint that layer again, which the tests of later
    // passes rule out.
    EXPECT_FALSE(flags.EraseBackground || flags.Panel || flags.SpectrogramFrame ||
                 flags.MenuStrip || flags.StatusLine);
}

TEST_F(MainView, LaterPassesRedrawOnlyWhatWasRequested) {
    // A view that paints over the whole frame once shows which layers a
    // later pass draws again.
    class CScribbleView : public IMeasurementView {
    public:
        void DrawView(QPainter& painter, CViewPass&) override {
            painter.fillRect(QRect(0, 0, 240, 268), QColor(9, 9, 9));
        }
    } scribble;
    // This pass uses up the requests pending at the start. Without it the panel, menu and status
    // line could be painted after the scribble and hide what the third pass does by itself.
    Painter.DrawMainView();
    Painter.SetMeasurementView(DISPLAY_PERSISTENCE, &scribble);
    State->DisplayMode = DISPLAY_PERSISTENCE;
    Painter.DrawMainView();
    State->DisplayMode = DISPLAY_SPECTRUM;
    // The reference stays on the painter's own image, so the checks further down see what the
    // later passes painted without fetching it again.
    const QImage& frame = Painter.DrawMainView();
    EXPECT_EQ(Panel.Paints, 1);
    EXPECT_EQ(Pixel(frame, 5, 5), Rgb(9, 9, 9));
    EXPECT_EQ(Pixel(frame, 100, 203), Rgb(9, 9, 9));  // status line left alone
    EXPECT_EQ(Pixel(frame, 10, 250), Rgb(9, 9, 9));   // menu strip left alone
    EXPECT_EQ(Pixel(frame, 40, 80), PLOT_FILL);       // the plot is drawn every pass
    EXPECT_EQ(Pixel(frame, 10, 71), Rgb(0, 0, 0));    // and so is the level axis

    // A changed plan alone must bring the status line back, with no StatusLine request. The
    // painter resets PlanChanged, and the scribble at column 1 gives way to the line's black
    // ground.
    State->PlanChanged = 1;
    Painter.DrawMainView();
    EXPECT_EQ(State->PlanChanged, 0);
    EXPECT_EQ(Pixel(frame, 1, 203), Rgb(0, 0, 0));

    State->RedrawFlags.MenuStrip = true;
    State->RedrawFlags.EraseBackground = true;
    Painter.DrawMainView();
    EXPECT_EQ(Pixel(frame, 10, 250), EMPTY_SLOT);
    // Column 235 is right of the plot, which ends at column 231, so only the erase can have
    // removed the scribble there.
    EXPECT_EQ(Pixel(frame, 235, 100), Rgb(0, 0, 0));  // erased, drawn by nobody
}

TEST_F(MainView, StatusLineIsCentredWhiteOnBlack) {
    const QImage& frame = Painter.DrawMainView();
    const CScreenRect status = {0, 197, 240, 208};  // the rows the menu leaves visible
    // The exact set of two colours also rules out antialiased text, whose edges would add greys.
    EXPECT_EQ(test::ColoursIn(frame, status), (std::set<QRgb>{Rgb(0, 0, 0), Rgb(255, 255, 255)}));
    const CScreenRect ink = test::BoundsOf(frame, status, Rgb(255, 255, 255));
    // Compares the left and right margins: ink from 20 to 221 leaves 20 and 19, a difference of 1.
    EXPECT_LE(std::abs(ink.Left - (240 - ink.Right)), 2) << ink.Left << ".." << ink.Right;
    EXPECT_GE(ink.Left, 0);
    EXPECT_GT(ink.Width(), 150);  // the whole readout, not a clipped middle
}

TEST_F(MainView, StatusLineShowsTheReconnectNoticeWhileTheLineIsGone) {
    const CScreenRect status = {0, 197, 240, 208};
    State->LinkLost = 1;
    // The request is raised by hand, so the test covers which text is chosen and not what triggers
    // the redraw.
    State->RedrawFlags.StatusLine = true;
    const QImage& lost = Painter.DrawMainView();
    EXPECT_EQ(test::ColoursIn(lost, status), (std::set<QRgb>{Rgb(0, 0, 0), Rgb(255, 255, 0)}));
    EXPECT_GT(test::BoundsOf(lost, status, Rgb(255, 255, 0)).Width(), 150);

    State->LinkLost = 0;
    State->RedrawFlags.StatusLine = true;
    const QImage& back = Painter.DrawMainView();
    EXPECT_EQ(test::CountColour(back, status, Rgb(255, 255, 0)), 0) << "the readout returns";
    EXPECT_GT(test::CountColour(back, status, Rgb(255, 255, 255)), 0);
}

TEST_F(MainView, StatusLineShowsThePlanAskedForUntilTheBoardReportsOne) {
    // FACTORY DEFAULT with no board: the plan asked for, not zeros.
    State->SetCenterMHz = 2410.0;
    State->SetSpanMHz = 20.0;
    State->SetRbwKHz = 50.0;
    // SetUp has already filled CenterMHz, SpanMHz and RbwKHz, so values in those fields are not
    // enough to make the text use them.
    EXPECT_EQ(StatusLineText(*State), "CTR=2410.000 MHz SPAN=20.000 MHz RBW=50 kHz");
    // Once reported, the board's plan, whatever was asked for since.
    State->CenterMHz = 2437.0;
    State->SpanMHz = 10.0;
    State->RbwKHz = 100.0;
    // Storing the reported block in LastReported plays the part of the board's report. From here
    // the text follows the reported fields, and the 5200 MHz asked for next must not show.
    State->ReportedBlockBytes(State->LastReported);
    State->SetCenterMHz = 5200.0;
    EXPECT_EQ(StatusLineText(*State), "CTR=2437.000 MHz SPAN=10.000 MHz RBW=100 kHz");
}

TEST_F(MainView, LevelAxisLabelsTheGridLinesInItsStrip) {
    const QImage& frame = Painter.DrawMainView();
    const CScreenRect axis = {0, 70, 26, 197};
    EXPECT_EQ(test::ColoursIn(frame, axis), (std::set<QRgb>{Rgb(0, 0, 0), Rgb(255, 255, 255)}));
    // Nine labels, 15 rows apart. The last band would end at row 202 and is cut at 197, or the
    // white ink of the status line would be counted as part of the label.
    for (int i = 0; i < 9; ++i) {
        // Each label's ink is right-aligned near column 25 and centred on its box.
        const CScreenRect band = {0, 67 + 15 * i, 26, std::min(82 + 15 * i, 197)};
        const CScreenRect ink = test::BoundsOf(frame, band, Rgb(255, 255, 255));
        EXPECT_GT(ink.Width(), 0) << "label " << i;
        EXPECT_GE(ink.Right, 22) << "label " << i;
        EXPECT_LE(ink.Right, 25) << "label " << i;
        // Both sides are twice the centre row, which avoids halves: label 2 should give 149 + 60 =
        // 209, centre 104.5, and may be off by two rows.
        EXPECT_LE(std::abs((ink.Top + ink.Bottom) - (71 + 78 + 30 * i)), 4) << "label " << i;
    }
    // Nothing spills into the panel strip above.
    EXPECT_EQ(test::CountColour(frame, {0, 60, 26, 70}, Rgb(255, 255, 255)), 0);
}

TEST_F(MainView, LevelAxisLeavesTheStatusLineAlone) {
    Painter.DrawMainView();
    // The axis is painted every pass but the status line only on request, so a label spilling
    // below row 196 would leave damage that nothing repairs. The copy is needed because the next
    // pass paints into the same frame.
    const QImage before = Painter.Frame().copy(0, 197, 240, 11);
    // The level is a signed 16-bit value with its low byte first: -110 is 0xff92, so 0x92 goes
    // here and 0xff into the next byte.
    State->SweepHeader[12] = static_cast<uint8_t>(-110);  // a three-digit bottom label
    State->SweepHeader[13] = 0xff;
    const QImage& frame = Painter.DrawMainView();
    EXPECT_EQ(frame.copy(0, 197, 240, 11), before);
}

TEST_F(MainView, MenuPageTwoPatchesExactlyTheButtonsOfMissingBands) {
    // Each patch covers its PSET button whole (42 x 15) and nothing of the gaps around it.
    struct Case {
        uint8_t CAnalyzerState::*Band;
        CScreenRect Button;
    } cases[] = {
        {&CAnalyzerState::Band900, {94, 212, 136, 227}},
        {&CAnalyzerState::Band2400, {94, 230, 136, 245}},
        {&CAnalyzerState::Band4900, {94, 248, 136, 263}},
        {&CAnalyzerState::Band5000, {139, 212, 181, 227}},
    };
    Panel.Page = 2;
    for (const Case& c : cases) {
        // Puts back the band the previous case took away, so exactly one is missing.
        State->Band900 = State->Band2400 = State->Band4900 = State->Band5000 = 1;
        (*State).*c.Band = 0;
        // The strip is painted only on request; without this the previous case's patch would still
        // be there.
        State->RedrawFlags.MenuStrip = true;
        const QImage& frame = Painter.DrawMainView();
        EXPECT_EQ(test::CountColour(frame, c.Button, EMPTY_SLOT), 42 * 15);
        // The inner count of 630 proves the button fully covered. The same count with one more
        // pixel on each side proves that the patch does not run over the edge.
        EXPECT_EQ(test::CountColour(frame, Grown(c.Button, 1), EMPTY_SLOT), 42 * 15);
        // The other preset buttons show their faces.
        for (const Case& other : cases) {
            if (other.Band == c.Band) continue;
            EXPECT_EQ(test::CountColour(frame, other.Button, EMPTY_SLOT), 0);
        }
    }
}

TEST_F(MainView, AssistPagesOwnTheViewWhileShown) {
    CMarkView mark;
    Painter.SetMeasurementView(1, &mark);
    Panel.AssistPage = true;
    const QImage& frame = Painter.DrawMainView();
    EXPECT_EQ(Panel.Paints, 1);
    EXPECT_EQ(mark.Draws, 0);
    EXPECT_EQ(Pixel(frame, 100, 240), Rgb(0, 0, 0));
    // The menu request is dropped although the menu area stays black, so the strip needs a new
    // request once the assist page is left.
    EXPECT_FALSE(State->RedrawFlags.MenuStrip);
}

TEST_F(MainView, EachDisplayModeDrawsItsOwnViewAndOthersNone) {
    CMarkView mark;
    Painter.SetMeasurementView(3, &mark);
    struct Case {
        int16_t Mode;
        int Draws;
    } cases[] = {{3, 1}, {2, 0}, {0, 0}, {5, 0}, {-1, 0}};
    // Only mode 3 has a view set by this test. The mode is signed, so -1 must also pass without
    // reaching that view.
    for (const Case& c : cases) {
        mark.Draws = 0;
        State->DisplayMode = c.Mode;
        Painter.DrawMainView();
        EXPECT_EQ(mark.Draws, c.Draws) << c.Mode;
    }
}

TEST_F(MainView, LogLineShowsTheLengthTheShellReports) {
    class CFixedLength : public ILogFileLength {
    public:
        // Above 2147483647, the largest signed 32-bit value, so the length has to stay unsigned on
        // its way to the log line. Only the presence of ink is checked, not the digits.
        uint32_t LogFileLength() const override { return 4000000000u; }
    } length;
    Painter.SetLogFileLength(&length);
    State->Logging = 1;
    const QImage& frame = Painter.DrawMainView();
    EXPECT_GT(test::CountColour(frame, {35, 180, 200, 193}, Rgb(64, 240, 64)), 0);
}

}  // namespace
}  // namespace tq
