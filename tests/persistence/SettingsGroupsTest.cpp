/*
 * Checks how groups of settings move between an analyzer state and a settings store, using an
 * in-memory store and a state that records the commands sent. Saving reads the fields the board
 * reports into, such as SweepHeader and TrigReport, while loading fills the requested values and
 * sends commands for the sweep plan and the reference level. Tests therefore set one side and
 * check the other. Stored values pass through range checks on loading, and a missing or impossible
 * one gives the default. The tables near the end pin those limits from both sides.
 */
#include "persistence/SettingsGroups.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "persistence/MemorySettingsStore.h"
#include "support/RecordingState.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

using test::CRecordingState;
using test::CSentCommand;

// Groups load in the order SETTINGS_GROUPS lists them, and the tests that compare Sent rely on it:
// the sweep command comes before the reference level.
void LoadAll(CAnalyzerState& state) {
    for (int group : SETTINGS_GROUPS) LoadSettingsGroup(state, group);
}
void SaveAll(CAnalyzerState& state) {
    for (int group : SETTINGS_GROUPS) SaveSettingsGroup(state, group);
}

// Builds the 12-byte sweep payload: start bin at 0, bin count at 4, stride at 8 and samples at 10.
// SweepHeader begins with the same layout, so what was saved can be compared directly with what is
// sent.
std::vector<uint8_t> SweepRequestBytes(uint32_t start, uint32_t bins, uint16_t stride,
                                       uint16_t samples) {
    std::vector<uint8_t> out(12);
    PutU32(out.data(), start);
    PutU32(out.data() + 4, bins);
    PutU16(out.data() + 8, stride);
    PutU16(out.data() + 10, samples);
    return out;
}

// Values unlike every default, on the fields each group saves from.
void SetEverything(CAnalyzerState& s) {
    PutU32(s.SweepHeader, 98000);
    PutU32(s.SweepHeader + 4, 1200);
    PutU16(s.SweepHeader + 8, 3);
    PutU16(s.SweepHeader + 10, 267);
    // The signed reference level sits right behind the 12 plan bytes, in the same header.
    PutI16(s.SweepHeader + 12, -70);
    // The trigger report holds the level in its first two bytes, as the unsigned form of a signed
    // number, and the delay word in the next two.
    PutU16(s.TrigReport, static_cast<uint16_t>(-60));
    PutU16(s.TrigReport + 2, 65535);
    s.VideoSmoothVal = 21;
    s.VideoSmoothOn = 1;
    s.ScreenAvg = 37;
    s.PlotMarkers.MarkerOn = 1;
    s.PlotMarkers.MarkerBin = 399;
    s.PlotMarkers.DeltaOn = 1;
    s.PlotMarkers.DeltaBin = 12;
    s.PlotMarkers.MarkerTrace = 3;
    s.TraceRecord[1].Mode = TRACE_PEAK_HOLD;
    s.TraceRecord[2].Mode = TRACE_FREEZE;
    s.TraceRecord[3].Mode = TRACE_LIVE;
    s.PanelSwitches.TimeMarkerShow = 1;
    // This is above INT32_MAX, so it survives only if the store's signed 32-bit value is turned
    // back into an unsigned one on loading.
    s.TimeMarkerVal = 4000000000u;
    s.PanelSwitches.SetViewChannels(2);
    s.BGPreset = 1;
    s.APreset = 1;
}

