/*
 * Feeds hand-built segment bodies straight into the two ingestion functions, with no serial line,
 * framing or receiver thread, and checks what they leave in the analyzer state. A body's header
 * places its points in the live trace, trace record 0; the other records are then updated
 * according to their mode, averaging and smoothing. The same header drives the reported block, the
 * adopted request and the saved settings. State carries over from one segment to the next within a
 * test, so the order of calls is part of most expectations.
 */
#include "link/Ingestion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "DispatchTestState.h"
#include "IngestionFrames.h"
#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "persistence/MemorySettingsStore.h"
#include "support/LoggedSettingsStore.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

using test::CSweepPlan;

// Each test gets a new state wired to an in-memory store, so a test can read both what a segment
// changed and what it saved. The helpers only build a body and pass it on with its exact length. A
// triggered body is accepted only while AcqMode is ACQ_TRIGGERED, which the test must set itself.
class IngestionTest : public ::testing::Test {
protected:
    void SetUp() override { State->SettingsStore = &Store; }

    void Segment(const CSweepPlan& plan, uint32_t firstBin, const std::vector<int16_t>& levels,
                 int16_t refLvl = -40) {
        Ingest(test::SweepSegment(plan, firstBin, levels, refLvl));
    }
    void Ingest(const std::vector<uint8_t>& body) {
        IngestSweepSegment(*State, body.data(), static_cast<int>(body.size()));
    }
    void Triggered(const std::vector<uint8_t>& body) {
        IngestTriggeredSegment(*State, body.data(), static_cast<int>(body.size()));
    }
    // Record 0 holds the levels as converted, before averaging, peak hold or smoothing, so
    // placement is checked here without those steps in the way.
    double Live(uint32_t i) const { return State->TraceRecord[0].Level[i]; }
    double Trace(int k, uint32_t i) const { return State->TraceRecord[k].Level[i]; }

    std::unique_ptr<test::CRecordingState> State = test::MakeState<test::CRecordingState>();
    CMemorySettingsStore Store;
};

// A raw level is a signed 16-bit count of 1/16 dB: -800 / 16 = -50.0. Sixteenths are exact in a
// double, so the comparison can be exact even at both ends of the range. Record 1 shows the same
// value because the averaging depth starts at 1.
TEST_F(IngestionTest, LevelsAreSixteenthsOfADecibel) {
    const struct {
        int16_t Raw;
        double DBm;
    } cases[] = {{-800, -50.0}, {16, 1.0},          {-1, -0.0625},
                 {0, 0.0},      {32767, 2047.9375}, {-32768, -2048.0}};
    for (const auto& c : cases) {
        Segment({}, 48000, {c.Raw});
        EXPECT_EQ(Live(0), c.DBm) << c.Raw;
        EXPECT_EQ(Trace(1, 0), c.DBm) << c.Raw;
    }
}

// A point's position is (first bin - start bin) / stride: 48020 in a sweep from 48000 with stride
// 2 lands at (48020 - 48000) / 2 = 10. The neighbours on both sides must stay unset, which catches
// a placement that is off by one.
TEST_F(IngestionTest, SegmentsArePlacedByStride) {
    const struct {
        uint32_t StartBin;
        uint16_t Stride;
        uint32_t FirstBin;
        uint32_t Index;
    } cases[] = {
        {48000, 1, 48000, 0},
        {48000, 1, 48200, 200},
        {48000, 2, 48020, 10},
        {48000, 3, 48010, 3},  // integer division
        {18048, 5, 18048 + 5 * 1000, 1000},
    };
    for (const auto& c : cases) {
        // A new state per row, so that levels placed by the row before cannot satisfy or upset the
        // checks for unset neighbours. The Store pointer from SetUp is not carried over to it.
        State = test::MakeState<test::CRecordingState>();
        Segment({c.StartBin, 2000, c.Stride, 1600}, c.FirstBin, {16, 32});
        EXPECT_EQ(State->SegmentStartBin, c.Index);
        EXPECT_EQ(State->SegmentBins, 2);
        EXPECT_EQ(Live(c.Index), 1.0);
        EXPECT_EQ(Live(c.Index + 1), 2.0);
        if (c.Index > 0) {
            EXPECT_EQ(Live(c.Index - 1), LEVEL_UNSET_DBM);
        }
        EXPECT_EQ(Live(c.Index + 2), LEVEL_UNSET_DBM);
    }
}

