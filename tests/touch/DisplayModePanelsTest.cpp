// The spectrogram, persistence and histogram panels: their steps and
// limits, RESET and CLEAR, the help pages, and the figures they show.
#include <gtest/gtest.h>

#include "display/ModeViews.h"
#include "resources/ModeBitmaps.h"
#include "resources/PanelLayout.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/DisplayModePanels.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

// Taps the buttons of three display panels through the control panel's own routing and checks the
// model behind each one. The spectrogram and histogram keep their settings in the shared views
// that InstallDisplayModePanels returns, while the persistence depth lives in the analyzer state.
// CurrentPanel decides which panel receives a tap, so each test sets it first. Click counts are
// compared with a value taken just before the tap, because the sound sink keeps counting through a
// whole test.
class DisplayModePanelsTest : public ::testing::Test {
protected:
    // Hits one pixel inside the top left corner, so the button is found by its rectangle and not
    // by a direct call.
    void Tap(const CScreenRect& r) { Panel.RoutePanelTap(r.Left + 1, r.Top + 1); }

    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    test::CCountingSoundSink Sound;
    CControlPanel Panel{*State, Sound};
    // Members are built in the order they are declared: the panel needs the state and the sink,
    // and the views are installed on the finished panel. Keep this one last.
    std::shared_ptr<CModeViews> Views = InstallDisplayModePanels(Panel);
};

TEST_F(DisplayModePanelsTest, SpectrogramScaleStepsKeepFourDecibelsBetweenItsEnds) {
    const struct {
        int16_t Min, Max;
        CScreenRect Button;
        int16_t MinAfter, MaxAfter;
    } cases[] = {
        {-90, -20, SPECTROGRAM_MAX_BUTTONS[0], -90, -19},
        {-90, -20, SPECTROGRAM_MAX_BUTTONS[1], -90, -21},
        {-90, -20, SPECTROGRAM_MIN_BUTTONS[0], -89, -20},
        {-90, -20, SPECTROGRAM_MIN_BUTTONS[1], -91, -20},
        {-60, -56, SPECTROGRAM_MAX_BUTTONS[1], -60, -56},
        {-60, -56, SPECTROGRAM_MIN_BUTTONS[0], -60, -56},
        {-60, -55, SPECTROGRAM_MIN_BUTTONS[0], -59, -55},
        {-10, 10, SPECTROGRAM_MAX_BUTTONS[0], -10, 11},  // no upper limit
    };
    Panel.CurrentPanel = PANEL_SPECTROGRAM;
    CSpectrogram& spectrogram = Views->Spectrogram;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Min << ".." << c.Max);
        // Each row sets its own scale, so no row depends on the one before. From -60..-56 either
        // inward step would leave 3 dB and is refused, while -60..-55 may still shrink to 4 dB.
        spectrogram.SetScale(c.Min, c.Max);
        const int clicks = Sound.Clicks;
        Tap(c.Button);
        EXPECT_EQ(spectrogram.GetScale().Min, c.MinAfter);
        EXPECT_EQ(spectrogram.GetScale().Max, c.MaxAfter);
        // The quarter must follow each change and is an integer division: -90..-19 spans 71 dB and
        // gives 17.
        EXPECT_EQ(spectrogram.ScaleQuarter, (c.MaxAfter - c.MinAfter) / 4);
        // A refused step clicks just like an accepted one.
        EXPECT_EQ(Sound.Clicks, clicks + 1);
    }
    Tap(SPECTROGRAM_RESET_BUTTON);
    EXPECT_TRUE(spectrogram.ResetPending);
}

TEST_F(DisplayModePanelsTest, PersistenceDepthAndHistogramLevelStopAtTheirLimits) {
    Panel.CurrentPanel = PANEL_PERSISTENCE;
    const struct {
        int16_t Before;
        int Button;
        int16_t After;
    } depths[] = {{100, 0, 100}, {99, 0, 100}, {1, 1, 1}, {20, 1, 19}};
    // Button 0 raises the depth and button 1 lowers it. The rows at 100 and 1 show that it stays
    // there instead of wrapping round.
    for (const auto& c : depths) {
        State->PersistSweeps = c.Before;
        const int clicks = Sound.Clicks;
        Tap(PERSISTENCE_BUTTONS[c.Button]);
        EXPECT_EQ(State->PersistSweeps, c.After) << c.Before;
        EXPECT_EQ(Sound.Clicks, clicks + 1);
    }

    Panel.CurrentPanel = PANEL_HISTOGRAM;
    CHistogram& histogram = Views->Histogram;
    Tap(HISTOGRAM_BUTTONS[0]);
    // The level starts at -90, so one step up gives -89.
    EXPECT_EQ(histogram.GetCountLevel(), -89);
    // More taps than needed: 69 steps reach -20, and the other 11 must change nothing. The loop
    // below does the same downwards, where 80 of its 90 taps reach -100.
    for (int k = 0; k < 80; ++k) Tap(HISTOGRAM_BUTTONS[0]);
    EXPECT_EQ(histogram.GetCountLevel(), -20);
    for (int k = 0; k < 90; ++k) Tap(HISTOGRAM_BUTTONS[1]);
    EXPECT_EQ(histogram.GetCountLevel(), -100);
    // Moves off the limit to -99, a level that is neither the limit nor the starting value, so a
    // CLEAR that reset the level would show.
    histogram.StepCountLevel(1);
    const int16_t index = histogram.HistRingIndex();
    Tap(HISTOGRAM_BUTTONS[2]);
    EXPECT_EQ(histogram.GetCountLevel(), -99);    // CLEAR keeps the level
    EXPECT_EQ(histogram.HistRingIndex(), index);  // no sweeps counted yet either way
}

