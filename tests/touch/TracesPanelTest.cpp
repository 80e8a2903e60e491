// The traces panel: one live trace and one peak-holding trace at most, a
// blanked trace cleared, the modes written to the traces and saved at every
// tap; the button of each trace's mode framed.
#include <array>

#include "resources/PanelLayout.h"
#include "tests/touch/MeasurementPanelFixture.h"
#include "touch/PanelDrawing.h"
#include "touch/PanelIds.h"
#include "touch/TracesPanel.h"

namespace tq {
namespace {

using test::CMeasurementPanelTest;
using Modes = std::array<int16_t, 3>;

// The tests set the three trace modes, tap a button of the traces panel and compare modes, trace
// points, clicks and stored values. The modes exist twice, in the state's trace records and in the
// panel's TraceMode copy, and SetModes writes both so that they start out equal. One test sets
// only the records, as loading settings does, to show that the copy follows them. In the tables 8
// is live, 4 peak hold, 2 freeze and 0 blank.
class TracesPanel : public CMeasurementPanelTest {
protected:
    Modes ModesNow() const {
        return {State->TraceRecord[1].Mode, State->TraceRecord[2].Mode, State->TraceRecord[3].Mode};
    }
    void SetModes(const Modes& modes) {
        for (int n = 1; n <= 3; ++n) {
            State->TraceRecord[n].Mode = modes[n - 1];
            Panel.TraceMode[n - 1] = modes[n - 1];
        }
    }
};

// Columns of the button grid, in the order of TRACE_BUTTON_MODES, which the frame test indexes
// with them.
constexpr int LIVE = 0, PEAK = 1, FREEZE = 2, BLANK = 3, MISS = -1;
constexpr double POINT_DBM = -55.0;

// Live and peak hold each belong to one trace at a time, so choosing one blanks its former holder:
// {4, 8, 0} with PEAK on trace 3 gives {0, 8, 4}. Freeze may be on several traces. Only the BLANK
// button clears points; a trace blanked by losing its mode keeps them.
TEST_F(TracesPanel, ButtonsSetModesAndEveryTapSaves) {
    struct Case {
        const char* What;
        Modes Before;
        int Trace;
        int Column;
        Modes After;
        int ClearedTrace;  // 0: none
    } cases[] = {
        {"live moves, the old live trace keeps its points", {8, 0, 0}, 2, LIVE, {0, 8, 0}, 0},
        {"peak moves", {4, 8, 0}, 3, PEAK, {0, 8, 4}, 0},
        {"peak beside live", {8, 0, 0}, 2, PEAK, {8, 4, 0}, 0},
        {"freeze", {8, 0, 0}, 1, FREEZE, {2, 0, 0}, 0},
        {"freeze on a second trace", {8, 2, 0}, 3, FREEZE, {8, 2, 2}, 0},
        {"blank clears the trace", {8, 2, 0}, 2, BLANK, {8, 0, 0}, 2},
        {"blank of a blank trace", {8, 0, 0}, 3, BLANK, {8, 0, 0}, 3},
        {"live again on the live trace", {8, 4, 0}, 1, LIVE, {8, 4, 0}, 0},
        {"a miss", {8, 4, 2}, 1, MISS, {8, 4, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Sound.Clicks = 0;
        // Emptied for each case, as values left from the previous one could hide a missing save.
        Store.Values.clear();
        SetModes(c.Before);
        // One marked point per trace is enough to see which trace was cleared.
        for (int n = 1; n <= 3; ++n) State->TraceRecord[n].Level[5] = POINT_DBM;
        Open(PANEL_TRACES);
        TapIn(c.Column == MISS ? test::NO_BUTTON : TraceButton(c.Trace, c.Column));
        EXPECT_EQ(ModesNow(), c.After);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(State->TraceRecord[n].Level[5],
                      n == c.ClearedTrace ? LEVEL_CLEARED_DBM : POINT_DBM)
                << "trace " << n;
        }
        EXPECT_EQ(Sound.Clicks, c.Column == MISS ? 0 : 1);
        EXPECT_EQ(Store.Values,
                  (std::map<std::string, int32_t>{
                      {"Trace1", c.After[0]}, {"Trace2", c.After[1]}, {"Trace3", c.After[2]}}));
    }
}

TEST_F(TracesPanel, ModesLoadedFromTheSettingsSurviveTheFirstTap) {
    // Loaded settings set the traces' modes, not the panel's copy.
    for (int n = 1; n <= 3; ++n) State->TraceRecord[n].Mode = Modes{0, 8, 4}[n - 1];
    Open(PANEL_TRACES);
    // Even a miss writes the modes back, so a panel copy that had not been refreshed would
    // overwrite the loaded modes here.
    TapIn(test::NO_BUTTON);
    EXPECT_EQ(ModesNow(), (Modes{0, 8, 4}));
    TapIn(TraceButton(3, FREEZE));
    EXPECT_EQ(ModesNow(), (Modes{0, 8, 2}));
}

TEST_F(TracesPanel, FramesTheButtonOfEachMode) {
    const QRgb white = HIGHLIGHT_WHITE.ToQColor().rgb();
    struct Case {
        Modes Shown;
    } cases[] = {{{8, 0, 0}}, {{0, 8, 4}}, {{2, 4, 8}}, {{0, 0, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Shown[0] << c.Shown[1] << c.Shown[2]);
        SetModes(c.Shown);
        Open(PANEL_TRACES);
        const QImage image = test::PaintedPanel(Panel);
        for (int n = 1; n <= 3; ++n) {
            for (int column = LIVE; column <= BLANK; ++column) {
                const CScreenRect r = TraceButton(n, column);
                const bool framed = TRACE_BUTTON_MODES[column] == c.Shown[n - 1];
                // The middle of the top edge stands for the frame. The equality works both ways:
                // buttons of other modes must not be white there.
                EXPECT_EQ(test::Pixel(image, (r.Left + r.Right) / 2, r.Top) == white, framed)
                    << "trace " << n << " column " << column;
            }
        }
    }
}

}  // namespace
}  // namespace tq