// The sweep is complete when a segment reaches the plan's last point: 200 points from 48200 end at
// position 399 of 400. The first segment of the next sweep clears the flag again, so it tells
// about the sweep now arriving and not about an earlier one.
TEST_F(IngestionTest, TheLastSegmentCompletesTheSweep) {
    const std::vector<int16_t> half(200, -960);
    Segment({48000, 400, 1, 1600}, 48000, half);
    EXPECT_EQ(State->SweepBins, 400u);
    EXPECT_EQ(State->SweepComplete, 0);
    Segment({48000, 400, 1, 1600}, 48200, half);
    EXPECT_EQ(State->SweepComplete, 1);
    EXPECT_EQ(Live(399), -60.0);
    Segment({48000, 400, 1, 1600}, 48000, half);
    EXPECT_EQ(State->SweepComplete, 0);
}

// One state is used throughout, so each depth change meets the history left by the step before.
// The one-point segments do not reach the end of the 400-bin plan, yet each counts as a new sweep
// for the average because it starts at the plan's first bin.
TEST_F(IngestionTest, ScreenAveragingFollowsItsDepth) {
    // Depth 1: the averaged level is the new level.
    Segment({}, 48000, {-960});
    Segment({}, 48000, {-800});
    EXPECT_EQ(Trace(1, 0), -50.0);
    EXPECT_EQ(State->AvgCount, 1);

    // Depth 10 over twelve sweeps of 1, 2, ... 12 dBm: the mean of 3 to 12.
    State->ScreenAvg = 10;
    // The -50 dBm level from the depth 1 step is still in the history when the depth is raised.
    // Twelve further sweeps push it out together with 1 and 2 dBm, which leaves 3 to 12 and a
    // count capped at 10.
    for (int16_t k = 1; k <= 12; ++k) Segment({}, 48000, {static_cast<int16_t>(16 * k)});
    EXPECT_EQ(State->AvgCount, 10);
    EXPECT_DOUBLE_EQ(Trace(1, 0), 7.5);

    // Lowered to 2: the next sweep keeps only its own level and the last one.
    State->ScreenAvg = 2;
    Segment({}, 48000, {16 * 20});
    EXPECT_EQ(State->AvgCount, 2);
    EXPECT_DOUBLE_EQ(Trace(1, 0), 16.0);

    // Raised again: the history grows back one sweep at a time.
    State->ScreenAvg = 4;
    // Lowering the depth to 2 dropped everything but 12 and 20 dBm, so raising it to 4 gives three
    // levels to average and not four. The divisor has to be AvgCount, not ScreenAvg.
    Segment({}, 48000, {16 * 30});
    EXPECT_EQ(State->AvgCount, 3);
    EXPECT_DOUBLE_EQ(Trace(1, 0), (12.0 + 20.0 + 30.0) / 3);
    // The live trace is never averaged.
    EXPECT_EQ(Live(0), 30.0);
}

TEST_F(IngestionTest, PeakHoldTakesOnlyGreaterLevels) {
    State->TraceRecord[2].Mode = TRACE_PEAK_HOLD;
    State->TraceRecord[2].Level[0] = -60.0;
    State->TraceRecord[2].Level[1] = -60.0;
    // Negative zero compares equal to +0.0, so only the sign bit can show whether an equal level
    // overwrote the held one.
    State->TraceRecord[2].Level[2] = -0.0;
    Segment({}, 48000, {-960, -959, 0});  // -60.0, -59.9375, +0.0
    EXPECT_EQ(Trace(2, 0), -60.0);
    EXPECT_EQ(Trace(2, 1), -59.9375);
    // Equal is not greater: the stored -0.0 stays, sign and all.
    EXPECT_TRUE(std::signbit(Trace(2, 2)));
    Segment({}, 48000, {-1600, -1600, -1600});
    EXPECT_EQ(Trace(2, 1), -59.9375);
    EXPECT_EQ(Trace(1, 1), -100.0);
}

// Record 1 is checked as well, to show that the segment was taken and that only the mode kept
// records 2 and 3 from changing.
TEST_F(IngestionTest, FrozenAndBlankTracesAreNotWritten) {
    State->TraceRecord[2].Mode = TRACE_FREEZE;
    State->TraceRecord[3].Mode = TRACE_BLANK;
    State->TraceRecord[2].Level[0] = -77.0;
    Segment({}, 48000, {-160});
    EXPECT_EQ(Trace(2, 0), -77.0);
    EXPECT_EQ(Trace(3, 0), LEVEL_UNSET_DBM);
    EXPECT_EQ(Trace(1, 0), -10.0);
}

