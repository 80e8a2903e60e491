// A heap-built analyzer state, a panel painter stand-in and the main view
// painter over both, for the paint pass tests.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "display/MainViewPainter.h"
#include "display/PanelPainter.h"
#include "display/TracePass.h"
#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "resources/ScreenRect.h"
#include "support/ImageChecks.h"
#include "support/StateFactory.h"

namespace tq::test {

// Writes the start bin, bin count, stride, reference level and flags at byte offsets 0, 4, 8, 12
// and 14; the other header bytes keep their values. Leaving out flags stores 0, so a second call
// clears a warning set earlier.
inline void SetSweepHeader(CAnalyzerState& state, uint32_t startBin, uint32_t bins, uint16_t stride,
                           int16_t refLvl, uint8_t flags = 0) {
    PutU32(state.SweepHeader, startBin);
    PutU32(state.SweepHeader + 4, bins);
    PutU16(state.SweepHeader + 8, stride);
    PutI16(state.SweepHeader + 12, refLvl);
    state.SweepHeader[14] = flags;
}

class CFakePanel : public IPanelPainter {
public:
    void PaintPanel(QPainter& painter) override {
        ++Paints;
        // Fills rows 0 to 69, so everything from row 70 down is left to the painter under test.
        painter.fillRect(QRect(0, 0, 240, 70), QColor(PanelColour));
    }
    bool AssistPageMode() const override { return AssistPage; }
    int MenuPage() const override { return Page; }

    QRgb PanelColour = qRgb(10, 20, 30);
    bool AssistPage = false;
    int Page = 1;
    int Paints = 0;
};

// The main view painter as the program builds it, over a state of its own
// and the fake panel.
struct CPainterRig {
    std::unique_ptr<CAnalyzerState> State = MakeState();
    CSpectrumPlot Plot{State->PlotMarkers};
    CFakePanel Panel;
    CMainViewPainter Painter{*State, Plot, Panel};
};

}  // namespace tq::test
