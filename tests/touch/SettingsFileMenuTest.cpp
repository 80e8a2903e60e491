// SAVE and RECALL on menu page 2: the exact 48 bytes written, the plan sent
// back unchanged on recall with the display settings applied, short and
// empty files read as far as they go, and files that cannot be written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <array>
#include <string>
#include <vector>

#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "resources/MenuLayout.h"
#include "tests/support/RecordingState.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/MenuPages.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

// Drives the menu's SAVE and RECALL buttons by real taps against files in a temporary folder and
// compares bytes, sent commands and state. A fixture holds one recording state, one panel and one
// menu page object, and SetSettings fills the state so that saving it must give the bytes of
// SAVED. A scripted answer stands in for the file chooser, so it has to be set before the tap. The
// first 19 bytes of a file carry the board's report and the last 29 are the display block, which
// the menu also keeps in memory; many checks slice the file at that border.
constexpr int SAVE = 10, RECALL = 11;  // menu page 2 codes

// The file written for the settings CSettingsFixture::SetSettings gives.
const std::vector<uint8_t> SAVED = {
    0x9C, 0xBD, 0x00, 0x00,              // StartBin 48540
    0x90, 0x01, 0x00, 0x00,              // Bins 400
    0x02, 0x00,                          // Stride 2
    0x40, 0x06,                          // Samples 1600
    0xCE, 0xFF,                          // RefLvl -50
    0x5A,                                // BoardFlags
    0x11, 0x22, 0x33, 0x44,              // trigger level and delay words
    0x13, 0x00,                          // VideoSmoothVal 19
    0x01,                                // VideoSmoothOn
    0x45, 0x00,                          // ScreenAvg 69
    0x01,                                // MarkerOn
    0x02, 0x01,                          // MarkerBin 258
    0x01,                                // DeltaOn
    0x03, 0x02,                          // DeltaBin 515
    0x02, 0x00,                          // MarkerTrace 2
    0x00, 0x00,                          // reserved
    0x08, 0x00, 0x04, 0x00, 0x02, 0x00,  // trace modes live, peak hold, freeze
    0x01,                                // TimeMarkerShow
    0x04, 0x03, 0x02, 0x01,              // TimeMarkerVal
    0x02,                                // ViewChannels: the second plan
    0x01, 0x01,                          // BGPreset, APreset
};

// The menu is built from the panel and the panel from State and Sound, so the order in which the
// members are declared is also the order they need. The constructor body runs after the members
// are built and makes the GUI application before the first tap.
struct CSettingsFixture {
    CSettingsFixture() { test::EnsureGuiApp(); }

    // Taps the middle of a button. The page is set directly, because the button codes used here
    // apply to page 2. The code splits into two digits for the layout: RECALL, 11, asks for
    // MenuButtonRect(1, 1) and SAVE, 10, for MenuButtonRect(1, 0).
    void Tap(int code) {
        Menu.MenuPage = 2;
        const CScreenRect r = MenuButtonRect(code / 10, code % 10);
        Menu.MenuTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // An empty name gives the path of the folder itself, which the failure test uses to offer a
    // directory where a file is expected.
    std::string PathOf(const char* name) const { return Folder.filePath(name).toStdString(); }

    // Puts a distinct value into nearly every saved field, so a swapped, shifted or skipped field
    // shows up in the comparison with SAVED. A change here needs the same change in SAVED.
    void SetSettings() {
        CAnalyzerState& s = *State;
        PutU32(s.SweepHeader, 48540);
        PutU32(s.SweepHeader + 4, 400);
        PutU16(s.SweepHeader + 8, 2);
        PutU16(s.SweepHeader + 10, 1600);
        PutI16(s.SweepHeader + 12, -50);
        s.SweepHeader[14] = 0x5A;
        // The segment fields after the status byte are not part of the file.
        for (int k = 15; k < SWEEP_HEADER_BYTES; ++k) s.SweepHeader[k] = 0x77;
        // The trigger words come straight after the status byte in the file, at offsets 15 to 18,
        // although the state keeps them outside the sweep header.
        const uint8_t trigger[4] = {0x11, 0x22, 0x33, 0x44};
        std::copy(trigger, trigger + 4, s.TrigReport);
        s.VideoSmoothVal = 19;
        s.VideoSmoothOn = 1;
        s.ScreenAvg = 69;
        s.PlotMarkers.MarkerOn = 1;
        s.PlotMarkers.MarkerBin = 258;
        s.PlotMarkers.DeltaOn = 1;
        s.PlotMarkers.DeltaBin = 515;
        s.PlotMarkers.MarkerTrace = 2;
        s.TraceRecord[1].Mode = TRACE_LIVE;
        s.TraceRecord[2].Mode = TRACE_PEAK_HOLD;
        s.TraceRecord[3].Mode = TRACE_FREEZE;
        s.PanelSwitches.TimeMarkerShow = 1;
        // Four different bytes make the byte order visible: the file must hold 04 03 02 01, lowest
        // byte first. MarkerBin 258, or 0x0102, does the same for two-byte fields.
        s.TimeMarkerVal = 0x01020304;
        s.PanelSwitches.SetViewChannels(2);
        s.BGPreset = 1;
        s.APreset = 1;
    }

    // Declared first and so destroyed last: the folder and its files stay until the menu and panel
    // are gone.
    QTemporaryDir Folder;
    std::unique_ptr<test::CRecordingState> State = test::MakeState<test::CRecordingState>();
    test::CCountingSoundSink Sound;
    test::CScriptedDialogs Dialogs;
    CControlPanel Panel{*State, Sound};
    CMenuPages Menu{Panel, &Dialogs};
};

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// the contents or the size and never take an empty result as success.
std::vector<uint8_t> FileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = file.readAll();
    return {all.begin(), all.end()};
}

