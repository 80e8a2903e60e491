/*
 * Edits the trigger level and delay in the shared analyzer state and starts or ends a triggered
 * measurement. The trigger state decides which buttons answer: a tap is offered to the set-up
 * buttons first unless a measurement is running, and then to STOP and info. Level and delay
 * changes stay in the state until GO sends the requests to the board. The overlay reads both
 * figures back from that state.
 */
#include "touch/TriggerPanel.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/Commands.h"
#include "engine/TriggerStates.h"
#include "engine/Tuning.h"
#include "resources/ModeBitmaps.h"
#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"
#include "touch/PanelFonts.h"
#include "touch/TriggerEntry.h"

namespace tq {

namespace {

enum ETriggerButton { INFO, LEVEL_UP, LEVEL_DOWN, GO, STOP, DELAY_UP, DELAY_DOWN };

bool In(ETriggerButton button, int x, int y) { return TRIGGER_BUTTONS[button].Contains(x, y); }

// The delay moves on the grid of 0.0125 us steps the board counts in, so
// that repeated presses do not gather rounding error.
double StepDelay(double delayUs, int steps) {
    // Rounding to a whole step first absorbs any drift: 1.0 us is step 80, so one press up gives
    // 81 steps, or 1.0125 us. Presses at 0 or at the last step leave the delay there.
    const long current = std::lround(delayUs / TRIGGER_DELAY_STEP_US);
    const long next = std::clamp<long>(current + steps, 0, TRIGGER_DELAY_MAX_STEPS);
    return static_cast<double>(next) * TRIGGER_DELAY_STEP_US;
}

}  // namespace

// Returns true when a set-up button was hit, even if its value was already at the limit; false
// lets Tap go on to STOP and info.
bool CTriggerHandler::SetUpTap(int x, int y) {
    CAnalyzerState& state = Panel.State;
    const int top = state.SetRefLvl;
    if (In(LEVEL_UP, x, y)) {
        // With the reference at -30, a level of -30 stays put on UP, since min(-29, -30) is -30;
        // DOWN stops at -50.
        state.TriggerLevel = static_cast<int16_t>(std::min(state.TriggerLevel + 1, top));
    } else if (In(LEVEL_DOWN, x, y)) {
        state.TriggerLevel =
            static_cast<int16_t>(std::max(state.TriggerLevel - 1, top - TRIGGER_LEVEL_RANGE_DB));
    } else if (In(DELAY_UP, x, y)) {
        state.TriggerDelayUs = StepDelay(state.TriggerDelayUs, 1);
    } else if (In(DELAY_DOWN, x, y)) {
        state.TriggerDelayUs = StepDelay(state.TriggerDelayUs, -1);
    } else if (In(GO, x, y)) {
        // A centre of 100.5 MHz gives floor(502.5) = 502, so 100.4 MHz is what FitCentre receives.
        SetAcqMode(state, ACQ_TRIGGERED);
        state.TriggerState = TRIGGER_ARMED;
        // The centre taken down to a 200 kHz boundary.
        state.SetCenterMHz = FitCentre(state, std::floor(5.0 * state.CenterMHz) * 0.2);
        state.SetSpanMHz = TRIGGER_SPAN_MHZ;
        SendSweepRequest(state, true);
        SendRefLevel(state, state.SetRefLvl);
        SendTrigger(state);
    } else {
        return false;
    }
    return true;
}

void CTriggerHandler::Tap(int x, int y) {
    CAnalyzerState& state = Panel.State;
    // The state is tested first, so during a triggered measurement SetUpTap never runs and cannot
    // alter the level or delay.
    if (!TriggeredMeasurement(state.TriggerState) && SetUpTap(x, y)) {
        Panel.ClickCue();
        return;
    }
    if (In(STOP, x, y)) {
        SetAcqMode(state, ACQ_NORMAL);
        state.TriggerState = TRIGGER_NORMAL;
        SendSweepRequest(state, true);
        SendRefLevel(state, state.SetRefLvl);
        Panel.ClickCue();
    } else if (In(INFO, x, y)) {
        Panel.OpenPanel(TRIGGER_HELP1_REQUEST);
        Panel.ClickCue();
    }
}

void CTriggerOverlay::Paint(QPainter& painter, const CPanelFonts& fonts) {
    painter.setFont(fonts.Normal);
    DrawPanelNumber(painter, TRIGGER_LEVEL_BOX, QString::number(Panel.State.TriggerLevel),
                    TRIGGER_BACKGROUND);
    DrawPanelNumber(painter, TRIGGER_DELAY_BOX,
                    QString::asprintf("%.4f", Panel.State.TriggerDelayUs), TRIGGER_BACKGROUND);
}

}  // namespace tq
