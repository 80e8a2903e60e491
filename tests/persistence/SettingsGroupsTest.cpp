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

void LoadAll(CAnalyzerState& state) {
    for (int group : SETTINGS_GROUPS) LoadSettingsGroup(state, group);
}
void SaveAll(CAnalyzerState& state) {
    for (int group : SETTINGS_GROUPS) SaveSettingsGroup(state, group);
}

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
    PutI16(s.SweepHeader + 12, -70);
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
    s.TimeMarkerVal = 4000000000u;
    s.PanelSwitches.SetViewChannels(2);
    s.BGPreset = 1;
    s.APreset = 1;
}

TEST(SettingsGroupsTest, WithNothingStoredTheDefaultsAreRecalled) {
    CMemorySettingsStore empty;
    for (ISettingsStore* store :
         {static_cast<ISettingsStore*>(&empty), static_cast<ISettingsStore*>(nullptr)}) {
        auto s = test::MakeState<CRecordingState>();
        SetEverything(*s);
        s->SetRefLvl = -20;
        s->TriggerLevel = -10;
        s->TriggerDelayUs = 5.0;
        s->SettingsStore = store;
        LoadAll(*s);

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
        EXPECT_TRUE(empty.Values.empty());
    }
}

TEST(SettingsGroupsTest, EveryGroupRoundTrips) {
    CMemorySettingsStore store;
    auto from = test::MakeState<CRecordingState>();
    from->SettingsStore = &store;
    SetEverything(*from);
    SaveAll(*from);

    const std::set<std::string> names = {
        "StartBin",       "Bins",           "Stride",        "Samples",   "RefLvl",   "Level",
        "Delay",          "VideoSmoothVal", "VideoSmoothOn", "ScreenAvg", "MarkerOn", "MarkerBin",
        "DeltaOn",        "DeltaBin",       "MarkerTrace",   "Trace1",    "Trace2",   "Trace3",
        "TimeMarkerShow", "TimeMarkerVal",  "ViewChannels",  "BGPreset",  "APreset"};
    std::set<std::string> written;
    for (const auto& [name, value] : store.Values) written.insert(name);
    EXPECT_EQ(written, names);
    EXPECT_EQ(store.Values["RefLvl"], -70);
    EXPECT_EQ(store.Values["Level"], 65476);

    auto to = test::MakeState<CRecordingState>();
    to->SettingsStore = &store;
    to->Reply = 0;
    EXPECT_EQ(LoadSettingsGroup(*to, 1), 0);  // the board's answer is the result
    to->Reply = 1;
    EXPECT_EQ(LoadSettingsGroup(*to, 1), 1);
    for (int group : SETTINGS_GROUPS) {
        if (group != 1) {
            EXPECT_EQ(LoadSettingsGroup(*to, group), 0);
        }
    }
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
    for (uint32_t word = 0; word <= 65535; ++word) {
        PutU16(s->TrigReport + 2, static_cast<uint16_t>(word));
        SaveSettingsGroup(*s, 10);
        LoadSettingsGroup(*s, 10);
        ASSERT_EQ(s->TriggerDelayUs, word / 80.0) << word;
        ASSERT_EQ(TriggerDelaySteps(s->TriggerDelayUs), word) << word;
    }
    EXPECT_EQ(store.Values["Delay"], 65535 * 125);  // units of 0.0001 us
    EXPECT_EQ(s->TriggerDelayUs, 819.1875);
}