// With half = width / 2 in whole numbers, the window for point i runs from i - half up to but not
// including i + half, cut to the sweep. Width 3 therefore covers two points and width 5 four. The
// steps build on each other: the live levels end as 0, 20, 30 and 50 dBm before smoothing drops
// out.
TEST_F(IngestionTest, VideoSmoothingAveragesTheRawLiveLevels) {
    State->VideoSmoothOn = 1;
    State->VideoSmoothVal = 3;  // the point before and the point itself
    State->ScreenAvg = 2;
    Segment({48000, 4, 1, 1600}, 48000, {0, 0, 0, 0});
    Segment({48000, 4, 1, 1600}, 48000, {160, 320, 480, 640});  // 10, 20, 30, 40 dBm
    // From the raw levels, not from the screen average (which would halve them).
    EXPECT_DOUBLE_EQ(Trace(1, 0), 10.0);  // window [0, 1)
    EXPECT_DOUBLE_EQ(Trace(1, 1), 15.0);
    EXPECT_DOUBLE_EQ(Trace(1, 3), 35.0);

    // Width 5: two points ahead, of which the segment has not yet written the
    // one beyond i, so it still holds the previous sweep.
    State->VideoSmoothVal = 5;
    Segment({48000, 4, 1, 1600}, 48000, {0});
    EXPECT_DOUBLE_EQ(Trace(1, 0), 10.0);  // window [0, 2): new 0 and old 20
    // The window ends at the sweep's last point.
    Segment({48000, 4, 1, 1600}, 48003, {800});
    // Half is 2, so the window for point 3 would be [1, 5) and is cut to [1, 4): 20 and 30 from
    // the previous sweep and the new 50.
    EXPECT_DOUBLE_EQ(Trace(1, 3), (20.0 + 30.0 + 50.0) / 3);

    // Smoothing off, or a window of no points: the averaged level.
    State->VideoSmoothVal = 1;
    Segment({48000, 4, 1, 1600}, 48002, {160});
    // Width 1 gives a half of 0 and an empty window, so the average is used. Its 30 dBm arrived
    // while the trace was showing smoothed levels, so the averaging history must be kept up during
    // smoothing too.
    EXPECT_DOUBLE_EQ(Trace(1, 2), (30.0 + 10.0) / 2);
}

// Bins are 0.05 MHz wide: 18048 * 0.05 = 902.4 MHz start, 100 bins * stride 4 * 0.05 = 20 MHz
// span, and the centre is start plus half the span. The resolution bandwidth comes from the sample
// count. The rows share one state, and the last one relies on the row before it having left 100
// kHz.
TEST_F(IngestionTest, ReportedBlockIsDerivedFromTheHeader) {
    const struct {
        CSweepPlan Plan;
        double StartMHz, SpanMHz, CenterMHz, RbwKHz;
    } cases[] = {
        {{48000, 400, 1, 1600}, 2400.0, 20.0, 2410.0, 50.0},
        {{18048, 100, 4, 80}, 902.4, 20.0, 912.4, 1000.0},
        {{98000, 1000, 10, 160}, 4900.0, 500.0, 5150.0, 500.0},
        {{103000, 300, 2, 267}, 5150.0, 30.0, 5165.0, 300.0},
        {{48000, 200, 1, 800}, 2400.0, 10.0, 2405.0, 100.0},
        {{48000, 200, 1, 999}, 2400.0, 10.0, 2405.0, 100.0},  // unknown samples: RBW kept
    };
    for (const auto& c : cases) {
        Segment(c.Plan, c.Plan.StartBin, {0});
        EXPECT_DOUBLE_EQ(State->StartMHz, c.StartMHz);
        EXPECT_DOUBLE_EQ(State->SpanMHz, c.SpanMHz);
        EXPECT_DOUBLE_EQ(State->CenterMHz, c.CenterMHz);
        EXPECT_EQ(State->RbwKHz, c.RbwKHz);
    }
}