TEST(SettingsGroupsTest, WithNothingStoredTheDefaultsAreRecalled) {
    CMemorySettingsStore empty;
    // No store at all must act just like an empty one, so both go through the same checks.
    for (ISettingsStore* store :
         {static_cast<ISettingsStore*>(&empty), static_cast<ISettingsStore*>(nullptr)}) {
        auto s = test::MakeState<CRecordingState>();
        SetEverything(*s);
        // SetEverything fills the reported fields, not these three that a load writes. They get
        // values unlike their defaults here, so that a load which skipped them would show.
        s->SetRefLvl = -20;
        s->TriggerLevel = -10;
        s->TriggerDelayUs = 5.0;
        s->SettingsStore = store;
        LoadAll(*s);

        // Exactly two commands go out for the whole set of groups. The level bytes are
        // little-endian: 0xFFD8 is 65496, which as a signed 16-bit number is -40.
        EXPECT_EQ(s->Sent,
                  (std::vector<CSentCommand>{{CMD_SWEEP, SweepRequestBytes(49000, 400, 1, 1600)},
                                             {CMD_REF_LEVEL, {0xD8, 0xFF}}}));
        EXPECT_EQ(s->SetRefLvl, -40);
        EXPECT_EQ(s->TriggerLevel, -40);
        EXPECT_EQ(s->TriggerDelayUs, 0.0);
        EXPECT_EQ(s->VideoSmoothVal, 3);
        EXPECT_EQ(s->VideoSmoothOn, 0);
        EXPECT_EQ(s->ScreenAvg, 1);
        EXPECT_EQ(s->PlotMarkers.MarkerOn, 0);
        EXPECT_EQ(s->PlotMarkers.MarkerBin, 1);
        EXPECT_EQ(s->PlotMarkers.DeltaOn, 0);
        EXPECT_EQ(s->PlotMarkers.DeltaBin, 1);
        EXPECT_EQ(s->PlotMarkers.MarkerTrace, 1);
        EXPECT_EQ(s->TraceRecord[1].Mode, TRACE_LIVE);
        EXPECT_EQ(s->TraceRecord[2].Mode, TRACE_BLANK);
        EXPECT_EQ(s->TraceRecord[3].Mode, TRACE_BLANK);
        EXPECT_EQ(s->PanelSwitches.TimeMarkerShow, 0);
        EXPECT_EQ(s->TimeMarkerVal, 1u);
        EXPECT_EQ(s->PanelSwitches.GetViewChannels(), 0);
        EXPECT_EQ(s->BGPreset, 0);
        EXPECT_EQ(s->APreset, 0);
        // Recalling defaults must not write them back, so the store stays empty after loading.
        EXPECT_TRUE(empty.Values.empty());
    }
}

