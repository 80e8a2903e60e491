// Tuning arithmetic: coverage tests, snapping and fitting into a two-band
// fixture, and the bytes of the sweep request.
#include "engine/Tuning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "support/RecordingState.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

using test::CRecordingState;

// 2400-2500 MHz and 5150-5850 MHz, as band table and as coverage.
void AddTwoBands(CAnalyzerState& state) {
    // Edges are in bins of 50 kHz: 48000 x 0.05 = 2400 MHz and 117000 x 0.05 = 5850 MHz.
    const uint32_t bands[2][2] = {{48000, 50000}, {103000, 117000}};
    state.BandTable[0] = 2;
    for (int i = 0; i < 2; ++i) {
        // Entries follow the count byte without padding, so the second band's start is at offset 9
        // and its stop at offset 13.
        PutU32(state.BandTable + 1 + 8 * i, bands[i][0]);
        PutU32(state.BandTable + 5 + 8 * i, bands[i][1]);
        state.CoverageStart[i] = bands[i][0];
        state.CoverageStop[i] = bands[i][1];
    }
    // A new state has a coverage count of 0, so the ranges filled in above take effect only with
    // this count.
    state.CoverageCount = 2;
}

// Each bound belongs to the row with more samples: 750.0 kHz takes 160 while 750.1 kHz still takes
// 80. The pairs on either side of a bound catch a comparison that changes between < and <=.
TEST(Tuning, SamplesFollowRbwRowsAtTheirBounds) {
    const struct {
        double RbwKHz;
        uint16_t Samples;
    } cases[] = {
        {1000.0, 80}, {750.1, 80},  {750.0, 160}, {500.0, 160}, {400.1, 160},
        {400.0, 267}, {300.0, 267}, {200.1, 267}, {200.0, 800}, {100.0, 800},
        {75.1, 800},  {75.0, 1600}, {50.0, 1600}, {10.0, 1600},
    };
    for (const auto& c : cases) EXPECT_EQ(SamplesForRbw(c.RbwKHz), c.Samples) << c.RbwKHz;
}

enum class ESnapCall { Locate, Start, Stop };

// A positive result from LocateInCoverage is the one-based number of the range, -1 means on an
// edge or less than 1 MHz inside it, and 0 means outside. The snap functions move only frequencies
// that lie outside: 2400.5 locates as -1 but is returned unchanged. In the tie rows, 3775 is 1375
// MHz from both starts and 4175 is 1675 MHz from both stops, and the first range wins.
TEST(Tuning, CoverageAndSnapping) {
    const struct {
        ESnapCall Call;
        double F;
        double Expected;
    } cases[] = {
        {ESnapCall::Locate, 2450.0, 1},
        {ESnapCall::Locate, 5500.0, 2},
        {ESnapCall::Locate, 2401.0, 1},  // exactly 1 MHz inside is accepted
        {ESnapCall::Locate, 2499.0, 1},
        {ESnapCall::Locate, 2400.5, -1},
        {ESnapCall::Locate, 2499.5, -1},
        {ESnapCall::Locate, 2400.0, -1},
        {ESnapCall::Locate, 2500.0, -1},
        {ESnapCall::Locate, 2399.9, 0},
        {ESnapCall::Locate, 3000.0, 0},
        {ESnapCall::Start, 2300.0, 2400.0},
        {ESnapCall::Start, 4000.0, 5150.0},
        {ESnapCall::Start, 3775.0, 2400.0},  // equally far: the earlier entry
        {ESnapCall::Start, 2450.0, 2450.0},
        {ESnapCall::Start, 2400.5, 2400.5},  // near an edge is still covered
        {ESnapCall::Stop, 2600.0, 2500.0},
        {ESnapCall::Stop, 5000.0, 5850.0},
        {ESnapCall::Stop, 4175.0, 2500.0},
        {ESnapCall::Stop, 2450.0, 2450.0},
        {ESnapCall::Stop, 5850.0, 5850.0},
    };
    auto state = test::MakeState();
    AddTwoBands(*state);
    for (const auto& c : cases) {
        double got = 0.0;
        switch (c.Call) {
            case ESnapCall::Locate:
                // The integer code fits a double exactly, so all three calls can share one
                // expected column and an exact comparison.
                got = LocateInCoverage(*state, c.F);
                break;
            case ESnapCall::Start:
                got = SnapToBandStart(*state, c.F);
                break;
            case ESnapCall::Stop:
                got = SnapToBandStop(*state, c.F);
                break;
        }
        EXPECT_EQ(got, c.Expected) << static_cast<int>(c.Call) << " at " << c.F;
    }
}