// A plan that differs from the last reported one overwrites the Set values and raises PlanChanged;
// a repeated plan touches neither. Without that distinction, every segment of a running sweep
// would wipe out what the operator had just entered.
TEST_F(IngestionTest, ANewPlanIsAdoptedAsTheRequest) {
    Segment({48000, 400, 1, 1600}, 48000, {0});
    EXPECT_EQ(State->PlanChanged, 1);
    EXPECT_EQ(State->SetSpanMHz, 20.0);
    EXPECT_EQ(State->SetCenterMHz, 2410.0);
    EXPECT_EQ(State->SetRbwKHz, 50.0);
    EXPECT_EQ(State->SetSpare[0], 2400.0);
    EXPECT_EQ(State->SetSpare[1], 0.0);

    // The same plan again leaves the operator's pending request alone.
    State->PlanChanged = 0;
    State->SetSpanMHz = 5.0;
    Segment({48000, 400, 1, 1600}, 48200, {0});
    EXPECT_EQ(State->PlanChanged, 0);
    EXPECT_EQ(State->SetSpanMHz, 5.0);

    // The board's answer to it overwrites it.
    Segment({48000, 200, 1, 1600}, 48000, {0});
    EXPECT_EQ(State->PlanChanged, 1);
    EXPECT_EQ(State->SetSpanMHz, 10.0);
    uint8_t reported[REPORTED_BLOCK_BYTES];
    State->ReportedBlockBytes(reported);
    // LastReported must follow the block just derived, because it is what the next segment is
    // compared with.
    EXPECT_EQ(std::memcmp(reported, State->LastReported, REPORTED_BLOCK_BYTES), 0);
}

// The second segment repeats the first header exactly and is still saved, so a save skipped during
// the start screen must not be marked as done. Afterwards only changed values are written: moving
// the first bin writes nothing, and a new reference level writes that one value.
TEST_F(IngestionTest, ChangedPlansAreSavedOnlyAfterTheStartScreen) {
    Segment({49000, 200, 2, 800}, 49000, {0}, -30);
    EXPECT_TRUE(Store.Values.empty());

    State->StartScreenDone = 1;
    Segment({49000, 200, 2, 800}, 49000, {0}, -30);
    EXPECT_EQ(Store.Values["StartBin"], 49000);
    EXPECT_EQ(Store.Values["Bins"], 200);
    EXPECT_EQ(Store.Values["Stride"], 2);
    EXPECT_EQ(Store.Values["Samples"], 800);
    EXPECT_EQ(Store.Values["RefLvl"], -30);

    // Unchanged headers write nothing more.
    Store.Values.clear();
    Segment({49000, 200, 2, 800}, 49200, {0}, -30);
    EXPECT_TRUE(Store.Values.empty());
    Segment({49000, 200, 2, 800}, 49200, {0}, -50);
    EXPECT_EQ(Store.Values.size(), 1u);
    EXPECT_EQ(Store.Values["RefLvl"], -50);
}

// The status bits sit in the header next to the values that are saved, so comparing whole headers
// would see a change in each of these segments. The log already holds the plan being sent, so any
// flush would come from the toggling bit.
TEST_F(IngestionTest, AClipBitTogglingEverySegmentWritesNothing) {
    test::CStoreLog log;
    log.Values = {
        {"StartBin", 48000}, {"Bins", 400}, {"Stride", 1}, {"Samples", 1600}, {"RefLvl", -40}};
    {
        auto writer = test::WriterOn(log);
        State->SettingsStore = writer.get();
        State->StartScreenDone = 1;
        for (int i = 0; i < 200; ++i) {
            const auto clip = static_cast<uint8_t>(i & 1);
            Ingest(test::SweepSegment({}, 48000 + 200 * (i & 1), std::vector<int16_t>(200, -640),
                                      -40, clip));
        }
        // The state must let go of the writer before the block ends and destroys it. The flushes
        // are checked after that, so anything written during its destruction would count too.
        State->SettingsStore = nullptr;
    }
    EXPECT_TRUE(log.Flushes.empty());
}

// The centre is half the bin count in whole numbers, 401 / 2 = 200. The request flag is cleared as
// it is taken, so one request recentres once.
TEST_F(IngestionTest, MarkerCentreRequestIsTakenAtTheNextSegment) {
    State->MarkerCentreRequest = 1;
    Segment({48000, 401, 1, 1600}, 48000, {0});
    EXPECT_EQ(State->MarkerRecentreBin, 200u);
    EXPECT_EQ(State->MarkerRecentre, 1);
    EXPECT_EQ(State->MarkerCentreRequest, 0);
}

