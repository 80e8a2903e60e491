// The Interference ID pages: the buttons along the bottom, the help panel,
// the way back to the keypad, and pages that each show their own picture.
#include <gtest/gtest.h>

#include <string>

#include "display/PlotPens.h"
#include "resources/InterferencePages.h"
#include "resources/MenuLayout.h"
#include "resources/PanelLayout.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/MenuPages.h"
#include "touch/SurveyPanels.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

// Opens the interference pages from the menu and walks them with the four buttons, checking page
// number, title, clicks and painted image. The first four names index ASSIST_PAGE_BUTTONS, so
// their order must match that array; MISS lies past them and stands for a tap on no button.
// AssistPage outlives closing, which is how reopening finds the same page. Pictures are compared
// as whole images or as cut-out boxes, so the pages are told apart by what is drawn.
enum { CLOSE, LEFT, RIGHT, INFO, MISS };

struct CPagesFixture {
    // The members are built in declaration order, so the sink exists before the panel that uses it
    // and the panel before the menu.
    CPagesFixture() : State(test::MakeState()), Panel(*State, Sound), Menu(Panel) {
        InstallSurveyPanels(Panel);
        // OpenFromMenu taps the first button of this menu page, so the page must be set before it
        // is called.
        Menu.MenuPage = 2;
    }
    void OpenFromMenu() {
        const CScreenRect intId = MenuButtonRect(0, 0);
        Menu.MenuTap(intId.Left + 1, intId.Top + 1);
    }
    void Press(int button) {
        // Must return before the array is indexed, since MISS has no rectangle.
        if (button == MISS) {
            Panel.RoutePanelTap(120, 100);  // the picture is no button
            return;
        }
        const CScreenRect& r = ASSIST_PAGE_BUTTONS[button];
        // Uses the last column and the first row that still belong to the button, as the right
        // edge is exclusive. A rectangle one pixel too narrow would fail.
        Panel.RoutePanelTap(r.Right - 1, r.Top);
    }

    std::unique_ptr<CAnalyzerState> State;
    test::CCountingSoundSink Sound;
    CControlPanel Panel;
    CMenuPages Menu;
};

TEST(InterferencePages, ButtonsTurnPagesWithinOneToEight) {
    const struct {
        int16_t Page;
        int Button;
        int16_t After;
        int Clicks;
    } cases[] = {
        {1, RIGHT, 2, 1}, {7, RIGHT, 8, 1}, {8, RIGHT, 8, 0},
        {2, LEFT, 1, 1},  {1, LEFT, 1, 0},  {5, MISS, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.Page << " button " << c.Button);
        // A new fixture for each row starts the click count at zero. Opening from the menu adds no
        // click here, so the count belongs to the button alone.
        CPagesFixture f;
        f.OpenFromMenu();
        f.Panel.AssistPage = c.Page;
        f.Press(c.Button);
        EXPECT_EQ(f.Panel.AssistPage, c.After);
        EXPECT_EQ(f.Sound.Clicks, c.Clicks);
        EXPECT_EQ(f.Panel.CurrentPanel, PANEL_INTID_PAGES);
        EXPECT_TRUE(f.Panel.AssistPageMode);
    }
}

TEST(InterferencePages, CloseReturnsToTheKeypadAsItWasAndReopensTheSamePage) {
    CPagesFixture f;
    f.Panel.KeypadTarget = KEYPAD_SPAN;
    std::snprintf(f.Panel.EntryText, sizeof f.Panel.EntryText, "%s", "24");
    f.Panel.ValueShown = false;
    f.OpenFromMenu();
    EXPECT_EQ(f.Panel.PanelTitle, "Int. ID");
    EXPECT_EQ(f.Panel.AssistPage, 1);
    // Four steps from page 1 reach page 5, the page expected after reopening.
    for (int k = 0; k < 4; ++k) f.Press(RIGHT);
    f.Press(CLOSE);
    EXPECT_EQ(f.Panel.CurrentPanel, PANEL_KEYPAD);
    // Closing selects the centre even though the span was the target before. The half-typed "24"
    // and its ValueShown flag survive.
    EXPECT_EQ(f.Panel.KeypadTarget, KEYPAD_CENTRE);
    EXPECT_EQ(f.Panel.PanelTitle, "Center");
    EXPECT_FALSE(f.Panel.AssistPageMode);
    EXPECT_STREQ(f.Panel.EntryText, "24");
    EXPECT_FALSE(f.Panel.ValueShown);
    // Four page turns and the close.
    EXPECT_EQ(f.Sound.Clicks, 5);
    f.OpenFromMenu();
    EXPECT_EQ(f.Panel.CurrentPanel, PANEL_INTID_PAGES);
    EXPECT_EQ(f.Panel.AssistPage, 5);
}