TEST(SettingsGroupsTest, EveryGroupRoundTrips) {
    CMemorySettingsStore store;
    auto from = test::MakeState<CRecordingState>();
    from->SettingsStore = &store;
    SetEverything(*from);
    SaveAll(*from);

    // The set is compared whole, so a renamed, missing or additional stored value fails the test.
    // A new setting has to be added here as well.
    const std::set<std::string> names = {
        "StartBin",       "Bins",           "Stride",        "Samples",   "RefLvl",   "Level",
        "Delay",          "VideoSmoothVal", "VideoSmoothOn", "ScreenAvg", "MarkerOn", "MarkerBin",
        "DeltaOn",        "DeltaBin",       "MarkerTrace",   "Trace1",    "Trace2",   "Trace3",
        "TimeMarkerShow", "TimeMarkerVal",  "ViewChannels",  "BGPreset",  "APreset"};
    std::set<std::string> written;
    for (const auto& [name, value] : store.Values) written.insert(name);
    EXPECT_EQ(written, names);
    EXPECT_EQ(store.Values["RefLvl"], -70);
    // The trigger level is stored as its unsigned 16-bit word, 65536 - 60 = 65476, whereas RefLvl
    // above is stored with its sign.
    EXPECT_EQ(store.Values["Level"], 65476);

    auto to = test::MakeState<CRecordingState>();
    to->SettingsStore = &store;
    to->Reply = 0;
    EXPECT_EQ(LoadSettingsGroup(*to, 1), 0);  // the board's answer is the result
    to->Reply = 1;
    EXPECT_EQ(LoadSettingsGroup(*to, 1), 1);
    // Group 1 was loaded above and is skipped here, so the first command sent remains the sweep.
    // The other groups return 0 even though Reply is 1 by now, including group 2, which does send
    // a command.
    for (int group : SETTINGS_GROUPS) {
        if (group != 1) {
            EXPECT_EQ(LoadSettingsGroup(*to, group), 0);
        }
    }
    // 0xFFBA is 65466, or -70 as a signed 16-bit number. Being last also shows that no group
    // loaded after group 2 sends a command.
    EXPECT_EQ(to->Sent.back(), (CSentCommand{CMD_REF_LEVEL, {0xBA, 0xFF}}));
    EXPECT_EQ(to->Sent.front(), (CSentCommand{CMD_SWEEP, SweepRequestBytes(98000, 1200, 3, 267)}));
    EXPECT_EQ(to->SetRefLvl, -70);
    EXPECT_EQ(to->TriggerLevel, -60);
    EXPECT_EQ(to->TriggerDelayUs, 65535 / 80.0);
    EXPECT_EQ(to->VideoSmoothVal, 21);
    EXPECT_EQ(to->VideoSmoothOn, 1);
    EXPECT_EQ(to->ScreenAvg, 37);
    EXPECT_EQ(to->PlotMarkers.MarkerOn, 1);
    EXPECT_EQ(to->PlotMarkers.MarkerBin, 399);
    EXPECT_EQ(to->PlotMarkers.DeltaOn, 1);
    EXPECT_EQ(to->PlotMarkers.DeltaBin, 12);
    EXPECT_EQ(to->PlotMarkers.MarkerTrace, 3);
    EXPECT_EQ(to->TraceRecord[1].Mode, TRACE_PEAK_HOLD);
    EXPECT_EQ(to->TraceRecord[2].Mode, TRACE_FREEZE);
    EXPECT_EQ(to->TraceRecord[3].Mode, TRACE_LIVE);
    EXPECT_EQ(to->PanelSwitches.TimeMarkerShow, 1);
    EXPECT_EQ(to->TimeMarkerVal, 4000000000u);
    EXPECT_EQ(to->PanelSwitches.GetViewChannels(), 2);
    EXPECT_EQ(to->BGPreset, 1);
    EXPECT_EQ(to->APreset, 1);

    // Numbers that are no group touch nothing.
    store.Values.clear();
    EXPECT_EQ(SaveSettingsGroup(*from, 3), 0);
    EXPECT_TRUE(store.Values.empty());
}

// The two levels use different stored forms, signed for RefLvl and unsigned 16-bit for Level
// (65536 - 40 = 65496). Each must come back with its sign.
TEST(SettingsGroupsTest, NegativeLevelsRoundTrip) {
    CMemorySettingsStore store;
    auto s = test::MakeState<CRecordingState>();
    s->SettingsStore = &store;
    PutI16(s->SweepHeader + 12, -60);
    PutU16(s->TrigReport, static_cast<uint16_t>(-40));
    SaveSettingsGroup(*s, 2);
    SaveSettingsGroup(*s, 10);
    EXPECT_EQ(store.Values["RefLvl"], -60);
    EXPECT_EQ(store.Values["Level"], 65496);
    LoadSettingsGroup(*s, 2);
    LoadSettingsGroup(*s, 10);
    EXPECT_EQ(s->SetRefLvl, -60);
    EXPECT_EQ(s->TriggerLevel, -40);
}

TEST(SettingsGroupsTest, TheDelayReturnsAsItWasSet) {
    // The board echoes command 9's delay word; after a save and a load the
    // delay is the one set, and command 9 would carry the same word again.
    CMemorySettingsStore store;
    auto s = test::MakeState<CRecordingState>();
    s->SettingsStore = &store;
    // Every possible 16-bit word is tried. One step is 1/80 us = 0.0125 us, which is 125 stored
    // units, so each delay is a whole number in the store and nothing is rounded. Word 8, for
    // example, is stored as 1000 and loads as 0.1 us.
    for (uint32_t word = 0; word <= 65535; ++word) {
        PutU16(s->TrigReport + 2, static_cast<uint16_t>(word));
        SaveSettingsGroup(*s, 10);
        LoadSettingsGroup(*s, 10);
        // Compared exactly, not within a tolerance: the load must yield the same double as word /
        // 80.0. An ASSERT ends the test at the first bad word instead of reporting thousands.
        ASSERT_EQ(s->TriggerDelayUs, word / 80.0) << word;
        ASSERT_EQ(TriggerDelaySteps(s->TriggerDelayUs), word) << word;
    }
    // The largest word gives 8191875, well inside the store's 32-bit range.
    EXPECT_EQ(store.Values["Delay"], 65535 * 125);  // units of 0.0001 us
    EXPECT_EQ(s->TriggerDelayUs, 819.1875);
}

