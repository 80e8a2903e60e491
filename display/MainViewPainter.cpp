/*
 * Composes the view into one persistent frame, so a layer that is not redrawn keeps its earlier
 * pixels. DrawMainView guards against nesting, creates the frame on first use, runs ComposeFrame
 * and then drops the redraw requests. ComposeFrame paints in a fixed order, the erase first
 * because it would wipe anything drawn before it.
 */
#include "display/MainViewPainter.h"

#include <QPainter>

#include "display/LogFileLength.h"
#include "display/MainViewLayout.h"
#include "display/MenuStrip.h"
#include "display/PanelPainter.h"
#include "display/StatusLine.h"
#include "engine/AnalyzerState.h"

namespace tq {

CMainViewPainter::CMainViewPainter(CAnalyzerState& state, CSpectrumPlot& plot, IPanelPainter& panel)
    : State(state), Panel(panel), Spectrum(plot) {
    SetMeasurementView(DISPLAY_SPECTRUM, &Spectrum);
}

CMainViewPainter::~CMainViewPainter() = default;

void CMainViewPainter::SetMeasurementView(int16_t mode, IMeasurementView* view) {
    // Modes 1 to 4 map to slots 0 to 3; other modes are ignored. The pointer is not owned, so the
    // view must outlive its use here.
    if (mode >= DISPLAY_SPECTRUM && mode <= DISPLAY_HISTOGRAM) Views[mode - 1] = view;
}

const QImage& CMainViewPainter::DrawMainView() {
    // A pass nested in the middle of another (a modal loop inside a panel
    // painter) shows the frame as it stands.
    if (PassRunning) return OffscreenFrame;
    PassRunning = true;
    if (OffscreenFrame.isNull()) {
        OffscreenFrame = QImage(VIEW_WIDTH, VIEW_HEIGHT, QImage::Format_RGB32);
        OffscreenFrame.fill(Qt::black);
        // A new frame is plain black, so the layers drawn on request have to be requested once.
        State.RedrawFlags.RequestFullRedraw();
    }
    ComposeFrame();
    State.RedrawFlags.ClearAll();
    PassRunning = false;
    return OffscreenFrame;
}

void CMainViewPainter::ComposeFrame() {
    QPainter painter(&OffscreenFrame);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    CRedrawFlags& flags = State.RedrawFlags;

    if (flags.EraseBackground) painter.fillRect(OffscreenFrame.rect(), Qt::black);
    if (flags.Panel) Panel.PaintPanel(painter);
    // An assist page ends the pass here, and PlanChanged stays set until a later pass draws the
    // status line.
    if (Panel.AssistPageMode()) return;

    const int16_t mode = State.DisplayMode;
    if (mode >= DISPLAY_SPECTRUM && mode <= DISPLAY_HISTOGRAM && Views[mode - 1] != nullptr) {
        CViewPass pass{State, LogLength != nullptr ? LogLength->LogFileLength() : 0};
        Views[mode - 1]->DrawView(painter, pass);
    }
    if (State.PlanChanged || flags.StatusLine) {
        State.PlanChanged = 0;
        DrawStatusLine(painter, State);
    }
    if (flags.MenuStrip) DrawMenuStrip(painter, State, Panel.MenuPage());
}

}  // namespace tq