// Triggered segments share the traces and the reported block with normal sweeps but keep their
// header in the Trig fields. The marked SweepHeader and the preset SweepComplete show that the
// normal-mode fields are left alone, even by a segment that covers only half a sweep. TriggerState
// goes to 17 after a segment that leaves the sweep unfinished and to 1 after the one that ends it.
TEST_F(IngestionTest, TriggeredSegmentsUseTheirOwnHeader) {
    const uint8_t normalHeader[SWEEP_HEADER_BYTES] = {7, 7, 7};
    std::memcpy(State->SweepHeader, normalHeader, sizeof normalHeader);
    State->SweepComplete = 1;
    const CSweepPlan plan{49000, 400, 1, 160};
    State->AcqMode = ACQ_TRIGGERED;

    Triggered(test::TriggeredSegment(plan, 0xFFD8, 8, -30, 49000, std::vector<int16_t>(200, -800)));
    EXPECT_EQ(State->TriggerState, 17);
    EXPECT_EQ(State->SweepBins, 400u);
    EXPECT_EQ(State->SegmentBins, 200);
    EXPECT_EQ(Trace(1, 199), -50.0);
    EXPECT_EQ(GetU32(State->TrigSweepParams), 49000u);
    EXPECT_EQ(GetU16(State->TrigReport), 0xFFD8);
    EXPECT_EQ(GetU16(State->TrigReport + 2), 8);
    EXPECT_EQ(GetI16(State->TrigRefReport), -30);
    EXPECT_EQ(std::memcmp(State->SweepHeader, normalHeader, sizeof normalHeader), 0);
    EXPECT_EQ(State->SweepComplete, 1);
    EXPECT_DOUBLE_EQ(State->CenterMHz, 2460.0);
    EXPECT_EQ(State->RbwKHz, 500.0);
    // Like the normal-mode saves, these wait for the start screen to be done.
    EXPECT_TRUE(Store.Values.empty());

    // Saved from the triggered blocks.
    State->StartScreenDone = 1;
    Triggered(test::TriggeredSegment(plan, 0xFFD8, 8, -30, 49000, std::vector<int16_t>(200, -800)));
    EXPECT_EQ(Store.Values["StartBin"], 49000);
    EXPECT_EQ(Store.Values["Samples"], 160);
    EXPECT_EQ(Store.Values["RefLvl"], -30);
    // The level word is saved unsigned, so 0xFFD8 is stored as 65496 and not as -40. The delay
    // word is stored times 125.
    EXPECT_EQ(Store.Values["Level"], 65496);
    EXPECT_EQ(Store.Values["Delay"], 8 * 125);

    Store.Values.clear();
    Triggered(test::TriggeredSegment(plan, 0xFFD8, 8, -30, 49200, std::vector<int16_t>(200, -800)));
    EXPECT_EQ(State->TriggerState, 1);
    EXPECT_TRUE(Store.Values.empty());
    Triggered(test::TriggeredSegment(plan, 0xFFD8, 16, -30, 49000, {0}));
    EXPECT_EQ(Store.Values.size(), 2u);  // group 10 only
    EXPECT_EQ(Store.Values["Delay"], 16 * 125);
    EXPECT_EQ(State->UnaskedTriggeredSegments, 0u);
    EXPECT_EQ(State->TriggeredSegments, 4u);  // each counted, ending a sweep or not
}

