/*
 * Composes the main view into one kept image, layer by layer, and records which rectangles a pass
 * touched. DrawMainView prepares the image, runs ComposeFrame under a re-entry guard and then
 * clears the redraw flags that ComposeFrame has read. Later layers cover earlier ones, so panel,
 * plot, status line and menu strip keep that order.
 */
#include "display/MainViewPainter.h"

#include <QPainter>

#include "display/LogFileLength.h"
#include "display/MainViewLayout.h"
#include "display/MenuStrip.h"
#include "display/PanelPainter.h"
#include "display/StatusLine.h"
#include "engine/AnalyzerState.h"
#include "resources/ArtScale.h"
#include "resources/MenuLayout.h"

namespace tq {

CMainViewPainter::CMainViewPainter(CAnalyzerState& state, CSpectrumPlot& plot, IPanelPainter& panel)
    : State(state), Panel(panel), Spectrum(plot) {
    SetMeasurementView(DISPLAY_SPECTRUM, &Spectrum);
}

CMainViewPainter::~CMainViewPainter() = default;

// Modes 1 to 4 use slots 0 to 3, and other modes are ignored. The pointer is not owned, so the
// view must outlive its use here; null empties the slot.
void CMainViewPainter::SetMeasurementView(int16_t mode, IMeasurementView* view) {
    if (mode >= DISPLAY_SPECTRUM && mode <= DISPLAY_HISTOGRAM) Views[mode - 1] = view;
}

const QImage& CMainViewPainter::DrawMainView(qreal scale) {
    // A pass nested in the middle of another (a modal loop inside a panel
    // painter) shows the frame as it stands.
    if (PassRunning) return OffscreenFrame;
    PassRunning = true;
    if (OffscreenFrame.isNull() || OffscreenFrame.devicePixelRatio() != scale) {
        const CArtScaleScope at(scale);
        OffscreenFrame = NewArtImage(VIEW_WIDTH, VIEW_HEIGHT);
        OffscreenFrame.fill(Qt::black);
        // A new image holds no earlier layers, so the request must come before ComposeFrame reads
        // the flags.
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
    const QRect all(0, 0, VIEW_WIDTH, VIEW_HEIGHT);
    TouchedRects.Clear();
    // A panel redraw follows a tap, which may have changed anything a view shows.
    const bool whole = flags.EraseBackground || flags.Panel;
    if (whole) TouchedRects.Add(all);

    if (flags.EraseBackground) painter.fillRect(OffscreenFrame.rect(), Qt::black);
    if (flags.Panel) Panel.PaintPanel(painter);
    if (Panel.AssistPageMode()) {
        // Zero makes the next plot pass whole, since the page has covered the view. Level changes
        // and PlanChanged stay pending across this return.
        LastMode = 0;
        return;
    }

    const int16_t mode = State.DisplayMode;
    // Taken even if no view draws: LastMode is then 0, and the next view gets a whole pass.
    const CLevelChanges changes = State.LevelChanges.Take();
    if (mode >= DISPLAY_SPECTRUM && mode <= DISPLAY_HISTOGRAM && Views[mode - 1] != nullptr) {
        CViewPass pass{State,
                       LogLength != nullptr ? LogLength->LogFileLength() : 0,
                       changes,
                       whole || mode != LastMode,
                       {}};
        pass.Touched.Add(all);
        Views[mode - 1]->DrawView(painter, pass);
        TouchedRects.Add(pass.Touched);
        LastMode = mode;
    } else {
        LastMode = 0;
    }
    if (State.PlanChanged || flags.StatusLine) {
        State.PlanChanged = 0;
        DrawStatusLine(painter, State);
        TouchedRects.Add(STATUS_LINE_RECT.ToQRect());
    }
    if (flags.MenuStrip) {
        DrawMenuStrip(painter, State, Panel.MenuPage());
        TouchedRects.Add(MENU_STRIP_RECT.ToQRect());
    }
}

}  // namespace tq
