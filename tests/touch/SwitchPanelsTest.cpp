// The channel-shadowing and time-marker panels: what each button sets, what
// is saved after every tap, the highlight, and the outlines a plan brings.
#include <gtest/gtest.h>

#include <optional>

#include "display/ChannelOutlines.h"
#include "display/TracePass.h"
#include "persistence/MemorySettingsStore.h"
#include "resources/PanelLayout.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"
#include "touch/SurveyPanels.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

// Taps the buttons of two panels and checks the state, the click count, the stored values and the
// painted pixels. A fixture opens one panel by its id over a memory store, and Press sends a tap
// to a button by its index or, for MISS, to a point beside the buttons. The highlight tests set
// the value directly, paint the panel and look for yellow frames. The outline test goes the whole
// way from a tap through the state to the plot picture.
constexpr int MISS = -1;

// Panel is built from State and Sound, so it must stay declared after them. The handlers are
// installed and the store is attached before a test can tap, since each tap saves.
struct CPanelFixture {
    CPanelFixture(int16_t id) : State(test::MakeState()), Panel(*State, Sound) {
        InstallSurveyPanels(Panel);
        Panel.CurrentPanel = id;
        State->SettingsStore = &Store;
    }
    void Press(const CScreenRect* buttons, int button) {
        if (button == MISS) {
            Panel.RoutePanelTap(120, 10);
        } else {
            // Taps the lowest pixel row at the left edge instead of the middle, so the hit test is
            // checked at a corner. Bottom is exclusive, hence the minus one.
            const CScreenRect& r = buttons[button];
            Panel.RoutePanelTap(r.Left, r.Bottom - 1);
        }
    }
    // Gives no value for a name that was never saved, which lets a test tell an unsaved setting
    // from a saved 0.
    std::optional<int32_t> Stored(const char* name) { return Store.ReadInt(name); }

    std::unique_ptr<CAnalyzerState> State;
    test::CCountingSoundSink Sound;
    CMemorySettingsStore Store;
    CControlPanel Panel;
};

// The highlight is three yellow frames: R and R grown by one and by two.
bool YellowFramesAround(const QImage& image, const CScreenRect& r) {
    const QRgb yellow = HIGHLIGHT_YELLOW.ToQColor().rgb();
    // The rectangles' right and bottom edges are exclusive, so the last column and row are one
    // less. One pixel of another colour in any of the three frames is enough for false.
    for (int grow = 0; grow <= 2; ++grow) {
        const CScreenRect g = Grown(r, grow);
        for (int x = g.Left; x < g.Right; ++x) {
            if (test::Pixel(image, x, g.Top) != yellow) return false;
            if (test::Pixel(image, x, g.Bottom - 1) != yellow) return false;
        }
        for (int y = g.Top; y < g.Bottom; ++y) {
            if (test::Pixel(image, g.Left, y) != yellow) return false;
            if (test::Pixel(image, g.Right - 1, y) != yellow) return false;
        }
    }
    return true;
}

// These are positions in the button array, not plan numbers: FCC at index 0 chooses plan 1, ETSI
// at 1 chooses plan 2 and OFF at 2 chooses plan 0.
constexpr int FCC = 0, ETSI = 1, OFF = 2;

TEST(ChannelShadowingPanel, ButtonsChooseThePlanAndEveryTapSavesIt) {
    const struct {
        int16_t Before;
        int Button;
        int16_t After;
        int Clicks;
    } cases[] = {
        {0, FCC, 1, 1}, {0, ETSI, 2, 1}, {2, OFF, 0, 1}, {1, ETSI, 2, 1}, {2, MISS, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.Before << " button " << c.Button);
        CPanelFixture f(PANEL_CHANNEL_SHADOWING);
        f.Panel.SetViewChannels(c.Before);
        // The two flags differ, 1 here and 0 left in APreset, so saving one under the other's name
        // would fail.
        f.State->BGPreset = 1;
        f.Press(CHANNEL_SHADOW_BUTTONS, c.Button);
        EXPECT_EQ(f.Panel.GetViewChannels(), c.After);
        EXPECT_EQ(f.Sound.Clicks, c.Clicks);
        // Saved whether a button was hit or not, with both plan flags.
        EXPECT_EQ(f.Stored("ViewChannels"), c.After);
        EXPECT_EQ(f.Stored("BGPreset"), 1);
        EXPECT_EQ(f.Stored("APreset"), 0);
    }
}

TEST(ChannelShadowingPanel, TheChosenPlanIsHighlighted) {
    const struct {
        int16_t Plan;
        int Lit;
    } cases[] = {{1, FCC}, {2, ETSI}, {0, OFF}, {5, OFF}, {-1, OFF}};
    // Plan numbers other than 1 and 2, here 5 and -1 as well as 0, light the OFF button, so
    // exactly one button is highlighted in each row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Plan);
        CPanelFixture f(PANEL_CHANNEL_SHADOWING);
        f.Panel.SetViewChannels(c.Plan);
        const QImage image = test::PaintedPanel(f.Panel);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(YellowFramesAround(image, CHANNEL_SHADOW_BUTTONS[k]), k == c.Lit) << k;
        }
    }
}

