/*
 * Adjusts the colour scale of the spectrogram held in the shared mode views, which the overlay
 * reads back for its bar and figures. A tap works on local copies of both limits and hands them
 * over together at the end; info and reset leave before that point, so they do not touch the
 * scale.
 */
#include "touch/WaterfallPanel.h"

#include <QPainter>
#include <algorithm>

#include "display/ModeViews.h"
#include "resources/ModeBitmaps.h"
#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"
#include "touch/PanelFonts.h"

namespace tq {

namespace {

// Saturates before narrowing, so a step up from 32767 stays there instead of wrapping to a
// negative value.
int16_t Stepped(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

}  // namespace

void CSpectrogramHandler::Tap(int x, int y) {
    CSpectrogram& spectrogram = Views->Spectrogram;
    const CSpectrogramScale scale = spectrogram.GetScale();
    int max = scale.Max;
    int min = scale.Min;
    // A step that would bring Max within 4 dB of Min is not taken: the
    // colour bands need a quarter of the width to be at least 1 dB.
    if (SPECTROGRAM_MAX_BUTTONS[0].Contains(x, y)) {
        ++max;
    } else if (SPECTROGRAM_MAX_BUTTONS[1].Contains(x, y)) {
        // With Max -40 and Min -44, the step would leave 3 dB, less than the 4 dB minimum, so Max
        // stays. Raising Max or lowering Min only widens the scale and needs no such test.
        if (max - 1 - min >= SPECTROGRAM_MIN_WIDTH_DB) --max;
    } else if (SPECTROGRAM_MIN_BUTTONS[0].Contains(x, y)) {
        if (max - (min + 1) >= SPECTROGRAM_MIN_WIDTH_DB) ++min;
    } else if (SPECTROGRAM_MIN_BUTTONS[1].Contains(x, y)) {
        --min;
    } else if (INFO_BUTTON.Contains(x, y)) {
        Panel.OpenPanel(SPECTROGRAM_HELP_REQUEST);
        Panel.ClickCue();
        return;
    } else if (SPECTROGRAM_RESET_BUTTON.Contains(x, y)) {
        spectrogram.RequestReset();
        Panel.ClickCue();
        return;
    } else {
        return;
    }
    // A refused step also arrives here, sets the unchanged limits again and still clicks.
    spectrogram.SetScale(Stepped(min), Stepped(max));
    Panel.ClickCue();
}

void CSpectrogramOverlay::Paint(QPainter& painter, const CPanelFonts& fonts) {
    const CSpectrogram& spectrogram = Views->Spectrogram;
    spectrogram.DrawColourScale(painter);
    const CSpectrogramScale scale = spectrogram.GetScale();
    painter.setFont(fonts.Large);
    DrawPanelNumber(painter, SPECTROGRAM_MAX_BOX, QString::number(scale.Max),
                    SPECTROGRAM_BACKGROUND);
    DrawPanelNumber(painter, SPECTROGRAM_MIN_BOX, QString::number(scale.Min),
                    SPECTROGRAM_BACKGROUND);
}

}  // namespace tq