// Every value the program can write loads exactly; anything else can only
// come from a damaged store and loads as the default.
TEST(SettingsGroupsTest, ValuesTheProgramCannotHaveWrittenLoadAsDefaults) {
    using CField = double (*)(const CAnalyzerState&);
    const CField videoSmoothOn = [](const CAnalyzerState& s) -> double { return s.VideoSmoothOn; };
    const CField videoSmooth = [](const CAnalyzerState& s) -> double { return s.VideoSmoothVal; };
    const CField screenAvg = [](const CAnalyzerState& s) -> double { return s.ScreenAvg; };
    const CField markerOn = [](const CAnalyzerState& s) -> double {
        return s.PlotMarkers.MarkerOn;
    };
    const CField markerBin = [](const CAnalyzerState& s) -> double {
        return s.PlotMarkers.MarkerBin;
    };
    const CField deltaBin = [](const CAnalyzerState& s) -> double {
        return s.PlotMarkers.DeltaBin;
    };
    const CField markerTrace = [](const CAnalyzerState& s) -> double {
        return s.PlotMarkers.MarkerTrace;
    };
    const CField trace1 = [](const CAnalyzerState& s) -> double { return s.TraceRecord[1].Mode; };
    const CField trace2 = [](const CAnalyzerState& s) -> double { return s.TraceRecord[2].Mode; };
    const CField timeMarkerShow = [](const CAnalyzerState& s) -> double {
        return s.PanelSwitches.TimeMarkerShow;
    };
    const CField timeMarkerVal = [](const CAnalyzerState& s) -> double { return s.TimeMarkerVal; };
    const CField viewChannels = [](const CAnalyzerState& s) -> double {
        return s.PanelSwitches.GetViewChannels();
    };
    const CField aPreset = [](const CAnalyzerState& s) -> double { return s.APreset; };
    const CField refLvl = [](const CAnalyzerState& s) -> double { return s.SetRefLvl; };
    const CField level = [](const CAnalyzerState& s) -> double { return s.TriggerLevel; };
    const CField delay = [](const CAnalyzerState& s) -> double { return s.TriggerDelayUs; };
    // One stored value, the group whose load reads it, and what the field must then hold.
    struct CCase {
        const char* Name;
        int32_t Stored;
        int Group;
        CField Loaded;
        double Expected;
    };
    // Most limits are tried on the last good value and the first bad one. ScreenAvg 65536 + 37
    // would pass as 37 if it were cut to 16 bits before the check, so the full value must be
    // checked. Levels must be in unsigned form: 65446 is -90 and 65516 is -20, but a plain -60 is
    // refused. A delay must be a multiple of 125 from 0 to 65535 * 125, so 124 fails.
    // TimeMarkerVal accepts -1, since it is the unsigned 4294967295.
    const CCase cases[] = {
        {"VideoSmoothOn", 1, 100, videoSmoothOn, 1},
        {"VideoSmoothOn", 7, 100, videoSmoothOn, 0},
        {"VideoSmoothVal", 2, 100, videoSmooth, 2},
        {"VideoSmoothVal", 21, 100, videoSmooth, 21},
        {"VideoSmoothVal", 100, 100, videoSmooth, 100},
        {"VideoSmoothVal", 1, 100, videoSmooth, 3},
        {"VideoSmoothVal", 101, 100, videoSmooth, 3},
        {"VideoSmoothVal", 65539, 100, videoSmooth, 3},
        {"ScreenAvg", 1, 200, screenAvg, 1},
        {"ScreenAvg", 37, 200, screenAvg, 37},
        {"ScreenAvg", 100, 200, screenAvg, 100},
        {"ScreenAvg", 0, 200, screenAvg, 1},
        {"ScreenAvg", 101, 200, screenAvg, 1},
        {"ScreenAvg", 65536 + 37, 200, screenAvg, 1},
        {"MarkerOn", -3, 300, markerOn, 0},
        {"MarkerBin", 0, 300, markerBin, 0},
        {"MarkerBin", 65535, 300, markerBin, 65535},
        {"MarkerBin", 70000, 300, markerBin, 1},
        {"DeltaBin", -1, 300, deltaBin, 1},
        {"MarkerTrace", 3, 300, markerTrace, 3},
        {"MarkerTrace", 0, 300, markerTrace, 1},
        {"MarkerTrace", 9, 300, markerTrace, 1},
        {"Trace1", 4, 400, trace1, 4},
        {"Trace1", 6, 400, trace1, 8},
        {"Trace1", 8 + 65536, 400, trace1, 8},
        {"Trace2", 2, 400, trace2, 2},
        {"Trace2", 16, 400, trace2, 0},
        {"TimeMarkerShow", 2, 500, timeMarkerShow, 0},
        {"TimeMarkerVal", -1, 500, timeMarkerVal, 4294967295.0},
        {"ViewChannels", 2, 600, viewChannels, 2},
        {"ViewChannels", 3, 600, viewChannels, 0},
        {"ViewChannels", -7, 600, viewChannels, 0},
        {"APreset", 9, 600, aPreset, 0},
        {"RefLvl", -70, 2, refLvl, -70},
        {"RefLvl", -20, 2, refLvl, -20},
        {"RefLvl", -71, 2, refLvl, -40},
        {"RefLvl", 20, 2, refLvl, -40},
        {"RefLvl", 100000, 2, refLvl, -40},
        {"Level", 65446, 10, level, -90},
        {"Level", 65516, 10, level, -20},
        {"Level", 65445, 10, level, -40},
        {"Level", 65517, 10, level, -40},
        {"Level", -60, 10, level, -40},
        {"Delay", 8 * 125, 10, delay, 0.1},
        {"Delay", 65535 * 125, 10, delay, 819.1875},
        {"Delay", 124, 10, delay, 0},
        {"Delay", -125, 10, delay, 0},
        {"Delay", 65536 * 125, 10, delay, 0},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Stored));
        // A fresh store and state for each case, so no value carries over. Only the named value is
        // stored; the rest of its group is absent and loads as defaults.
        CMemorySettingsStore store;
        store.Values[c.Name] = c.Stored;
        auto s = test::MakeState<CRecordingState>();
        s->SettingsStore = &store;
        LoadSettingsGroup(*s, c.Group);
        // Exact equality again, so the 0.1 us case must give the very double that the literal 0.1
        // does.
        EXPECT_EQ(c.Loaded(*s), c.Expected);
    }
}