// Columns of the plot that carry a full-height outline in the pen's colour.
std::vector<int> OutlineColumns(const QImage& image, QRgb colour) {
    // The vertical sides of an outline fill their column from OUTLINE_TOP to OUTLINE_BOTTOM, while
    // its horizontal parts colour just a few rows and are passed over. Columns come out in
    // ascending order.
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        bool full = true;
        for (int y = OUTLINE_TOP; y < OUTLINE_BOTTOM && full; ++y)
            full = test::Pixel(image, x, y) == colour;
        if (full) columns.push_back(x);
    }
    return columns;
}

template <size_t N>
std::vector<int> EdgesOf(const std::array<CChannelMark, N>& marks) {
    // Sorted to match the left-to-right scan of the picture. Duplicates are kept, so the
    // comparison relies on no two marks sharing a column, which the scan would report once.
    std::vector<int> edges;
    for (const CChannelMark& m : marks) {
        edges.push_back(m.Left);
        edges.push_back(m.Right);
    }
    std::sort(edges.begin(), edges.end());
    return edges;
}

TEST(ChannelShadowingPanel, TheChoiceDecidesTheOutlinesDrawn) {
    const QRgb yellow = PLOT_PEN_COLOURS[PEN_YELLOW];
    const struct {
        int Button;
        uint8_t BGPreset, APreset;
        QRgb Colour;
        std::vector<int> Columns;
    } cases[] = {
        {FCC, 1, 0, yellow, EdgesOf(FCC_CHANNELS)},
        {ETSI, 1, 0, yellow, EdgesOf(ETSI_CHANNELS)},
        {OFF, 1, 0, yellow, {}},
        // Away from the 2.4 GHz plan the same choice draws no channels...
        {FCC, 0, 0, yellow, {}},
        // ...and on the 5 GHz plan it draws the bands.
        {ETSI, 0, 1, PLOT_PEN_COLOURS[PEN_RED], {UNII_BANDS[0].Left, UNII_BANDS[0].Right}},
    };
    // Each row looks for columns of one colour. The 5 GHz row therefore expects just the two sides
    // of the first band, the one drawn in red for this choice.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "button " << c.Button << " plans " << int(c.BGPreset) << int(c.APreset));
        CPanelFixture f(PANEL_CHANNEL_SHADOWING);
        f.State->BGPreset = c.BGPreset;
        f.State->APreset = c.APreset;
        f.Press(CHANNEL_SHADOW_BUTTONS, c.Button);
        test::EnsureGuiApp();
        CSpectrumPlot plot(f.State->PlotMarkers);
        QImage frame = test::BlackFrame();
        QPainter painter(&frame);
        // Draws from the state, not from the panel, so the outlines appear only if the tap reached
        // the state.
        DrawChannelOutlines(painter, plot, *f.State);
        // Painting has to be finished before the pixels of the frame are read.
        painter.end();
        EXPECT_EQ(OutlineColumns(frame, c.Colour), c.Columns);
    }
}

constexpr int ON = 0, HIDE = 1, RESET = 2;

// The marker starts at 17, so a reset to 0 can be told from a value left alone. Showing and hiding
// keep the 17, and a reset keeps the marker shown or hidden as it was.
TEST(TimeMarkerPanel, ButtonsShowHideResetAndEveryTapSavesGroup500) {
    const struct {
        uint8_t ShowBefore;
        int Button;
        uint8_t Show;
        uint32_t Value;
        int Clicks;
    } cases[] = {
        {0, ON, 1, 17, 1},   {1, HIDE, 0, 17, 1}, {1, RESET, 1, 0, 1},
        {0, RESET, 0, 0, 1}, {1, MISS, 1, 17, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.Button);
        CPanelFixture f(PANEL_TIME_MARKER);
        f.Panel.Switches.TimeMarkerShow = c.ShowBefore;
        f.State->TimeMarkerVal = 17;
        f.Press(TIME_MARKER_BUTTONS, c.Button);
        EXPECT_EQ(f.Panel.GetTimeMarkerShow(), c.Show == 1);
        EXPECT_EQ(f.State->TimeMarkerVal, c.Value);
        EXPECT_EQ(f.Sound.Clicks, c.Clicks);
        EXPECT_EQ(f.Stored("TimeMarkerShow"), c.Show);
        EXPECT_EQ(f.Stored("TimeMarkerVal"), static_cast<int32_t>(c.Value));
        // This panel saves its own two values and must not write those of the channel panel.
        EXPECT_FALSE(f.Stored("ViewChannels").has_value());
    }
}

// The frames lie around rectangles of their own, index 0 for shown and 1 for hidden. The reset
// button at index 2 is an action and not a state, so it is never highlighted.
TEST(TimeMarkerPanel, OnOrOffIsHighlighted) {
    for (uint8_t show : {0, 1}) {
        SCOPED_TRACE(int(show));
        CPanelFixture f(PANEL_TIME_MARKER);
        f.Panel.Switches.TimeMarkerShow = show;
        const QImage image = test::PaintedPanel(f.Panel);
        EXPECT_EQ(YellowFramesAround(image, TIME_MARKER_HIGHLIGHTS[0]), show == 1);
        EXPECT_EQ(YellowFramesAround(image, TIME_MARKER_HIGHLIGHTS[1]), show == 0);
        EXPECT_FALSE(YellowFramesAround(image, TIME_MARKER_BUTTONS[2]));
    }
}

}  // namespace
}  // namespace tq