// The body covers all 400 points, so accepting it would end a sweep and set TriggerState to 1. A
// refused segment must leave the 16 in place and add only to the unasked count. The steps go into
// triggered mode and out again to show that the current mode decides, not an earlier one.
TEST_F(IngestionTest, TriggeredSegmentsOutsideATriggeredMeasurementChangeNothing) {
    const CSweepPlan plan{49000, 400, 1, 160};
    const std::vector<uint8_t> body =
        test::TriggeredSegment(plan, 0xFFD8, 8, -30, 49000, std::vector<int16_t>(400, -800));
    State->TriggerState = 16;
    uint8_t params[SWEEP_PARAMS_BYTES];
    std::memcpy(params, State->TrigSweepParams, sizeof params);
    Triggered(body);  // no acquisition mode asked for yet
    EXPECT_EQ(State->UnaskedTriggeredSegments, 1u);
    EXPECT_EQ(State->TriggeredSegments, 0u);
    EXPECT_EQ(State->TriggerState, 16);
    EXPECT_EQ(State->SweepBins, 0u);
    EXPECT_EQ(Live(0), LEVEL_UNSET_DBM);
    EXPECT_EQ(Trace(1, 0), LEVEL_UNSET_DBM);
    EXPECT_EQ(std::memcmp(State->TrigSweepParams, params, sizeof params), 0);
    EXPECT_EQ(State->CenterMHz, 0.0);
    EXPECT_TRUE(Store.Values.empty());

    // Normal acquisition, GO, then STOP.
    const struct {
        uint8_t Mode;
        int16_t TriggerAfter;
        uint32_t RejectedAfter;
    } steps[] = {{ACQ_NORMAL, 16, 2}, {ACQ_TRIGGERED, 1, 2}, {ACQ_NORMAL, 16, 3}};
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.Mode));
        State->AcqMode = step.Mode;
        State->TriggerState = 16;
        Triggered(body);
        EXPECT_EQ(State->TriggerState, step.TriggerAfter);
        EXPECT_EQ(State->UnaskedTriggeredSegments, step.RejectedAfter);
    }
}

// Header fields come from the wire, so a stride, count or first bin can disagree with the plan or
// the body. Stride is a divisor, which is why 0 has to be caught before any point is placed.
TEST_F(IngestionTest, MalformedSegmentsStayWithinTheirBody) {
    // Stride 0 places nothing: the frame is ignored whole.
    Segment({48000, 400, 0, 1600}, 48000, {16});
    EXPECT_EQ(State->SweepBins, 0u);
    EXPECT_EQ(Live(0), LEVEL_UNSET_DBM);
    EXPECT_EQ(State->PlanChanged, 0);
    State->AcqMode = ACQ_TRIGGERED;
    Triggered(test::TriggeredSegment({48000, 400, 0, 1600}, 0, 0, -20, 48000, {16}));
    EXPECT_EQ(State->TriggerState, 0);
    EXPECT_EQ(Live(0), LEVEL_UNSET_DBM);

    // A point count beyond the body: only the points present are read.
    std::vector<uint8_t> body = test::SweepSegment({}, 48000, std::vector<int16_t>(200, 16));
    // The header takes 21 bytes, so this leaves 50 whole points and one odd byte. SegmentBins
    // still reports the declared 200, so it does not say how many levels were written.
    body.resize(21 + 2 * 50 + 1);  // and half a point
    Ingest(body);
    EXPECT_EQ(State->SegmentBins, 200);
    EXPECT_EQ(Live(49), 1.0);
    EXPECT_EQ(Live(50), LEVEL_UNSET_DBM);

    // Points past the last position are dropped, even where the index wraps.
    Segment({0, 40000, 1, 1600}, 29990, std::vector<int16_t>(20, 32));
    // Position 29999 is the last one; the 20 points starting at 29990 would run on to 30009.
    EXPECT_EQ(Live(29999), 2.0);
    // In unsigned arithmetic 99 - 100 becomes 4294967295, and the second point's index would wrap
    // round to 0. It must not land there as 48 / 16 = 3.0 dBm.
    Segment({100, 40000, 1, 1600}, 99, {48, 48});  // first bin before the sweep
    EXPECT_NE(Live(0), 3.0);

    // A body shorter than its header: what is missing reads as zero.
    State = test::MakeState<test::CRecordingState>();
    State->AcqMode = ACQ_TRIGGERED;
    body = test::SweepSegment({48000, 400, 2, 1600}, 48000, {16});
    // Only the length is cut; the buffer keeps all its bytes, so a read past the cut would pick up
    // real values. Stride sits in bytes 8 and 9, so cuts 0 and 5 read it as 0 and the later ones
    // as 2.
    for (int cut : {0, 5, 10, 16, 20}) {
        IngestSweepSegment(*State, body.data(), cut);
        IngestTriggeredSegment(*State, body.data(), cut);
    }
    // This is what the last triggered call left: its point count sits at bytes 23 and 24, beyond
    // the 20 it was given, and so reads as 0.
    EXPECT_EQ(State->SegmentBins, 0);
    EXPECT_EQ(Live(0), LEVEL_UNSET_DBM);
    EXPECT_EQ(GetU16(State->SweepHeader + 8), 2);
}

}  // namespace
}  // namespace tq