// WriteOnly also truncates, so nothing of an earlier file remains. The QFile destructor flushes
// and closes, which makes the bytes complete before the tap that reads them. A failed ASSERT
// leaves just this helper, not the test that called it.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// Copies the menu's display block so that it can be compared with file bytes 19 to 47.
std::vector<uint8_t> Block(const CMenuPages& menu) {
    return {menu.DisplayBlock, menu.DisplayBlock + DISPLAY_BLOCK_BYTES};
}

// Uses two fixtures so that nothing can pass from the save to the recall except the file. Both
// live to the end of the test, since the file lies in the first one's temporary folder.
TEST(SettingsFile, SaveWritesTheFortyEightBytesAndRecallAppliesThem) {
    CSettingsFixture saving;
    saving.SetSettings();
    const std::string path = saving.PathOf("bench.stq");
    // An older, longer file of the name is replaced whole.
    WriteBytes(path, std::vector<uint8_t>(100, 0xEE));
    saving.Dialogs.Answer = path;
    saving.Tap(SAVE);
    EXPECT_EQ(FileBytes(path), SAVED);
    // Saving also leaves the 29 display bytes in the menu's own block, not just in the file.
    EXPECT_EQ(Block(saving.Menu), std::vector<uint8_t>(SAVED.begin() + 19, SAVED.end()));
    ASSERT_EQ(saving.Dialogs.SaveChoices.size(), 1u);
    EXPECT_EQ(saving.Dialogs.SaveChoices[0].DefaultName, "settings.stq");
    EXPECT_EQ(saving.Dialogs.SaveChoices[0].DefaultExtension, "stq");
    EXPECT_EQ(saving.Dialogs.SaveChoices[0].Filter, "Tarnquill Settings (*.stq);;All Files (*)");
    EXPECT_TRUE(saving.State->Sent.empty());
    EXPECT_TRUE(saving.Dialogs.Messages.empty());
    // No override cursor may remain once the tap returns; one left behind would stay on for the
    // whole application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // This state never had SetSettings called on it, so the values checked below must have come
    // out of the file.
    CSettingsFixture recalling;
    test::CRecordingState& s = *recalling.State;
    recalling.Dialogs.Answer = path;
    recalling.Tap(RECALL);
    ASSERT_EQ(recalling.Dialogs.OpenChoices.size(), 1u);
    EXPECT_EQ(recalling.Dialogs.OpenChoices[0].DefaultName, "settings.stq");
    // The plan goes back to the board as it was reported, then the level.
    const std::vector<test::CSentCommand> sent = {
        {CMD_SWEEP, std::vector<uint8_t>(SAVED.begin(), SAVED.begin() + 12)},
        {CMD_REF_LEVEL, {0xCE, 0xFF}},
    };
    // Comparing the whole list checks the order as well and that no further command went out. The
    // level -50 is 0xFFCE, sent as CE FF.
    EXPECT_EQ(s.Sent, sent);
    EXPECT_EQ(s.SetRefLvl, -50);
    EXPECT_EQ(Block(recalling.Menu), Block(saving.Menu));
    EXPECT_EQ(s.VideoSmoothVal, 19);
    EXPECT_EQ(s.VideoSmoothOn, 1);
    EXPECT_EQ(s.ScreenAvg, 69);
    EXPECT_EQ(s.PlotMarkers.MarkerOn, 1);
    EXPECT_EQ(s.PlotMarkers.MarkerBin, 258);
    EXPECT_EQ(s.PlotMarkers.DeltaOn, 1);
    EXPECT_EQ(s.PlotMarkers.DeltaBin, 515);
    EXPECT_EQ(s.PlotMarkers.MarkerTrace, 2);
    EXPECT_EQ(s.TraceRecord[1].Mode, TRACE_LIVE);
    EXPECT_EQ(s.TraceRecord[2].Mode, TRACE_PEAK_HOLD);
    EXPECT_EQ(s.TraceRecord[3].Mode, TRACE_FREEZE);
    EXPECT_EQ(s.PanelSwitches.TimeMarkerShow, 1);
    EXPECT_EQ(s.TimeMarkerVal, 0x01020304u);
    EXPECT_EQ(s.PanelSwitches.GetViewChannels(), 2);
    EXPECT_EQ(s.BGPreset, 1);
    EXPECT_EQ(s.APreset, 1);
    // The board's own report (plan, status byte, trigger words) stays its own.
    EXPECT_EQ(s.StartBin(), 0u);
    EXPECT_EQ(s.BoardFlags(), 0);
    EXPECT_EQ(s.TrigReport[0], 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Recall and save must go through the same menu object here, because the reserved bytes have no
// field in the state and can survive only in the menu's display block.
TEST(SettingsFile, ReservedBytesOfARecalledFileAreWrittenBackAsRecalled) {
    CSettingsFixture f;
    std::vector<uint8_t> carried = SAVED;
    // The display block starts at byte 19, so its bytes 13 and 14 are file bytes 32 and 33, the
    // reserved pair. SAVED has zeros there, so a save that wrote fixed zeros would fail.
    carried[19 + 13] = 0xAB;
    carried[19 + 14] = 0xCD;
    const std::string in = f.PathOf("in.stq");
    const std::string out = f.PathOf("out.stq");
    WriteBytes(in, carried);
    f.Dialogs.Answer = in;
    f.Tap(RECALL);
    // The recalled state differs from the file's only where the board reports.
    PutU32(f.State->SweepHeader, 48540);
    PutU32(f.State->SweepHeader + 4, 400);
    PutU16(f.State->SweepHeader + 8, 2);
    PutU16(f.State->SweepHeader + 10, 1600);
    PutI16(f.State->SweepHeader + 12, -50);
    f.State->SweepHeader[14] = 0x5A;
    // Bytes 15 to 18 are the trigger words. Recall leaves them to the board, so the test has to
    // supply them before the file can match in full.
    std::copy(carried.begin() + 15, carried.begin() + 19, f.State->TrigReport);
    f.Dialogs.Answer = out;
    f.Tap(SAVE);
    EXPECT_EQ(FileBytes(out), carried);
}

// Missing bytes count as zeros, and the padded result is then judged like a full file. That makes
// the place of the cut decide between refusal and recall.
TEST(SettingsFile, AShortFileReadsWhatItHoldsAndZerosForTheRest) {
    // Zeros are values the program writes for the last fields only: a file
    // cut shorter reads as one this program never wrote.
    for (size_t length : {size_t{0}, size_t{5}, size_t{12}, size_t{14}, size_t{30}, size_t{47}}) {
        SCOPED_TRACE(length);
        CSettingsFixture f;
        f.SetSettings();
        const std::string path = f.PathOf("short.stq");
        WriteBytes(path, std::vector<uint8_t>(SAVED.begin(), SAVED.begin() + length));
        f.Dialogs.Answer = path;
        f.Tap(RECALL);

        // Each of these cuts leaves a zero where recall does not accept one. After 5 bytes the
        // stride is 0, after 12 the level is 0 beside a plan of 400 bins, after 14 the smoothing
        // is 0, and after 30 the marker trace is 0.
        if (length < 47) {
            EXPECT_TRUE(f.State->Sent.empty());
            EXPECT_EQ(f.State->VideoSmoothVal, 19);
            EXPECT_EQ(f.Dialogs.Messages.size(), 1u);
            continue;
        }
        std::vector<uint8_t> padded(SAVED.begin(), SAVED.begin() + length);
        // With 47 bytes just the last one is missing, and 0 is a valid value for it, so the recall
        // goes through.
        padded.resize(48, 0);
        const std::vector<test::CSentCommand> sent = {
            {CMD_SWEEP, std::vector<uint8_t>(padded.begin(), padded.begin() + 12)},
            {CMD_REF_LEVEL, {padded[12], padded[13]}},
        };
        EXPECT_EQ(f.State->Sent, sent);
        EXPECT_EQ(f.State->SetRefLvl, GetI16(padded.data() + 12));
        EXPECT_EQ(Block(f.Menu), std::vector<uint8_t>(padded.begin() + 19, padded.end()));
        EXPECT_EQ(f.State->VideoSmoothVal, GetU16(padded.data() + 19));
        EXPECT_EQ(f.State->PlotMarkers.MarkerTrace, GetI16(padded.data() + 30));
        // SetSettings had put 1 here, so the 0 shows that the padding was applied and the old
        // value not kept.
        EXPECT_EQ(f.State->APreset, padded[47]);
        EXPECT_TRUE(f.Dialogs.Messages.empty());
    }
}

// A file with a value the program can never have written (a damaged file, or
// one of another program) is refused before anything is sent or set.
TEST(SettingsFile, RecallRefusesFilesThisProgramNeverWrites) {
    struct Case {
        const char* Name;
        size_t At;  // the field changed in the saved file
        std::vector<uint8_t> Bytes;
    };
    // Each row damages one field of an otherwise valid file, so a refusal can be traced to that
    // field. Values are low byte first: E8 03 is 1000 samples, F6 FF is -10 dBm and B0 FF is -80
    // dBm. Several rows sit right beside an accepted end, such as smoothing 1 and 101 around the
    // range 2 to 100.
    const Case cases[] = {
        {"bins 0", 4, {0, 0, 0, 0}},
        {"bins past the traces", 4, {0x31, 0x75, 0, 0}},  // 30001
        {"stride 0", 8, {0, 0}},
        {"samples the board lacks", 10, {0xE8, 0x03}},
        {"level above -20 dBm", 12, {0xF6, 0xFF}},
        {"level below -70 dBm", 12, {0xB0, 0xFF}},
        {"level 0 with a plan", 12, {0, 0}},
        {"smoothing 1", 19, {1, 0}},
        {"smoothing 101", 19, {101, 0}},
        {"smoothing switch 2", 21, {2}},
        {"averaging 0", 22, {0, 0}},
        {"averaging 65535", 22, {0xFF, 0xFF}},
        {"marker switch 2", 24, {2}},
        {"delta switch 255", 27, {0xFF}},
        {"marker trace 0", 30, {0, 0}},
        {"marker trace 4", 30, {4, 0}},
        {"trace 1 mode 1", 34, {1, 0}},
        {"trace 3 mode -1", 38, {0xFF, 0xFF}},
        {"time marker switch 2", 40, {2}},
        {"channel plan 3", 45, {3}},
        {"2.4 GHz preset 2", 46, {2}},
        {"5 GHz preset 255", 47, {0xFF}},
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"empty", {}},
        {"all 0xFF", std::vector<uint8_t>(48, 0xFF)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = SAVED;
        // Overwrites in place without growing the vector, so At plus the number of bytes must stay
        // within 48. The last row, one byte at 47, just fits.
        std::copy(c.Bytes.begin(), c.Bytes.end(), bytes.begin() + static_cast<long>(c.At));
        files.emplace_back(c.Name, bytes);
    }
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        CSettingsFixture f;
        // Gives the state known values first, so that a recall which set some fields before it
        // refused the file could be noticed.
        f.SetSettings();
        const std::string path = f.PathOf("damaged.stq");
        WriteBytes(path, bytes);
        f.Dialogs.Answer = path;
        f.Tap(RECALL);
        EXPECT_EQ(
            f.Dialogs.Messages,
            std::vector<std::string>{"Could not open file (not a settings file of this analyzer)"});
        EXPECT_TRUE(f.State->Sent.empty());
        // A new menu's block is zero, so this shows that a refused file is not kept even in part;
        // a later save would otherwise carry its reserved bytes along.
        EXPECT_EQ(Block(f.Menu), std::vector<uint8_t>(DISPLAY_BLOCK_BYTES, 0));
        // SetSettings does not touch this field, so -40 is the value the fixture starts with.
        EXPECT_EQ(f.State->SetRefLvl, -40);
        EXPECT_EQ(f.State->VideoSmoothVal, 19);
        EXPECT_EQ(f.State->ScreenAvg, 69);
        EXPECT_EQ(f.State->PlotMarkers.MarkerTrace, 2);
        EXPECT_EQ(f.State->TraceRecord[2].Mode, TRACE_PEAK_HOLD);
        EXPECT_EQ(f.State->PanelSwitches.GetViewChannels(), 2);
        EXPECT_EQ(f.State->APreset, 1);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// Whatever the program saves, at the ends of every range it keeps, it recalls
// as saved: the plan and level sent back unchanged (none from a file saved
// before the board reported a sweep), the display block whole.
TEST(SettingsFile, EveryFileThisProgramWritesRecallsExactly) {
    // Set changes the fixture's settings after SetSettings, so a row names just the fields it
    // moves and the others keep their usual values. The lambdas capture nothing, which lets them
    // convert to a plain function pointer.
    struct Case {
        const char* Name;
        void (*Set)(test::CRecordingState& s);
        bool SendsPlan = true;  // no plan of no bins is asked for
    } cases[] = {
        {"the settings of the fixture", [](test::CRecordingState&) {}},
        {"no sweep reported yet",
         [](test::CRecordingState& s) { std::fill_n(s.SweepHeader, SWEEP_HEADER_BYTES, 0); },
         false},
        {"lowest ends",
         [](test::CRecordingState& s) {
             // A plan of one bin is the smallest that is still sent. Zero bins pass only with the
             // whole header at zero, as in the row above; zero bins within an otherwise filled
             // plan are refused.
             PutU32(s.SweepHeader + 4, 1);
             PutU16(s.SweepHeader + 8, 1);
             PutU16(s.SweepHeader + 10, 80);
             PutI16(s.SweepHeader + 12, -70);
             s.VideoSmoothVal = 2;
             s.VideoSmoothOn = 0;
             s.ScreenAvg = 1;
             s.PlotMarkers.MarkerOn = s.PlotMarkers.DeltaOn = 0;
             s.PlotMarkers.MarkerBin = s.PlotMarkers.DeltaBin = 0;
             s.PlotMarkers.MarkerTrace = 1;
             for (int k = 1; k <= 3; ++k) s.TraceRecord[k].Mode = TRACE_BLANK;
             s.PanelSwitches.TimeMarkerShow = 0;
             s.TimeMarkerVal = 0;
             s.PanelSwitches.SetViewChannels(0);
             s.BGPreset = s.APreset = 0;
         }},
        {"highest ends",
         [](test::CRecordingState& s) {
             // Start bin, stride, marker bins and the time marker take the full width of their
             // fields, and recall must not limit them. Bins, level, smoothing and averaging stop
             // at narrower limits.
             PutU32(s.SweepHeader, 0xFFFFFFFF);
             PutU32(s.SweepHeader + 4, MAX_POINTS);
             PutU16(s.SweepHeader + 8, 0xFFFF);
             PutU16(s.SweepHeader + 10, 1600);
             PutI16(s.SweepHeader + 12, -20);
             s.SweepHeader[14] = 0xFF;
             s.VideoSmoothVal = 100;
             s.ScreenAvg = 100;
             s.PlotMarkers.MarkerBin = s.PlotMarkers.DeltaBin = 0xFFFF;
             s.PlotMarkers.MarkerTrace = 3;
             s.TimeMarkerVal = 0xFFFFFFFF;
             std::fill_n(s.TrigReport, 4, 0xFF);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CSettingsFixture saving;
        saving.SetSettings();
        c.Set(*saving.State);
        const std::string path = saving.PathOf("written.stq");
        saving.Dialogs.Answer = path;
        saving.Tap(SAVE);
        const std::vector<uint8_t> written = FileBytes(path);
        // The slices below reach up to byte 14, so a failed or short save has to end the test
        // here.
        ASSERT_EQ(written.size(), 48u);

        CSettingsFixture recalling;
        recalling.Dialogs.Answer = path;
        recalling.Tap(RECALL);
        EXPECT_TRUE(recalling.Dialogs.Messages.empty());
        std::vector<test::CSentCommand> sent = {
            {CMD_SWEEP, std::vector<uint8_t>(written.begin(), written.begin() + 12)},
            {CMD_REF_LEVEL, {written[12], written[13]}},
        };
        // Without a plan the level is held back too: the file's level is 0, which is outside the
        // range -70 to -20.
        if (!c.SendsPlan) sent.clear();
        EXPECT_EQ(recalling.State->Sent, sent);
        EXPECT_EQ(Block(recalling.Menu), Block(saving.Menu));
        EXPECT_EQ(recalling.State->VideoSmoothVal, saving.State->VideoSmoothVal);
        EXPECT_EQ(recalling.State->ScreenAvg, saving.State->ScreenAvg);
        EXPECT_EQ(recalling.State->PlotMarkers.MarkerTrace, saving.State->PlotMarkers.MarkerTrace);
        EXPECT_EQ(recalling.State->TimeMarkerVal, saving.State->TimeMarkerVal);
    }
}

// Extra bytes neither cause a refusal nor reach the display block: the 16 bytes of 0x99 appended
// here must leave the recall as it is for the 48-byte file.
TEST(SettingsFile, BytesPastTheFortyEighthAreNotRead) {
    CSettingsFixture f;
    std::vector<uint8_t> longer = SAVED;
    longer.resize(64, 0x99);
    const std::string path = f.PathOf("long.stq");
    WriteBytes(path, longer);
    f.Dialogs.Answer = path;
    f.Tap(RECALL);
    EXPECT_EQ(Block(f.Menu), std::vector<uint8_t>(SAVED.begin() + 19, SAVED.end()));
    EXPECT_EQ(f.State->APreset, 1);
}

// Failures of both buttons must end in one message, with the settings, the board and the folder
// left as they were.
TEST(SettingsFile, FilesThatCannotBeWrittenOrReadAreReportedAndChangeNothing) {
    struct Case {
        int Code;
        const char* Name;
    } cases[] = {
        {SAVE, "no-such-folder/settings.stq"},
        {SAVE, ""},  // the folder itself: a directory cannot be replaced by a file
        {RECALL, "missing.stq"},
        {RECALL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Code << " " << c.Name);
        CSettingsFixture f;
        f.SetSettings();
        const std::string path = f.PathOf(c.Name);
        f.Dialogs.Answer = path;
        f.Tap(c.Code);
        ASSERT_EQ(f.Dialogs.Messages.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix. The reason inside the parentheses is left open, since its wording depends on the
        // system.
        EXPECT_EQ(f.Dialogs.Messages[0].rfind("Could not open file (", 0), 0u)
            << f.Dialogs.Messages[0];
        EXPECT_EQ(f.Dialogs.Messages[0].back(), ')');
        EXPECT_TRUE(f.State->Sent.empty());
        EXPECT_EQ(f.State->ScreenAvg, 69);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // The folder must still be empty: no missing subfolder was created and no partly written
        // or temporary file was left.
        EXPECT_EQ(QDir(f.Folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList());
    }
}

TEST(SettingsFile, CancelledChoosersDoNothing) {
    for (int code : {SAVE, RECALL}) {
        CSettingsFixture f;
        f.SetSettings();
        // An Answer without a value plays the chooser being cancelled, which differs from an
        // answer that names an unusable path: no message may appear.
        f.Dialogs.Answer.reset();
        f.Tap(code);
        EXPECT_TRUE(f.State->Sent.empty()) << code;
        EXPECT_TRUE(f.Dialogs.Messages.empty()) << code;
        // A completed save fills this block, so the zeros show that a cancelled save stops before
        // the menu keeps anything.
        EXPECT_EQ(Block(f.Menu), std::vector<uint8_t>(DISPLAY_BLOCK_BYTES, 0)) << code;
    }
}

}  // namespace
}  // namespace tq