TEST(InterferencePages, InfoLaysTheHelpOverThePageAndBackRestoresIt) {
    CPagesFixture f;
    f.OpenFromMenu();
    f.Panel.AssistPage = 4;
    const QImage page = test::PaintedPanel(f.Panel);
    f.Press(INFO);
    EXPECT_EQ(f.Panel.CurrentPanel, PANEL_INTID_HELP);
    EXPECT_EQ(f.Panel.PanelTitle, "Int ID Help");
    EXPECT_TRUE(f.Panel.AssistPageMode);
    // The help is a strip: painted over the page, the page shows below it.
    QImage over = page.copy();
    {
        QPainter painter(&over);
        f.Panel.PaintPanel(painter);
    }
    EXPECT_NE(over.copy(PANEL_STRIP_RECT.ToQRect()), page.copy(PANEL_STRIP_RECT.ToQRect()));
    EXPECT_EQ(over.copy(0, 70, 240, 198), page.copy(0, 70, 240, 198));
    // A tap beside back does nothing; back returns to the whole page.
    f.Panel.RoutePanelTap(100, 30);
    EXPECT_EQ(f.Panel.CurrentPanel, PANEL_INTID_HELP);
    // The first column and the last row of the button, since the bottom edge is exclusive.
    f.Panel.RoutePanelTap(HELP_BACK_BUTTON.Left, HELP_BACK_BUTTON.Bottom - 1);
    EXPECT_EQ(f.Panel.CurrentPanel, PANEL_INTID_PAGES);
    // Coming back from the help sets a different title from the "Int. ID" set by the menu.
    EXPECT_EQ(f.Panel.PanelTitle, "IntID");
    EXPECT_EQ(f.Panel.AssistPage, 4);
    EXPECT_EQ(test::PaintedPanel(f.Panel), page);
    // INFO and back; the tap beside back made no sound.
    EXPECT_EQ(f.Sound.Clicks, 2);
}

TEST(InterferencePages, AllEightPagesInTurnEachWithItsOwnPicture) {
    CPagesFixture f;
    f.OpenFromMenu();
    std::vector<QImage> seen;
    for (int page = 1; page <= INTERFERENCE_PAGES; ++page) {
        EXPECT_EQ(f.Panel.AssistPage, page);
        seen.push_back(test::PaintedPanel(f.Panel));
        // On the last page this press does nothing, so the walk back starts from that page. The
        // final LEFT on page 1 is ignored in the same way.
        f.Press(RIGHT);
    }
    for (int page = INTERFERENCE_PAGES; page >= 1; --page) {
        EXPECT_EQ(f.Panel.AssistPage, page);
        // Pages count from 1 and the vector from 0. A page must look the same whichever side it is
        // reached from.
        EXPECT_EQ(test::PaintedPanel(f.Panel), seen[static_cast<size_t>(page - 1)]);
        f.Press(LEFT);
    }
    for (size_t a = 0; a < seen.size(); ++a) {
        // Compares each pair once, 28 pairs for eight pages.
        for (size_t b = a + 1; b < seen.size(); ++b) {
            SCOPED_TRACE(testing::Message() << "pages " << a + 1 << " and " << b + 1);
            // The spectrum pictures differ, not just the names.
            EXPECT_NE(seen[a].copy(PAGE_PLOT.ToQRect()), seen[b].copy(PAGE_PLOT.ToQRect()));
            EXPECT_NE(seen[a].copy(PAGE_TEXT_BOX.ToQRect()), seen[b].copy(PAGE_TEXT_BOX.ToQRect()));
        }
    }
    // Both traces are drawn on every page, in the colours the legend names.
    for (const QImage& image : seen) {
        EXPECT_GT(test::CountColour(image, PAGE_PLOT, PAGE_PEAK_INK.ToQColor().rgb()), 20);
        EXPECT_GT(test::CountColour(image, PAGE_PLOT, PAGE_LIVE_INK.ToQColor().rgb()), 20);
    }
}

TEST(InterferencePages, TheLegendNamesTheColoursOfTheTracesOnScreen) {
    // The pages have ink constants of their own, apart from the pens of the live plot. This ties
    // the two together, so changing one colour alone fails.
    EXPECT_EQ(PAGE_PEAK_INK.ToQColor().rgb(), PLOT_PEN_COLOURS[TracePen(2)]);
    EXPECT_EQ(PAGE_LIVE_INK.ToQColor().rgb(), PLOT_PEN_COLOURS[TracePen(1)]);
}

}  // namespace
}  // namespace tq
