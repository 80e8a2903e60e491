/*
 * Changes the smoothing width and its on/off flag in the analyzer state, saves them, and paints
 * both from that same state together with a bin width worked out from the sweep's stride.
 */
#include "touch/VideoSmoothingPanel.h"

#include <QPainter>

#include "persistence/SettingsGroups.h"
#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"
#include "touch/PanelFonts.h"

namespace tq {

namespace {
constexpr int KHZ_PER_BIN = 50;  // the board's bin unit
}  // namespace

void CVideoSmoothingHandler::Tap(int x, int y) {
    CAnalyzerState& state = Panel.State;
    // The bounds are tested before the step, so a width that came in even
    // (the factory value) keeps its parity.
    if (VIDEO_SMOOTH_BUTTONS[0].Contains(x, y)) {
        // An odd width climbs 19, 21 and stops; an even one goes from 20 to 22, because 20 still
        // passes the test. The click sounds even when the width does not move.
        if (state.VideoSmoothVal < VIDEO_SMOOTH_WIDEST) state.VideoSmoothVal += VIDEO_SMOOTH_STEP;
        Panel.ClickCue();
    } else if (VIDEO_SMOOTH_BUTTONS[1].Contains(x, y)) {
        // Likewise 5 steps to 3 and stops there, while 4 steps to 2.
        if (state.VideoSmoothVal > VIDEO_SMOOTH_NARROWEST)
            state.VideoSmoothVal -= VIDEO_SMOOTH_STEP;
        Panel.ClickCue();
    } else if (VIDEO_SMOOTH_BUTTONS[2].Contains(x, y)) {
        state.VideoSmoothOn = state.VideoSmoothOn != 0 ? 0 : 1;
        Panel.ClickCue();
    }
    // Taps outside the three buttons are saved too.
    SaveSettingsGroup(state, VIDEO_SMOOTH_SETTINGS_GROUP);
}

void CVideoSmoothingOverlay::Paint(QPainter& painter, const CPanelFonts& fonts) {
    const CAnalyzerState& state = Panel.State;
    painter.setFont(fonts.Normal);
    DrawPanelNumber(painter, VIDEO_SMOOTH_VALUE_BOX, QString::number(state.VideoSmoothVal),
                    VIDEO_SMOOTH_BACKGROUND);
    // A stride of 4 shows as 200 kHz.
    const int binKHz = static_cast<int>(state.Stride()) * KHZ_PER_BIN;
    DrawPanelNumber(painter, VIDEO_SMOOTH_BIN_BOX, QString::number(binKHz),
                    VIDEO_SMOOTH_BACKGROUND);
    if (state.VideoSmoothOn != 0)
        DrawHighlight(painter, VIDEO_SMOOTH_ON_HIGHLIGHT, HIGHLIGHT_YELLOW);
}

}  // namespace tq