TEST_F(DisplayModePanelsTest, InfoOpensEachHelpPageAndBackReturns) {
    const struct {
        int16_t Panel, Help;
    } pairs[] = {{PANEL_SPECTROGRAM, PANEL_SPECTROGRAM_HELP},
                 {PANEL_PERSISTENCE, PANEL_PERSISTENCE_HELP},
                 {PANEL_HISTOGRAM, PANEL_HISTOGRAM_HELP}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.Panel);
        Panel.CurrentPanel = p.Panel;
        const int clicks = Sound.Clicks;
        Tap(INFO_BUTTON);
        EXPECT_EQ(Panel.CurrentPanel, p.Help);
        Tap(HELP_NEXT_BUTTON);  // only the trigger's first page has next
        EXPECT_EQ(Panel.CurrentPanel, p.Help);
        Tap(HELP_BACK_BUTTON);
        EXPECT_EQ(Panel.CurrentPanel, p.Panel);
        // INFO and back click once each; the tap where the next button would be is silent.
        EXPECT_EQ(Sound.Clicks, clicks + 2);
    }
}

TEST_F(DisplayModePanelsTest, EachPanelShowsItsFigures) {
    struct Shown {
        int16_t Panel;
        CScreenRect Box;
        CRgb Background;
    };
    const Shown shown[] = {{PANEL_SPECTROGRAM, SPECTROGRAM_MAX_BOX, SPECTROGRAM_BACKGROUND},
                           {PANEL_SPECTROGRAM, SPECTROGRAM_MIN_BOX, SPECTROGRAM_BACKGROUND},
                           {PANEL_PERSISTENCE, PERSISTENCE_VALUE_BOX, PERSISTENCE_BACKGROUND},
                           {PANEL_HISTOGRAM, HISTOGRAM_LEVEL_BOX, HISTOGRAM_BACKGROUND}};
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.Panel);
        Panel.CurrentPanel = s.Panel;
        Views->Spectrogram.SetScale(-90, -20);
        State->PersistSweeps = 20;
        // StepCountLevel takes a difference, so this reaches -90 from any level in range. After an
        // earlier round left -83, the step is -7.
        Views->Histogram.StepCountLevel(-90 - Views->Histogram.GetCountLevel());
        const QImage before = test::PaintedPanel(Panel);
        Views->Spectrogram.SetScale(-77, -33);
        State->PersistSweeps = 55;
        Views->Histogram.StepCountLevel(+7);
        const QImage after = test::PaintedPanel(Panel);
        // All three figures change in every round, but only the box under test is compared, so
        // each box must show a figure of its own.
        EXPECT_NE(before.copy(s.Box.ToQRect()), after.copy(s.Box.ToQRect()));
        EXPECT_GT(test::CountColour(after, s.Box, qRgb(255, 255, 255)), 10);
        // The corner pixel shows that the box is filled with its panel's background and that the
        // text stays clear of the corner.
        EXPECT_EQ(test::Pixel(after, s.Box.Left, s.Box.Top), s.Background.ToQColor().rgb());
    }
    // The colour bar of the new scale is drawn in the spectrogram panel.
    Panel.CurrentPanel = PANEL_SPECTROGRAM;
    const QImage panel = test::PaintedPanel(Panel);
    // The scale is still -77..-33 from the last round, and this pixel must have the colour of its
    // lowest level. The OR sets the alpha byte, which an opaque image pixel carries.
    EXPECT_EQ(test::Pixel(panel, 95, 65), Views->Spectrogram.LevelToColour(-77) | 0xff000000u);
}

}  // namespace
}  // namespace tq