// Without coverage the snap functions return 0.0 and not the frequency they were given, so a
// caller must not take the result for a usable frequency.
TEST(Tuning, NoBandsGiveZero) {
    auto state = test::MakeState();
    EXPECT_EQ(LocateInCoverage(*state, 2450.0), 0);
    EXPECT_EQ(SnapToBandStart(*state, 2450.0), 0.0);
    EXPECT_EQ(SnapToBandStop(*state, 2450.0), 0.0);
}

// The kind of entry decides what stays put. A centre or span entry is limited to twice the
// distance from the centre to the nearer edge, so centre 2410 gives 2 x 10 = 20. A start entry
// keeps the set span if it fits above the new start, and 2480 leaves only 20 below 2500. A stop
// entry holds the window's start at 2430, so stop 2499 gives a span of 69.
TEST(Tuning, FitSpanForEntryPullsTheWindowIntoTheBands) {
    // Reported window 2430-2470 MHz unless a row says otherwise.
    const struct {
        int Kind;
        double X;
        double Span;
        // Only the stop rows move the set centre, to the middle of the new window: 2430 + 69 / 2 =
        // 2464.5.
        double SetCentreAfter;
    } cases[] = {
        {ENTRY_CENTRE, 2450.0, 40.0, 2450.0},
        {ENTRY_CENTRE, 2410.0, 20.0, 2410.0},  // symmetric about the centre
        {ENTRY_CENTRE, 2490.0, 20.0, 2490.0},
        {ENTRY_START, 2420.0, 40.0, 2450.0},
        {ENTRY_START, 2480.0, 20.0, 2450.0},  // the caller sets the centre
        {ENTRY_STOP, 2480.0, 50.0, 2455.0},
        {ENTRY_STOP, 2499.0, 69.0, 2464.5},
        {ENTRY_SPAN, 60.0, 60.0, 2450.0},
        {ENTRY_SPAN, 200.0, 100.0, 2450.0},
        {ENTRY_SPAN, 0.0, 0.0, 2450.0},
        {5, 80.0, 40.0, 2450.0},  // unknown kind: the request stays
    };
    for (const auto& c : cases) {
        auto state = test::MakeState();
        AddTwoBands(*state);
        state->CenterMHz = 2450.0;
        state->SpanMHz = 40.0;
        state->SetSpanMHz = 40.0;
        // For a centre entry the new centre is already stored before the call, and the span is
        // fitted around it.
        state->SetCenterMHz = c.Kind == ENTRY_CENTRE ? c.X : 2450.0;
        EXPECT_EQ(FitSpanForEntry(*state, c.Kind, c.X), c.Span) << c.Kind << " " << c.X;
        EXPECT_EQ(state->SetCenterMHz, c.SetCentreAfter) << c.Kind << " " << c.X;
    }
}

