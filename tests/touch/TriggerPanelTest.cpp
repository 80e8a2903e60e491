// The trigger panel: level and delay limits, the commands GO and STOP send,
// the buttons that go quiet during a triggered measurement, and its help pages.
#include "touch/TriggerPanel.h"

#include <gtest/gtest.h>

#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "resources/ModeBitmaps.h"
#include "resources/PanelLayout.h"
#include "tests/support/RecordingState.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/DisplayModePanels.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

// The tests press buttons of the trigger panel and check the trigger settings in the state and the
// commands a recording state collects. Level and delay change only locally; GO sends them and STOP
// returns to normal measuring. TriggerState is 16 when normal and 1 after GO, and it decides which
// buttons answer. The enum gives the indexes into TRIGGER_BUTTONS, so its order must follow that
// table.
enum { INFO, LEVEL_UP, LEVEL_DOWN, GO, STOP, DELAY_UP, DELAY_DOWN };

// Low byte first, with negative numbers in two's complement: -40 is 0xFFD8 and gives D8 FF.
std::vector<uint8_t> Le16(int v) {
    const auto u = static_cast<uint16_t>(v);
    return {static_cast<uint8_t>(u & 0xff), static_cast<uint8_t>(u >> 8)};
}

class TriggerPanelTest : public ::testing::Test {
protected:
    // Besides running before each test, this is called again inside one of them to return to the
    // normal state, so it must stay repeatable.
    void SetUp() override {
        InstallDisplayModePanels(Panel);
        Panel.CurrentPanel = PANEL_TRIGGER;
        State->TriggerState = 16;
        // 2400 to 2500 MHz.
        State->CoverageStart[0] = 48000;
        // Frequencies are counted in steps of 0.05 MHz here: 50000 / 20 = 2500 MHz. The band table
        // holds the same two bounds at offsets 1 and 5.
        State->CoverageStop[0] = 50000;
        State->CoverageCount = 1;
        State->BandTable[0] = 1;
        PutU32(State->BandTable + 1, 48000);
        PutU32(State->BandTable + 5, 50000);
    }
    void Press(int button, int times = 1) {
        const CScreenRect r = TRIGGER_BUTTONS[button];
        // Two pixels inside the top-left corner. Each repetition is a full tap of its own.
        for (int k = 0; k < times; ++k) Panel.RoutePanelTap(r.Left + 2, r.Top + 2);
    }
    std::vector<uint8_t> SentTypes() const {
        std::vector<uint8_t> types;
        for (const auto& sent : State->Sent) types.push_back(sent.Type);
        return types;
    }

    std::unique_ptr<test::CRecordingState> State = test::MakeState<test::CRecordingState>();
    test::CCountingSoundSink Sound;
    CControlPanel Panel{*State, Sound};
};

// With the reference at -40 the level may lie from -60 to -40. A level already above that, such as
// -30, is brought to -40 by a press of LEVEL_UP.
TEST_F(TriggerPanelTest, LevelStaysWithinTwentyDecibelsUnderTheReference) {
    const struct {
        int16_t Before;
        int Button;
        int16_t After;
    } cases[] = {
        {-40, LEVEL_UP, -40},   {-41, LEVEL_UP, -40},   {-60, LEVEL_DOWN, -60},
        {-59, LEVEL_DOWN, -60}, {-50, LEVEL_DOWN, -51}, {-30, LEVEL_UP, -40},
    };
    State->SetRefLvl = -40;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Before << " button " << c.Button);
        State->TriggerLevel = c.Before;
        // The counter runs on through the cases, so only the difference is checked.
        const int clicks = Sound.Clicks;
        Press(c.Button);
        EXPECT_EQ(State->TriggerLevel, c.After);
        EXPECT_EQ(Sound.Clicks, clicks + 1);  // also at a limit
    }
    EXPECT_TRUE(State->Sent.empty());  // nothing is sent before GO
}

// One step is 0.0125 microseconds, so 50 presses give 0.625. The upper limit 819.1875 is 65535
// steps, the most that fits into the 16 bits sent. At either limit a press changes nothing.
TEST_F(TriggerPanelTest, DelayMovesInStepsOfOneEightiethOfAMicrosecond) {
    State->TriggerDelayUs = 0.0;
    Press(DELAY_DOWN);
    EXPECT_EQ(State->TriggerDelayUs, 0.0);
    Press(DELAY_UP, 50);
    EXPECT_DOUBLE_EQ(State->TriggerDelayUs, 0.625);
    EXPECT_EQ(TriggerDelaySteps(State->TriggerDelayUs), 50);
    State->TriggerDelayUs = 819.1875;
    Press(DELAY_UP);
    EXPECT_EQ(State->TriggerDelayUs, 819.1875);
    Press(DELAY_DOWN);
    EXPECT_DOUBLE_EQ(State->TriggerDelayUs, 819.175);
}

