// The menu strip: what each button of both pages opens or does, the hidden
// presets of bands the board lacks, and the trigger panel's entry rules.
#include <gtest/gtest.h>

#include <string>

#include "engine/TriggerStates.h"
#include "resources/MenuLayout.h"
#include "tests/support/RecordingState.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/MenuPages.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

struct CMenuFixture {
    CMenuFixture() {
        // Gives round edges for the keypad cases: 2450 - 100/2 = 2400 MHz and 2450 + 100/2 = 2500
        // MHz.
        State->CenterMHz = 2450.0;
        State->SpanMHz = 100.0;
        State->Band900 = State->Band2400 = State->Band4900 = State->Band5000 = 1;
        // Panel and title start at known values so that a button that does nothing can be told
        // from one that opens a panel. The Marker button is told apart by its title alone, since
        // its panel is already the current one.
        Panel.CurrentPanel = PANEL_MARKER;
        Panel.SetPanelTitle("before");
    }
    // Taps the middle of the button with this code on the page.
    void Tap(int page, int code) {
        // Sets the page directly, so a case does not depend on the buttons that switch pages.
        Menu.MenuPage = static_cast<uint8_t>(page);
        // The code's tens and units are the two arguments of MenuButtonRect: 12 gives (1, 2), and
        // 2 gives (0, 2).
        const CScreenRect r = MenuButtonRect(code / 10, code % 10);
        Menu.MenuTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }

    // Panel refers to State and Sound, and Menu to Panel, so the declaration order is also the
    // order they need to be built in.
    std::unique_ptr<test::CRecordingState> State = test::MakeState<test::CRecordingState>();
    test::CCountingSoundSink Sound;
    CControlPanel Panel{*State, Sound};
    CMenuPages Menu{Panel};
};

TEST(MenuPages, EveryButtonOpensItsPanelWithItsTitle) {
    struct Case {
        int Page, Code;
        int16_t Panel;
        const char* Title;
    } cases[] = {
        {1, 12, PANEL_VIDEO_SMOOTHING, "Vid BW"},
        {1, 21, PANEL_REF_LEVEL, "Ref Lvl"},
        {1, 22, PANEL_SCREEN_AVG, "Scr Avg"},
        {1, 30, PANEL_ZOOM_IN, "Zoom In"},
        {1, 31, PANEL_ZOOM_OUT, "Zoom Out"},
        {1, 32, PANEL_MARKER, "Marker"},
        {1, 40, PANEL_TRACES, "Traces"},
        {1, 41, PANEL_RBW, "Res BW"},
        {2, 1, PANEL_CHANNEL_SHADOWING, "Channel Shadowing"},
        {2, 20, PANEL_PRESET_900, "Pset 900"},
        {2, 21, PANEL_PRESET_2400, "Pset 2.4"},
        {2, 22, PANEL_PRESET_4900, "Pset 4.9"},
        {2, 30, PANEL_PRESET_5000, "Pset 5.X"},
        {2, 41, PANEL_TIME_MARKER, "Time Marker"},
        // Blank buttons do nothing.
        {1, 2, PANEL_MARKER, "before"},
        {2, 31, PANEL_MARKER, "before"},
        {2, 32, PANEL_MARKER, "before"},
        {2, 40, PANEL_MARKER, "before"},
        {2, 42, PANEL_MARKER, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.Page << " code " << c.Code);
        // A new fixture for each case, so no panel or title left by the previous button can
        // satisfy this one.
        CMenuFixture f;
        f.Tap(c.Page, c.Code);
        EXPECT_EQ(f.Panel.CurrentPanel, c.Panel);
        EXPECT_EQ(f.Panel.PanelTitle, c.Title);
        // The buttons in this table leave the assist page mode off, stay on their page and send
        // the board nothing.
        EXPECT_FALSE(f.Panel.AssistPageMode);
        EXPECT_EQ(f.Menu.MenuPage, c.Page);
        EXPECT_TRUE(f.State->Sent.empty());
        // The menu itself is silent: the view sounds every strip tap.
        EXPECT_EQ(f.Sound.Clicks, 0);
    }
}

