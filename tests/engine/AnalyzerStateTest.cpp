/*
 * These tests build a fresh state through MakeState and check its start values, then its
 * byte-level copies and stamps. Each test makes its own state, so none depends on what another
 * left behind. Multi-byte fields are read back with the byte-order helpers, so the packed layout
 * is tested along with the values.
 */
#include "engine/AnalyzerState.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/ByteOrder.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

TEST(AnalyzerState, StartsWithTheBoardUnknownAndOnlyTraceOneLive) {
    auto state = test::MakeState();
    EXPECT_STREQ(state->FirmwareVersion, "0.00");
    EXPECT_STREQ(state->SerialNumber, "XXXXXX");
    EXPECT_EQ(state->FirmwareReplied, 0);
    EXPECT_EQ(state->SetRefLvl, -40);
    EXPECT_EQ(state->TriggerLevel, -50);
    EXPECT_EQ(state->ScreenAvg, 1);
    EXPECT_EQ(state->VideoSmoothVal, 3);
    EXPECT_EQ(state->AvgCount, 1);
    EXPECT_EQ(state->MarkerRecentreBin, 1u);
    EXPECT_EQ(state->PersistSweeps, 20);
    EXPECT_EQ(state->PaintAllowed, 1);
    EXPECT_EQ(state->CoverageCount, 0);

    // Modes are checked for the first four records, while the unset level is checked for every
    // record at its first, second and last point.
    const int16_t modes[4] = {TRACE_BLANK, TRACE_LIVE, TRACE_BLANK, TRACE_BLANK};
    for (int k = 0; k < TRACE_RECORDS; ++k) {
        if (k < 4) {
            EXPECT_EQ(state->TraceRecord[k].Mode, modes[k]) << "trace " << k;
        }
        for (int i : {0, 1, MAX_POINTS - 1}) {
            EXPECT_EQ(state->TraceRecord[k].Level[i], LEVEL_UNSET_DBM) << k << ":" << i;
        }
    }
}

TEST(AnalyzerState, TriggeredDefaultsAreTheFactoryPlanAndTheSavedCopiesMatch) {
    auto state = test::MakeState();
    // The plan is packed as start bin, bin count, stride and samples, 4 + 4 + 2 + 2 = 12 bytes.
    EXPECT_EQ(GetU32(state->TrigSweepParams), 48000u);
    EXPECT_EQ(GetU32(state->TrigSweepParams + 4), 400u);
    EXPECT_EQ(GetU16(state->TrigSweepParams + 8), 1);
    EXPECT_EQ(GetU16(state->TrigSweepParams + 10), 1600);
    EXPECT_EQ(GetI16(state->TrigRefReport), -20);
    EXPECT_EQ(state->TrigRefReport[2], 0);
    EXPECT_EQ(0, std::memcmp(state->SavedSweepParams, state->TrigSweepParams, 12));
    EXPECT_EQ(0, std::memcmp(state->SavedRefReport, state->TrigRefReport, 3));
    EXPECT_EQ(0, std::memcmp(state->SavedTrigReport, state->TrigReport, 4));
}

TEST(AnalyzerState, ClearTraceLevelsSetsEveryLevelAndKeepsTheMode) {
    auto state = test::MakeState();
    state->TraceRecord[2].Mode = TRACE_PEAK_HOLD;
    state->ClearTraceLevels(2);
    EXPECT_EQ(state->TraceRecord[2].Mode, TRACE_PEAK_HOLD);
    // ASSERT stops at the first wrong point, so one failure does not print a message for every
    // remaining point.
    for (int i = 0; i < MAX_POINTS; ++i) ASSERT_EQ(state->TraceRecord[2].Level[i], -150.0) << i;
    EXPECT_EQ(state->TraceRecord[1].Level[0], LEVEL_UNSET_DBM);
}

TEST(AnalyzerState, StampsAndCopyOuts) {
    auto state = test::MakeState();
    // The year is kept in one byte, so 2004 comes back as 4.
    state->SetClockStamp(3, 5, 2004, 14, 7, 9);
    uint8_t date[3], time[3];
    state->CopyDate(date);
    state->CopyTime(time);
    EXPECT_EQ(std::vector<uint8_t>(date, date + 3), (std::vector<uint8_t>{3, 5, 4}));
    EXPECT_EQ(std::vector<uint8_t>(time, time + 3), (std::vector<uint8_t>{14, 7, 9}));

    state->PlotMarkers.MarkerOn = 7;  // any non-zero flag is stored as 1
    state->PlotMarkers.MarkerBin = 0x1234;
    state->PlotMarkers.DeltaOn = 0;
    state->PlotMarkers.DeltaBin = 0xFFFF;
    state->CaptureMarkers();
    uint8_t stamp[10];
    state->CopyMarkerStamp(stamp);
    // Each marker takes five bytes, a flag and then a 32-bit bin with the low byte first. 0xFFFF
    // must be followed by two zero bytes, which shows the bin is not sign-extended.
    EXPECT_EQ(std::vector<uint8_t>(stamp, stamp + 10),
              (std::vector<uint8_t>{1, 0x34, 0x12, 0, 0, 0, 0xFF, 0xFF, 0, 0}));

    // The first byte is the entry count. Each entry then takes eight bytes, so entry 0 has its
    // start at offset 1 and its stop at offset 5.
    state->BandTable[0] = 1;
    PutU32(state->BandTable + 1, 48000);
    PutU32(state->BandTable + 5, 50000);
    uint8_t table[BAND_TABLE_BYTES];
    state->CopyBandTable(table);
    EXPECT_EQ(0, std::memcmp(table, state->BandTable, BAND_TABLE_BYTES));
    EXPECT_EQ(state->BandStart(0), 48000u);
    EXPECT_EQ(state->BandStop(0), 50000u);
}

TEST(AnalyzerState, CaptureClockReadsTheLocalClock) {
    auto state = test::MakeState();
    state->CaptureClock();
    // The real clock is read here, so only ranges can be checked: month, day, two-digit year and
    // hour.
    EXPECT_GE(state->ClockStamp[0], 1);
    EXPECT_LE(state->ClockStamp[0], 12);
    EXPECT_GE(state->ClockStamp[1], 1);
    EXPECT_GE(state->ClockStamp[2], 24);  // this code runs after 2024
    EXPECT_LE(state->ClockStamp[3], 23);
}

}  // namespace
}  // namespace tq