TEST(SettingsGroupsTest, StoredValuesLoadAsStoredUnlessUnusable) {
    struct CCase {
        const char* Name;
        int32_t Stored;
        int Group;
        int32_t (*Loaded)(const CAnalyzerState&);
        int32_t Expected;
    };
    const CCase cases[] = {
        {"VideoSmoothOn", 7, 100,
         [](const CAnalyzerState& s) -> int32_t { return s.VideoSmoothOn; }, 1},
        {"VideoSmoothVal", 0, 100,
         [](const CAnalyzerState& s) -> int32_t { return s.VideoSmoothVal; }, 0},
        {"VideoSmoothVal", 65539, 100,
         [](const CAnalyzerState& s) -> int32_t { return s.VideoSmoothVal; }, 3},
        {"ScreenAvg", 0, 200, [](const CAnalyzerState& s) -> int32_t { return s.ScreenAvg; }, 1},
        {"ScreenAvg", 65536, 200, [](const CAnalyzerState& s) -> int32_t { return s.ScreenAvg; },
         1},
        {"ScreenAvg", 100, 200, [](const CAnalyzerState& s) -> int32_t { return s.ScreenAvg; },
         100},
        {"ScreenAvg", 5000, 200, [](const CAnalyzerState& s) -> int32_t { return s.ScreenAvg; },
         100},
        {"MarkerOn", -3, 300,
         [](const CAnalyzerState& s) -> int32_t { return s.PlotMarkers.MarkerOn; }, 1},
        {"MarkerBin", 70000, 300,
         [](const CAnalyzerState& s) -> int32_t { return s.PlotMarkers.MarkerBin; }, 70000 - 65536},
        {"MarkerTrace", 0, 300,
         [](const CAnalyzerState& s) -> int32_t { return s.PlotMarkers.MarkerTrace; }, 1},
        {"MarkerTrace", 2, 300,
         [](const CAnalyzerState& s) -> int32_t { return s.PlotMarkers.MarkerTrace; }, 2},
        {"MarkerTrace", 9, 300,
         [](const CAnalyzerState& s) -> int32_t { return s.PlotMarkers.MarkerTrace; }, 3},
        {"MarkerTrace", -5, 300,
         [](const CAnalyzerState& s) -> int32_t { return s.PlotMarkers.MarkerTrace; }, 1},
        {"Trace2", 6, 400, [](const CAnalyzerState& s) -> int32_t { return s.TraceRecord[2].Mode; },
         6},
        {"TimeMarkerShow", 2, 500,
         [](const CAnalyzerState& s) -> int32_t { return s.PanelSwitches.TimeMarkerShow; }, 1},
        {"TimeMarkerVal", -1, 500,
         [](const CAnalyzerState& s) -> int32_t { return static_cast<int32_t>(s.TimeMarkerVal); },
         -1},
        {"ViewChannels", -7, 600,
         [](const CAnalyzerState& s) -> int32_t { return s.PanelSwitches.GetViewChannels(); }, -7},
        {"APreset", 9, 600, [](const CAnalyzerState& s) -> int32_t { return s.APreset; }, 1},
        {"RefLvl", 20, 2, [](const CAnalyzerState& s) -> int32_t { return s.SetRefLvl; }, 20},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Stored));
        CMemorySettingsStore store;
        store.Values[c.Name] = c.Stored;
        auto s = test::MakeState<CRecordingState>();
        s->SettingsStore = &store;
        LoadSettingsGroup(*s, c.Group);
        EXPECT_EQ(c.Loaded(*s), c.Expected);
    }

    // A sweep request no band allows still goes to the board as stored.
    CMemorySettingsStore store;
    store.Values["StartBin"] = -1;
    store.Values["Stride"] = 0x10002;
    auto s = test::MakeState<CRecordingState>();
    s->SettingsStore = &store;
    LoadSettingsGroup(*s, 1);
    EXPECT_EQ(
        s->Sent,
        (std::vector<CSentCommand>{{CMD_SWEEP, SweepRequestBytes(0xFFFFFFFF, 400, 2, 1600)}}));
}

TEST(SettingsGroupsTest, TriggeredSavesTakeTheTriggeredBlocks) {
    CMemorySettingsStore store;
    auto s = test::MakeState<CRecordingState>();
    s->SettingsStore = &store;
    PutU32(s->SweepHeader, 1);
    PutI16(s->SweepHeader + 12, -20);
    PutU32(s->TrigSweepParams, 103000);
    PutI16(s->TrigRefReport, -50);
    SaveTriggeredSettingsGroup(*s, 1);
    SaveTriggeredSettingsGroup(*s, 2);
    EXPECT_EQ(store.Values["StartBin"], 103000);
    EXPECT_EQ(store.Values["Bins"], 400);
    EXPECT_EQ(store.Values["RefLvl"], -50);
    SaveSettingsGroup(*s, 1);
    SaveSettingsGroup(*s, 2);
    EXPECT_EQ(store.Values["StartBin"], 1);
    EXPECT_EQ(store.Values["RefLvl"], -20);
}

}  // namespace
}  // namespace tq