// A stored plan goes to the board as stored while it is one the board can
// sweep; otherwise the default plan goes.
TEST(SettingsGroupsTest, APlanOutsideTheBoardsRangesLoadsAsTheDefaultPlan) {
    struct CCase {
        const char* What;
        // Held in 64 bits so that a start bin above INT32_MAX can be written in the table as it is
        // meant.
        int64_t StartBin, Bins, Stride, Samples;
        bool Covered;  // the board reported its ranges
        bool AsStored;
    };
    // A plan's last bin is start + (bins - 1) * stride, and a range includes its stop bin. 49601
    // with 400 bins ends on 50000 and is kept; 49602 ends on 50001 and is refused. The plan across
    // two ranges starts in the first and ends at 49000 + 999 * 50 = 98950 in the second, which is
    // refused because one range must hold all of it.
    const CCase cases[] = {
        {"in the 2.4 GHz range", 49000, 400, 1, 800, true, true},
        {"wide in the 5 GHz range", 98000, 1200, 3, 267, true, true},
        {"ending on the range's last bin", 49601, 400, 1, 1600, true, true},
        {"a bin past the range", 49602, 400, 1, 1600, true, false},
        {"starting below the range", 47999, 400, 1, 1600, true, false},
        {"across two ranges", 49000, 1000, 50, 1600, true, false},
        {"a stride no request has", 49000, 400, 70000, 1600, true, false},
        {"samples no RBW takes", 49000, 400, 1, 1000, true, false},
        {"no bins", 49000, 0, 1, 1600, true, false},
        {"more bins than a trace holds", 48000, 30001, 1, 1600, true, false},
        {"a start bin beyond 2^31", 0xFFFFFFF0LL, 400, 1, 1600, true, false},
        {"no ranges to hold it against", 10, 400, 1, 1600, false, true},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.What);
        CMemorySettingsStore store;
        // The store holds signed 32-bit values, so the start bin 0xFFFFFFF0 goes in as -16. The
        // load must not take that for a usable bin.
        store.Values = {{"StartBin", static_cast<int32_t>(c.StartBin)},
                        {"Bins", static_cast<int32_t>(c.Bins)},
                        {"Stride", static_cast<int32_t>(c.Stride)},
                        {"Samples", static_cast<int32_t>(c.Samples)}};
        auto s = test::MakeState<CRecordingState>();
        s->SettingsStore = &store;
        // Without reported ranges the position of a plan cannot be judged, and start bin 10 is
        // then sent as stored although neither range below would hold it.
        if (c.Covered) {
            s->CoverageCount = 2;
            s->CoverageStart[0] = 48000;
            s->CoverageStop[0] = 50000;
            s->CoverageStart[1] = 98000;
            s->CoverageStop[1] = 118000;
        }
        LoadSettingsGroup(*s, 1);
        // The narrowing casts matter only for plans expected back as stored, whose numbers fit. A
        // refused plan is replaced whole: its good parts are not mixed with default ones.
        const std::vector<uint8_t> sent =
            c.AsStored ? SweepRequestBytes(
                             static_cast<uint32_t>(c.StartBin), static_cast<uint32_t>(c.Bins),
                             static_cast<uint16_t>(c.Stride), static_cast<uint16_t>(c.Samples))
                       : SweepRequestBytes(49000, 400, 1, 1600);
        // One command in either case, so a refused plan is never sent ahead of the default.
        EXPECT_EQ(s->Sent, (std::vector<CSentCommand>{{CMD_SWEEP, sent}}));
    }
}