TEST(MenuPages, KeypadButtonsOpenOnThePresentValueInMegahertz) {
    struct Case {
        int Code;
        uint8_t Target;
        const char* Title;
        double Value;
        const char* Entry;
    } cases[] = {
        {0, KEYPAD_CENTRE, "Center Freq.", 2450.0, "2450.00"},
        {1, KEYPAD_START, "Start Freq.", 2400.0, "2400.00"},
        {10, KEYPAD_SPAN, "Span", 100.0, "100.00"},
        {11, KEYPAD_STOP, "Stop Freq.", 2500.0, "2500.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        CMenuFixture f;
        // A typed entry in kHz: opening shows the value in MHz and makes it the
        // entry, so the arrows step in MHz and a unit key applies what is shown.
        f.Panel.ValueShown = false;
        // Unit, index and entry all start different from what is expected, so a field the tap
        // fails to set shows up below.
        f.Panel.UnitIndex = 0;
        std::snprintf(f.Panel.UnitText, sizeof f.Panel.UnitText, "kHz");
        std::snprintf(f.Panel.EntryText, sizeof f.Panel.EntryText, "123");
        f.Tap(1, c.Code);
        EXPECT_EQ(f.Panel.CurrentPanel, PANEL_KEYPAD);
        EXPECT_EQ(f.Panel.KeypadTarget, c.Target);
        EXPECT_EQ(f.Panel.PanelTitle, c.Title);
        EXPECT_TRUE(f.Panel.ValueShown);
        EXPECT_DOUBLE_EQ(f.Panel.EntryValue, c.Value);
        EXPECT_STREQ(f.Panel.UnitText, "MHz");
        EXPECT_EQ(f.Panel.UnitIndex, 1);
        // The entry is the bare number with two decimals; the unit is kept apart in UnitText.
        EXPECT_STREQ(f.Panel.EntryText, c.Entry);
    }
}

TEST(MenuPages, MoreAndBackSwitchPagesAndTheStripHitTestIsExclusive) {
    CMenuFixture f;
    // Code 42 leads to page 2 only from page 1, and code 2 leads back only from page 2; on the
    // other page each is a blank button.
    f.Tap(1, 42);
    EXPECT_EQ(f.Menu.MenuPage, 2);
    f.Tap(2, 2);
    EXPECT_EQ(f.Menu.MenuPage, 1);
    // The right edge of CENTER is not CENTER, and SPAN starts at 49.
    f.Menu.MenuTap(46, 212);
    // x = 48 lies just short of SPAN. Had this tap or the one before it hit a button, the keypad
    // would be open, so the single check that follows covers both.
    f.Menu.MenuTap(48, 215);
    EXPECT_EQ(f.Panel.CurrentPanel, PANEL_MARKER);
    EXPECT_EQ(f.Menu.MenuPage, 1);
}

TEST(MenuPages, InterferenceIdTakesTheWholeView) {
    CMenuFixture f;
    f.Tap(2, 0);
    EXPECT_EQ(f.Panel.CurrentPanel, PANEL_INTID_PAGES);
    EXPECT_EQ(f.Panel.PanelTitle, "Int. ID");
    EXPECT_TRUE(f.Panel.AssistPageMode);
}

TEST(MenuPages, PresetsOfBandsTheBoardLacksDoNothing) {
    // A 2.4 GHz-only board.
    CMenuFixture f;
    // The fixture starts with all four bands present; clearing three leaves only the 2.4 GHz
    // preset live.
    f.State->Band900 = f.State->Band4900 = f.State->Band5000 = 0;
    // One fixture serves all three taps, since each must leave the panel as it was.
    for (int code : {20, 22, 30}) {
        f.Tap(2, code);
        EXPECT_EQ(f.Panel.CurrentPanel, PANEL_MARKER) << code;
    }
    f.Tap(2, 21);
    EXPECT_EQ(f.Panel.CurrentPanel, PANEL_PRESET_2400);
}

TEST(MenuPages, FactoryRestoresThePlanAndTheReferenceLevel) {
    CMenuFixture f;
    // Both values differ from the factory ones, -40 and 1, so the checks fail if either is left
    // alone.
    f.State->SetRefLvl = -60;
    f.State->ScreenAvg = 40;
    f.Tap(2, 12);
    EXPECT_EQ(f.State->SetRefLvl, -40);
    EXPECT_EQ(f.State->ScreenAvg, 1);
    // Asserted, because the next lines index both entries. Their order counts too: first the type
    // 4 command, compared by type only, then the reference level.
    ASSERT_EQ(f.State->Sent.size(), 2u);
    EXPECT_EQ(f.State->Sent[0].Type, 4);
    // The payload is the level as a 16-bit little-endian number: D8 FF is 0xFFD8, which is -40 in
    // two's complement.
    EXPECT_EQ(f.State->Sent[1], (test::CSentCommand{7, {0xD8, 0xFF}}));
}

TEST(MenuPages, TriggerEntryPullsTheLevelUnderTheReferenceLevel) {
    struct Case {
        // With the reference level at -40, a level above it comes down to -40, one below -60 comes
        // up to -60, and one between stays. So -20 becomes -40, -65 becomes -60 and -50 is kept;
        // -40 and -60 themselves are allowed.
        int16_t Level, Expected;
    } cases[] = {{-20, -40}, {-40, -40}, {-50, -50}, {-60, -60}, {-65, -60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        CMenuFixture f;
        f.State->SetRefLvl = -40;
        f.State->TriggerLevel = c.Level;
        // Mode 3 and the armed state are there to be undone: entering the panel must go back to
        // mode 1 and the normal trigger state.
        f.State->DisplayMode = 3;
        f.State->TriggerState = TRIGGER_ARMED;
        f.Tap(1, 20);
        EXPECT_EQ(f.State->TriggerLevel, c.Expected);
        EXPECT_EQ(f.State->DisplayMode, 1);
        EXPECT_EQ(f.State->TriggerState, TRIGGER_NORMAL);
        EXPECT_EQ(f.Panel.CurrentPanel, PANEL_TRIGGER);
        EXPECT_EQ(f.Panel.PanelTitle, "Trigger");
        // Nothing reaches the board until GO or STOP.
        EXPECT_TRUE(f.State->Sent.empty());
    }
}

}  // namespace
}  // namespace tq
