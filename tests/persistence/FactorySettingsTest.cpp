/*
 * Moves settings off their defaults, applies the factory defaults once and checks three things:
 * the two commands sent, the fields reset and the fields left alone. The recording state keeps the
 * commands in Sent, so no board or link is needed.
 */
#include "persistence/FactorySettings.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/AnalyzerState.h"
#include "support/RecordingState.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

using test::CRecordingState;
using test::CSentCommand;

TEST(FactorySettings, SendTheStartingPlanAndResetTheDisplaySettings) {
    auto state = test::MakeState<CRecordingState>();
    // Values that differ from the expected defaults, so a reset that skips one of these fields
    // shows up below.
    state->ScreenAvg = 40;
    state->VideoSmoothOn = 1;
    state->TimeMarkerVal = 12;
    state->TraceRecord[2].Mode = TRACE_PEAK_HOLD;
    state->PlotMarkers = {
        .MarkerOn = 1, .DeltaOn = 1, .MarkerTrace = 3, .MarkerBin = 7, .DeltaBin = 9, .PeakBin = 1};
    state->PanelSwitches.SetViewChannels(2);
    state->PanelSwitches.TimeMarkerShow = 1;
    state->BGPreset = 1;
    state->TriggerLevel = -33;

    ApplyFactoryDefaults(*state);

    ASSERT_EQ(state->Sent.size(), 2u);
    EXPECT_EQ(state->Sent[0].Type, 4);
    // Start bin 48000, 400 bins, stride 1, 1600 samples.
    EXPECT_EQ(state->Sent[0].Payload,
              (std::vector<uint8_t>{0x80, 0xBB, 0, 0, 0x90, 0x01, 0, 0, 1, 0, 0x40, 0x06}));
    // The level travels as a little-endian signed 16-bit value: 0xFFD8 is -40, the same as
    // SetRefLvl.
    EXPECT_EQ(state->Sent[1], (CSentCommand{7, {0xD8, 0xFF}}));
    EXPECT_EQ(state->SetRefLvl, -40);
    EXPECT_EQ(state->ScreenAvg, 1);
    EXPECT_EQ(state->VideoSmoothVal, 100);
    EXPECT_EQ(state->VideoSmoothOn, 0);
    EXPECT_EQ(state->TimeMarkerVal, 0u);
    EXPECT_EQ(state->TraceRecord[1].Mode, TRACE_LIVE);
    EXPECT_EQ(state->TraceRecord[2].Mode, TRACE_BLANK);
    EXPECT_EQ(state->TraceRecord[3].Mode, TRACE_BLANK);
    EXPECT_EQ(state->PlotMarkers.MarkerOn, 0);
    EXPECT_EQ(state->PlotMarkers.DeltaOn, 0);
    EXPECT_EQ(state->PanelSwitches.GetViewChannels(), 0);
    EXPECT_EQ(state->BGPreset, 0) << "the sweep request clears the presets";
    // Everything else keeps its value.
    EXPECT_EQ(state->PlotMarkers.MarkerBin, 7);
    EXPECT_EQ(state->PlotMarkers.DeltaBin, 9);
    EXPECT_EQ(state->PlotMarkers.MarkerTrace, 3);
    // This switch sits in PanelSwitches beside the view channels, which were reset, so the reset
    // must not clear the whole set.
    EXPECT_EQ(state->PanelSwitches.TimeMarkerShow, 1);
    EXPECT_EQ(state->TriggerLevel, -33);
}

}  // namespace
}  // namespace tq
