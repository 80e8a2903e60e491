/*
 * Keeps one current panel and looks up its tap handler and its overlay by id in two maps that own
 * them. Request codes pass through a table to change that panel, and later taps and paints follow
 * it. A panel absent from a map ignores taps or shows its bitmap alone.
 */
#include "touch/ControlPanel.h"

#include <QPainter>

#include <cstdio>
#include "resources/ArtScale.h"

#include "resources/PanelLayout.h"
#include "resources/ResourceBitmaps.h"
#include "touch/KeypadOverlay.h"
#include "touch/PanelCatalogue.h"
#include "touch/PanelFonts.h"
#include "touch/PanelRequests.h"
#include "touch/SoundSink.h"

namespace tq {

CControlPanel::CControlPanel(CAnalyzerState& state, ISoundSink& sound)
    : State(state), Sound(sound), Switches(state.PanelSwitches) {
    // Two decimals, so a centre of 2437 starts the entry as 2437.00.
    std::snprintf(EntryText, sizeof EntryText, "%.2f", state.SetCenterMHz);
    InstallOverlay(PANEL_KEYPAD, std::make_unique<CKeypadOverlay>(*this));
}

CControlPanel::~CControlPanel() = default;

void CControlPanel::InstallHandler(int16_t id, std::unique_ptr<IPanelHandler> handler) {
    Handlers[id] = std::move(handler);
}

void CControlPanel::InstallOverlay(int16_t id, std::unique_ptr<IPanelOverlay> overlay) {
    Overlays[id] = std::move(overlay);
}

void CControlPanel::OpenPanel(int request) {
    const CPanelRequest* found = FindPanelRequest(request);
    if (found == nullptr) return;
    CurrentPanel = found->Panel;
    // A table entry can leave the keypad's target as it is; that marker must not be stored as a
    // target.
    if (found->KeypadTarget != KEEP_KEYPAD_TARGET) {
        KeypadTarget = static_cast<uint8_t>(found->KeypadTarget);
    }
}

void CControlPanel::ReturnToKeypad() {
    // OpenPanel leaves the title alone, so it is set here.
    SetPanelTitle("Center");
    OpenPanel(CENTRE_KEYPAD_REQUEST);
    AssistPageMode = false;
}

void CControlPanel::RoutePanelTap(int x, int y) {
    const auto handler = Handlers.find(CurrentPanel);
    if (handler != Handlers.end()) handler->second->Tap(x, y);
}

void CControlPanel::PaintPanel(QPainter& painter) {
    const CPanelEntry* panel = FindPanel(CurrentPanel);
    if (panel == nullptr) return;
    const CPanelFonts fonts;
    painter.save();
    painter.setFont(fonts.Normal);
    // Full-view panels take their bitmap from AssistPage, so turning a page needs only a new
    // number there.
    const int bitmap = panel->FullView ? AssistPageBitmap(AssistPage) : panel->Bitmap;
    const CScreenRect& target = panel->FullView ? FULL_VIEW_RECT : PANEL_STRIP_RECT;
    const QImage& image = ResourceBitmap(bitmap, DeviceScale(painter));
    if (!image.isNull()) painter.drawImage(target.ToQRect(), image);
    const auto overlay = Overlays.find(CurrentPanel);
    // Drawn after the bitmap, which would otherwise cover it.
    if (overlay != Overlays.end()) overlay->second->Paint(painter, fonts);
    painter.restore();
}

void CControlPanel::ClickCue() { Sound.ClickCue(); }

}  // namespace tq
