// The stylus routing of the main view: which target a point reaches, what it
// asks to repaint, and when the click cue sounds.
#include <gtest/gtest.h>

#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/TapRouter.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

// Each test sends points to CTapRouter::StylusDown and checks the redraw it returns, along with
// who was called. The router passes a point to the current panel's handler or to one of two
// callbacks, for the graph and the menu. With AssistPageMode set, the panel gets the points of all
// the regions. The handlers here count taps or close the pages, so that the router's own part can
// be told from theirs.
enum class ETarget { Nothing, Panel, Graph, Menu };

// A panel that takes every tap as a button press.
class CAcceptingHandler : public IPanelHandler {
public:
    CAcceptingHandler(CControlPanel& panel, int& taps) : Panel(panel), Taps(taps) {}
    // The cue for a panel tap comes from the handler. The menu callback below only counts, so the
    // click expected for a menu tap has to come from the routing itself.
    void Tap(int, int) override {
        ++Taps;
        Panel.ClickCue();
    }

private:
    CControlPanel& Panel;
    int& Taps;
};

struct CRouteCase {
    const char* What;
    int X, Y;
    bool AssistPageMode;
    ETarget Target;
    ERedraw Redraw;
    int Clicks;
};

// Edges are tested in pairs, one pixel inside and one outside. The panel takes x 0 to 239 and y 0
// to 64, the graph x 27 to 231 and y 71 to 195, and the menu rows 208 to 267. A menu tap between
// buttons still counts and clicks.
constexpr CRouteCase ROUTE_CASES[] = {
    {"panel, top left", 0, 0, false, ETarget::Panel, ERedraw::Full, 1},
    {"panel, last pixel", 239, 64, false, ETarget::Panel, ERedraw::Full, 1},
    {"right of the panel", 240, 64, false, ETarget::Nothing, ERedraw::None, 0},
    {"panel bottom edge", 100, 65, false, ETarget::Nothing, ERedraw::None, 0},
    {"below panel hit area, inside its bitmap", 100, 69, false, ETarget::Nothing, ERedraw::None, 0},
    {"level axis", 26, 100, false, ETarget::Nothing, ERedraw::None, 0},
    {"graph, top left", 27, 71, false, ETarget::Graph, ERedraw::Full, 0},
    {"graph, last pixel", 231, 195, false, ETarget::Graph, ERedraw::Full, 0},
    {"graph right edge", 232, 100, false, ETarget::Nothing, ERedraw::None, 0},
    {"graph bottom edge", 100, 196, false, ETarget::Nothing, ERedraw::None, 0},
    {"status line", 100, 200, false, ETarget::Nothing, ERedraw::None, 0},
    {"menu, first row", 0, 208, false, ETarget::Menu, ERedraw::Full, 1},
    {"menu, between buttons", 46, 212, false, ETarget::Menu, ERedraw::Full, 1},
    {"menu, last pixel", 239, 267, false, ETarget::Menu, ERedraw::Full, 1},
    {"below the view", 100, 268, false, ETarget::Nothing, ERedraw::None, 0},
    {"pages up: panel area", 100, 30, true, ETarget::Panel, ERedraw::PanelAndStatus, 1},
    {"pages up: graph", 100, 100, true, ETarget::Panel, ERedraw::PanelAndStatus, 1},
    {"pages up: menu strip", 100, 250, true, ETarget::Panel, ERedraw::PanelAndStatus, 1},
    {"pages up: gap below the panel", 100, 67, true, ETarget::Panel, ERedraw::PanelAndStatus, 1},
};

TEST(TapRouting, EveryRegionAndEdge) {
    for (const CRouteCase& c : ROUTE_CASES) {
        SCOPED_TRACE(c.What);
        auto state = test::MakeState();
        test::CCountingSoundSink sound;
        CControlPanel panel(*state, sound);
        int panelTaps = 0, graphTaps = 0, menuTaps = 0;
        panel.InstallHandler(panel.CurrentPanel,
                             std::make_unique<CAcceptingHandler>(panel, panelTaps));
        // The first callback serves the graph, the second the menu.
        CTapRouter router(panel, {[&](int, int) { ++graphTaps; }, [&](int, int) { ++menuTaps; }});
        panel.AssistPageMode = c.AssistPageMode;

        EXPECT_EQ(router.StylusDown(c.X, c.Y), c.Redraw);
        EXPECT_EQ(panelTaps, c.Target == ETarget::Panel ? 1 : 0);
        EXPECT_EQ(graphTaps, c.Target == ETarget::Graph ? 1 : 0);
        EXPECT_EQ(menuTaps, c.Target == ETarget::Menu ? 1 : 0);
        EXPECT_EQ(sound.Clicks, c.Clicks);
    }
}

// A panel whose handler closes the pages gets the full redraw back.
class CClosingHandler : public IPanelHandler {
public:
    explicit CClosingHandler(CControlPanel& panel) : Panel(panel) {}
    // Changes the mode in the middle of the tap, so the router has to look at it again after the
    // handler returns to choose the redraw.
    void Tap(int, int) override { Panel.AssistPageMode = false; }

private:
    CControlPanel& Panel;
};

TEST(TapRouting, ClosingThePagesAsksForTheFullRedraw) {
    auto state = test::MakeState();
    test::CCountingSoundSink sound;
    CControlPanel panel(*state, sound);
    panel.InstallHandler(panel.CurrentPanel, std::make_unique<CClosingHandler>(panel));
    CTapRouter router(panel, {});
    panel.AssistPageMode = true;
    // The point is in the menu strip, but with the pages up it goes to the panel. Had the mode
    // stayed on, the answer would be PanelAndStatus.
    EXPECT_EQ(router.StylusDown(20, 255), ERedraw::Full);
}

// No handler is installed and both callbacks are empty. The redraw still follows from the region
// alone, and an empty callback must not be called.
TEST(TapRouting, PanelsWithoutHandlerAndUnconnectedTargetsAreSilent) {
    auto state = test::MakeState();
    test::CCountingSoundSink sound;
    CControlPanel panel(*state, sound);
    CTapRouter router(panel, {});
    for (int16_t id : {PANEL_ZOOM_IN, PANEL_ZOOM_OUT, int16_t{999}}) {
        panel.CurrentPanel = id;
        EXPECT_EQ(router.StylusDown(120, 30), ERedraw::Full);
    }
    EXPECT_EQ(router.StylusDown(120, 100), ERedraw::Full);
    EXPECT_EQ(sound.Clicks, 0);
}

}  // namespace
}  // namespace tq
