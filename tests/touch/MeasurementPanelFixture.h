// What the measurement panel tests share: a recording state with a settings
// store in memory, a control panel with the measurement panels installed,
// taps in the middle of a button, and a reported sweep plan.
#pragma once

#include <gtest/gtest.h>

#include "engine/ByteOrder.h"
#include "persistence/MemorySettingsStore.h"
#include "tests/support/RecordingState.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/MeasurementPanels.h"
#include "touch/TouchTestSupport.h"

namespace tq::test {

class CMeasurementPanelTest : public testing::Test {
protected:
    CMeasurementPanelTest() : State(MakeState<CRecordingState>()), Panel(*State, Sound) {
        State->SettingsStore = &Store;
        InstallMeasurementPanels(Panel);
    }

    void Open(int16_t panel) { Panel.CurrentPanel = panel; }
    void TapIn(const CScreenRect& r) {
        Panel.RoutePanelTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // The plan the board last reported, as the sweep header carries it.
    void ReportSweep(uint32_t startBin, uint32_t bins, uint16_t stride) {
        PutU32(State->SweepHeader, startBin);
        PutU32(State->SweepHeader + 4, bins);
        PutU16(State->SweepHeader + 8, stride);
        State->SweepBins = bins;
    }

    std::unique_ptr<CRecordingState> State;
    CMemorySettingsStore Store;
    CCountingSoundSink Sound;
    CControlPanel Panel;
};

// A point inside no button of any measurement panel: the caption's corner.
inline constexpr CScreenRect NO_BUTTON{1, 1, 2, 2};

}  // namespace tq::test