// Triggered saves and plain saves write the same names from different blocks of the state, so
// whichever runs last decides what is stored.
TEST(SettingsGroupsTest, TriggeredSavesTakeTheTriggeredBlocks) {
    CMemorySettingsStore store;
    auto s = test::MakeState<CRecordingState>();
    s->SettingsStore = &store;
    // The plain header gets values unlike those of the triggered blocks, so each check below shows
    // which block was read.
    PutU32(s->SweepHeader, 1);
    PutI16(s->SweepHeader + 12, -20);
    PutU32(s->TrigSweepParams, 103000);
    // This block holds the level in its first bytes, not behind a sweep plan as SweepHeader does.
    PutI16(s->TrigRefReport, -50);
    SaveTriggeredSettingsGroup(*s, 1);
    SaveTriggeredSettingsGroup(*s, 2);
    EXPECT_EQ(store.Values["StartBin"], 103000);
    // The test sets no bin count itself; it relies on the fresh state already giving 400.
    EXPECT_EQ(store.Values["Bins"], 400);
    EXPECT_EQ(store.Values["RefLvl"], -50);
    // Plain saves on the same state go back to SweepHeader and overwrite the triggered values, so
    // an earlier triggered save leaves no lasting switch.
    SaveSettingsGroup(*s, 1);
    SaveSettingsGroup(*s, 2);
    EXPECT_EQ(store.Values["StartBin"], 1);
    EXPECT_EQ(store.Values["RefLvl"], -20);
}

}  // namespace
}  // namespace tq
