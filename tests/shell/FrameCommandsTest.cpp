// The frame's command table: display-mode selection and the time mark.
#include <gtest/gtest.h>

#include "shell/CommandTable.h"
#include "shell/FrameCommands.h"
#include "shell/ShellTestSupport.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"

namespace tq {
namespace {

// Members are initialised in the order they are declared, so State, Sound and Settings must stay
// above Panel and Commands, whose constructors take references to them.
struct CCommands {
    CCommands() : Panel(*State, Sound), Commands(*State, Panel, Sound, Settings.Actions()) {}
    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    test::CCountingSoundSink Sound;
    test::CSettingsRecorder Settings;
    CControlPanel Panel;
    CFrameCommands Commands;
};

TEST(FrameCommands, DisplayModeSelection) {
    struct CCase {
        int Id;
        int16_t Mode;
        const char* Title;
        int16_t Panel;
    };
    constexpr CCase cases[] = {
        {ID_VIEW_SPECTRUM, 1, "Center Freq.", PANEL_KEYPAD},
        {ID_VIEW_SPECTROGRAM, 2, "Spectrogram", PANEL_SPECTROGRAM},
        {ID_VIEW_PERSISTENCE, 3, "Persistance", PANEL_PERSISTENCE},
        {ID_VIEW_HISTOGRAM, 4, "Histogram", PANEL_HISTOGRAM},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Id);
        CCommands frame;
        // Starting in mode 3 makes the persistence case select the mode already shown, which must
        // still open its panel and click.
        frame.State->DisplayMode = 3;
        frame.Panel.CurrentPanel = PANEL_MARKER;
        frame.Panel.KeypadTarget = KEYPAD_SPAN;
        frame.Commands.Execute(c.Id);
        EXPECT_EQ(frame.State->DisplayMode, c.Mode);
        EXPECT_EQ(frame.Panel.PanelTitle, c.Title);
        EXPECT_EQ(frame.Panel.CurrentPanel, c.Panel);
        // The spectrum command opens the keypad and so has to aim it at the centre frequency; the
        // other modes leave the target as it was.
        EXPECT_EQ(frame.Panel.KeypadTarget, c.Id == ID_VIEW_SPECTRUM ? KEYPAD_CENTRE : KEYPAD_SPAN);
        EXPECT_EQ(frame.Sound.Clicks, 1);
    }
}

TEST(FrameCommands, TriggerInProgressIgnoresDisplayModes) {
    for (int16_t trigger : {int16_t{1}, int16_t{17}}) {
        CCommands frame;
        frame.State->TriggerState = trigger;
        frame.Panel.CurrentPanel = PANEL_TRIGGER;
        frame.Commands.Execute(ID_VIEW_SPECTROGRAM);
        // The refused command leaves the starting mode 1, the open panel and the silence
        // untouched.
        EXPECT_EQ(frame.State->DisplayMode, 1);
        EXPECT_EQ(frame.Panel.CurrentPanel, PANEL_TRIGGER);
        EXPECT_EQ(frame.Sound.Clicks, 0);
    }
    CCommands normal;
    // State 16 is not zero and still lets the command through, while 1 and 17 block it, so a plain
    // test for non-zero would be wrong.
    normal.State->TriggerState = 16;
    normal.Commands.Execute(ID_VIEW_SPECTROGRAM);
    EXPECT_EQ(normal.State->DisplayMode, 2);
}

TEST(FrameCommands, TimeMarkCountsWhooshesAndSavesGroup500) {
    CCommands frame;
    std::vector<uint32_t> logged;
    frame.Commands.WriteTimeMark = [&](uint32_t value) { logged.push_back(value); };
    // The first mark raises 41 to 42 with no recording, so nothing is logged. The second raises it
    // to 43 and logs 43, which shows that the count goes up before it is written.
    frame.State->TimeMarkerVal = 41;
    frame.Commands.Execute(ID_TIME_MARK);
    frame.State->Logging = 1;
    frame.Commands.Execute(ID_TIME_MARK);
    EXPECT_EQ(frame.State->TimeMarkerVal, 43u);
    EXPECT_EQ(frame.Sound.Cues, (std::vector<std::string>{SOUND_WHOOSH, SOUND_WHOOSH}));
    EXPECT_EQ(frame.Sound.Clicks, 0);
    EXPECT_EQ(logged, std::vector<uint32_t>{43});
    // The count is saved after each mark, whether or not a recording runs.
    EXPECT_EQ(frame.Settings.Calls, (std::vector<std::string>{"save 500", "save 500"}));
}

TEST(FrameCommands, HookedCommandsRunTheirHook) {
    CCommands frame;
    int snapshots = 0;
    frame.Commands.Hooks[ID_SNAPSHOT] = [&] { ++snapshots; };
    frame.Commands.Execute(ID_SNAPSHOT);
    EXPECT_EQ(snapshots, 1);
    // The frame adds no click of its own to a snapshot.
    EXPECT_EQ(frame.Sound.Clicks, 0);
    // Recording and the band list sound before their work, hooked or not.
    for (int id : {ID_RECORD_START, ID_RECORD_STOP, ID_VIEW_BANDS}) frame.Commands.Execute(id);
    EXPECT_EQ(frame.Sound.Clicks, 3);
    // Neither a command without a hook here nor an arbitrary id may click or touch the time mark.
    frame.Commands.Execute(ID_APP_ABOUT);
    frame.Commands.Execute(12345);
    EXPECT_EQ(frame.Sound.Clicks, 3);
    EXPECT_EQ(frame.State->TimeMarkerVal, 0u);
}

}  // namespace
}  // namespace tq