// FitCentre keeps the span and moves the centre: a 40 MHz window asked for at 2410 moves to 2400 +
// 20 = 2420. FitSpan does the reverse, so around 2420 a request for 100 shrinks to 2 x 20 = 40.
TEST(Tuning, FitCentreAndFitSpanStayInTheBands) {
    enum class ECall { Centre, Span };
    const struct {
        ECall Call;
        double SetCentre;
        double SetSpan;
        // With a reported span of 100, half of it would force any centre in the first band to
        // 2450. The 2437 row therefore fails if FitCentre uses this field in place of the set
        // span.
        double ReportedSpan;
        double X;
        double Expected;
    } cases[] = {
        {ECall::Centre, 0.0, 40.0, 40.0, 2450.0, 2450.0},
        {ECall::Centre, 0.0, 40.0, 40.0, 2410.0, 2420.0},
        {ECall::Centre, 0.0, 40.0, 40.0, 2495.0, 2480.0},
        // The reported span is still the old, wider one: the 20 MHz window
        // must stay where it was asked for.
        {ECall::Centre, 0.0, 20.0, 100.0, 2437.0, 2437.0},
        {ECall::Centre, 0.0, 20.0, 100.0, 2495.0, 2490.0},
        {ECall::Span, 2450.0, 40.0, 40.0, 40.0, 40.0},
        {ECall::Span, 2450.0, 40.0, 40.0, 200.0, 100.0},
        {ECall::Span, 2420.0, 40.0, 40.0, 100.0, 40.0},
        {ECall::Span, 2480.0, 40.0, 40.0, 100.0, 40.0},
    };
    auto state = test::MakeState();
    AddTwoBands(*state);
    for (const auto& c : cases) {
        // One state serves all the rows, so every row writes all three fields and inherits nothing
        // from the row before.
        state->SetCenterMHz = c.SetCentre;
        state->SetSpanMHz = c.SetSpan;
        state->SpanMHz = c.ReportedSpan;
        const double got = c.Call == ECall::Centre ? FitCentre(*state, c.X) : FitSpan(*state, c.X);
        EXPECT_EQ(got, c.Expected) << static_cast<int>(c.Call) << " " << c.X;
    }
}