// The trigger payload is the level followed by the delay in steps, both low byte first: -45 is D3
// FF, and 0.1 / 0.0125 = 8 gives 08 00.
TEST_F(TriggerPanelTest, GoStartsATriggeredMeasurementOverTwentyMegahertz) {
    const struct {
        int16_t Level;
        double Delay;
        std::vector<uint8_t> Trigger;
    } cases[] = {
        {-50, 0.0, {0xCE, 0xFF, 0, 0}},
        {-45, 0.1, {0xD3, 0xFF, 8, 0}},
        {-60, 0.625, {0xC4, 0xFF, 50, 0}},
        {-41, 819.1875, {0xD7, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Level);
        // The previous case left the panel triggered, where GO does not answer; this sets
        // TriggerState back to 16.
        SetUp();
        State->Sent.clear();
        State->SetRefLvl = -40;
        State->CenterMHz = 2437.13;
        // A span other than 20 shows that GO sets it. The centre likewise moves from 2437.13 to
        // 2437.0.
        State->SetSpanMHz = 50.0;
        State->TriggerLevel = c.Level;
        State->TriggerDelayUs = c.Delay;
        Press(GO);
        EXPECT_EQ(State->TriggerState, 1);
        EXPECT_EQ(State->AcqMode, 2);
        EXPECT_DOUBLE_EQ(State->SetCenterMHz, 2437.0);
        EXPECT_EQ(State->SetSpanMHz, 20.0);
        // The order of the commands is part of the check, and the assertion guards the indexing
        // below.
        ASSERT_EQ(SentTypes(), (std::vector<uint8_t>{3, 4, 7, 9}));
        EXPECT_EQ(State->Sent[0].Payload, std::vector<uint8_t>{2});
        EXPECT_EQ(State->Sent[2].Payload, Le16(-40));
        EXPECT_EQ(State->Sent[3].Payload, c.Trigger);
    }
}

TEST_F(TriggerPanelTest, WhileTriggeredOnlyStopAndInfoAnswer) {
    State->SetRefLvl = -40;
    State->TriggerLevel = -50;
    State->CenterMHz = 2437.13;
    Press(GO);
    // Drops GO's own commands, so that whatever is recorded next comes from the later presses.
    State->Sent.clear();
    const int clicks = Sound.Clicks;
    // The silent buttons give no cue either, unlike a press at a limit, which still clicks.
    for (int button : {LEVEL_UP, LEVEL_DOWN, DELAY_UP, DELAY_DOWN, GO}) Press(button);
    EXPECT_EQ(State->TriggerLevel, -50);
    EXPECT_EQ(State->TriggerDelayUs, 0.0);
    EXPECT_TRUE(State->Sent.empty());
    EXPECT_EQ(Sound.Clicks, clicks);

    Press(STOP);
    EXPECT_EQ(State->TriggerState, 16);
    EXPECT_EQ(State->AcqMode, 1);
    // The same sequence as for GO but without the trigger command 9, and with mode 1 in place of
    // 2.
    EXPECT_EQ(SentTypes(), (std::vector<uint8_t>{3, 4, 7}));
    EXPECT_EQ(State->Sent[0].Payload, std::vector<uint8_t>{1});
    EXPECT_EQ(State->SetSpanMHz, 20.0);  // GO's span stays
    EXPECT_DOUBLE_EQ(State->SetCenterMHz, 2437.0);
    EXPECT_EQ(Sound.Clicks, clicks + 1);
    // Normal again: the level steps.
    Press(LEVEL_UP);
    EXPECT_EQ(State->TriggerLevel, -49);
}

// BACK goes one page back: from the second help page to the first, and from there to the trigger
// panel. The last tap lands at (21, 31), on no button, so six taps give five clicks.
TEST_F(TriggerPanelTest, InfoLeadsThroughBothHelpPagesAndBack) {
    const struct {
        CScreenRect Button;
        int16_t Then;
    } taps[] = {
        {TRIGGER_BUTTONS[INFO], PANEL_TRIGGER_HELP1}, {HELP_NEXT_BUTTON, PANEL_TRIGGER_HELP2},
        {HELP_BACK_BUTTON, PANEL_TRIGGER_HELP1},      {HELP_BACK_BUTTON, PANEL_TRIGGER},
        {TRIGGER_BUTTONS[INFO], PANEL_TRIGGER_HELP1}, {{20, 30, 21, 31}, PANEL_TRIGGER_HELP1},
    };
    State->TriggerState = 1;  // info answers during a measurement too
    int n = 0;
    for (const auto& tap : taps) {
        SCOPED_TRACE(++n);
        Panel.RoutePanelTap(tap.Button.Left + 1, tap.Button.Top + 1);
        EXPECT_EQ(Panel.CurrentPanel, tap.Then);
    }
    EXPECT_EQ(Sound.Clicks, 5);
}

TEST_F(TriggerPanelTest, ShowsLevelAndDelayInTheirBoxes) {
    State->TriggerLevel = -50;
    State->TriggerDelayUs = 0.0;
    const QImage before = test::PaintedPanel(Panel);
    State->TriggerLevel = -57;
    State->TriggerDelayUs = 12.5;
    const QImage after = test::PaintedPanel(Panel);
    for (const CScreenRect& box : {TRIGGER_LEVEL_BOX, TRIGGER_DELAY_BOX}) {
        // Each box must change by itself, so both values are changed between the two pictures,
        // while the top 20 rows have to stay the same.
        EXPECT_NE(before.copy(box.ToQRect()), after.copy(box.ToQRect()));
        EXPECT_GT(test::CountColour(after, box, qRgb(255, 255, 255)), 10);
    }
    EXPECT_EQ(before.copy(0, 0, 240, 20), after.copy(0, 0, 240, 20));
}

}  // namespace
}  // namespace tq