// The start bin is (centre - span / 2) / 0.05 MHz, and bins x stride x 50 kHz covers the span: 150
// MHz at stride 6 is 3000 / 6 = 500 bins. The stride does not follow from the RBW alone, since
// 1000 kHz gives 10 over 100 MHz but 20 over 1600 MHz. Samples match the rows of SamplesForRbw.
TEST(Tuning, SweepRequestBytesAndCorrections) {
    const struct {
        double Centre, Span, Rbw;
        // States 1 and 17 are handled as triggered, 0 and 16 are not. In the first triggered row
        // the capped window starts at 2440.1 MHz, bin 48802, and is moved to 48800, a multiple of
        // four bins. The 10 MHz row keeps its centre and its start at 48910, which is not such a
        // multiple.
        int16_t TriggerState;
        double ReportedSpan;
        uint32_t StartBin, Bins;
        uint16_t Stride, Samples;
        double CentreAfter, SpanAfter, RbwAfter;
    } cases[] = {
        {2410.0, 20.0, 50.0, 16, 20.0, 48000, 400, 1, 1600, 2410.0, 20.0, 50.0},
        {2450.0, 100.0, 1000.0, 16, 100.0, 48000, 200, 10, 80, 2450.0, 100.0, 1000.0},
        {2450.0, 100.0, 50.0, 16, 100.0, 48000, 2000, 1, 1600, 2450.0, 100.0, 50.0},
        {2475.0, 150.0, 300.0, 0, 150.0, 48000, 500, 6, 267, 2475.0, 150.0, 300.0},
        {2450.0, 100.0, 100.0, 16, 100.0, 48000, 1000, 2, 800, 2450.0, 100.0, 100.0},
        {2450.0, 100.0, 500.0, 16, 100.0, 48000, 200, 10, 160, 2450.0, 100.0, 500.0},
        // Wide spans are swept at the widest RBW.
        {3200.0, 1600.0, 50.0, 16, 1600.0, 48000, 1600, 20, 80, 3200.0, 1600.0, 1000.0},
        // Triggered: capped to 20 MHz and moved onto the 200 kHz grid.
        {2450.1, 40.0, 50.0, 1, 40.0, 48800, 400, 1, 1600, 2450.0, 20.0, 50.0},
        {2450.1, 20.0, 50.0, 17, 20.0, 48800, 400, 1, 1600, 2450.0, 20.0, 50.0},
        {2450.5, 10.0, 50.0, 1, 10.0, 48910, 200, 1, 1600, 2450.5, 10.0, 50.0},
        // An RBW under one bin would give a stride of 0.
        {2410.0, 20.0, 10.0, 16, 20.0, 48000, 400, 1, 1600, 2410.0, 20.0, 10.0},
        // A start below 0 MHz has no bin: the sweep starts at bin 0.
        {5.0, 20.0, 50.0, 16, 20.0, 0, 400, 1, 1600, 5.0, 20.0, 50.0},
        {2450.0, 0.0, 50.0, 16, 0.0, 49000, 0, 1, 1600, 2450.0, 0.0, 50.0},
    };
    for (const auto& c : cases) {
        for (bool clearPresets : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << c.Centre << "/" << c.Span << "/" << c.Rbw << " trigger "
                         << c.TriggerState << " clear " << clearPresets);
            // SendSweepRequest writes corrected settings back into the state, so each run needs a
            // fresh one to start from the row's own values.
            auto state = test::MakeState<CRecordingState>();
            AddTwoBands(*state);
            state->SetCenterMHz = c.Centre;
            state->SetSpanMHz = c.Span;
            state->SetRbwKHz = c.Rbw;
            state->TriggerState = c.TriggerState;
            state->CenterMHz = c.Centre;
            state->SpanMHz = c.ReportedSpan;
            state->BGPreset = 1;
            state->APreset = 1;

            EXPECT_EQ(SendSweepRequest(*state, clearPresets), 1);

            uint8_t expected[SWEEP_PARAMS_BYTES];
            PutU32(expected, c.StartBin);
            PutU32(expected + 4, c.Bins);
            PutU16(expected + 8, c.Stride);
            PutU16(expected + 10, c.Samples);
            const std::vector<uint8_t> bytes(expected, expected + SWEEP_PARAMS_BYTES);
            // ASSERT is needed because the next lines index the first sent command.
            ASSERT_EQ(state->Sent.size(), 1u);
            EXPECT_EQ(state->Sent[0].Type, CMD_SWEEP);
            EXPECT_EQ(state->Sent[0].Payload, bytes);
            EXPECT_EQ(
                std::vector<uint8_t>(state->SweepRequest, state->SweepRequest + SWEEP_PARAMS_BYTES),
                bytes);
            // Corrections are stored as the new settings, so the state describes the sweep that
            // was really requested.
            EXPECT_EQ(state->SetCenterMHz, c.CentreAfter);
            EXPECT_EQ(state->SetSpanMHz, c.SpanAfter);
            EXPECT_EQ(state->SetRbwKHz, c.RbwAfter);
            // Presets survive unless the caller asks for them to be cleared, whatever corrections
            // the request needed.
            EXPECT_EQ(state->BGPreset, clearPresets ? 0 : 1);
            EXPECT_EQ(state->APreset, clearPresets ? 0 : 1);
        }
    }
}

TEST(Tuning, SweepRequestClearsTheDisplayTracesOnly) {
    auto state = test::MakeState<CRecordingState>();
    state->SetCenterMHz = 2410.0;
    state->SetSpanMHz = 20.0;
    state->SetRbwKHz = 50.0;
    // A mode other than the default shows that clearing the levels does not reset the mode as
    // well.
    state->TraceRecord[1].Mode = TRACE_PEAK_HOLD;
    SendSweepRequest(*state, true);

    auto allAt = [&](int trace, double level) {
        const double* levels = state->TraceRecord[trace].Level;
        // Exact comparison works because the levels are assigned constants, not computed values.
        return std::all_of(levels, levels + MAX_POINTS, [&](double v) { return v == level; });
    };
    EXPECT_TRUE(allAt(0, LEVEL_UNSET_DBM));
    for (int trace = 1; trace <= 3; ++trace) EXPECT_TRUE(allAt(trace, -150.0)) << trace;
    EXPECT_TRUE(allAt(4, LEVEL_UNSET_DBM));  // the spectrogram ring is not a display trace
    EXPECT_EQ(state->TraceRecord[1].Mode, TRACE_PEAK_HOLD);
}

}  // namespace
}  // namespace tq
