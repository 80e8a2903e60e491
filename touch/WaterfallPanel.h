// The spectrogram panel: Max and Min of the colour scale in 1 dB steps
// (Max stays at least SPECTROGRAM_MIN_WIDTH_DB above Min), RESET of the
// history, info; the colour bar and both figures drawn over the bitmap.
#pragma once

#include <memory>

#include "touch/PanelHandler.h"
#include "touch/PanelOverlay.h"

namespace tq {

class CControlPanel;
struct CModeViews;

constexpr int SPECTROGRAM_HELP_REQUEST = 1011;

class CSpectrogramHandler : public IPanelHandler {
public:
    CSpectrogramHandler(CControlPanel& panel, std::shared_ptr<CModeViews> views)
        : Panel(panel), Views(std::move(views)) {}
    void Tap(int x, int y) override;

private:
    CControlPanel& Panel;
    std::shared_ptr<CModeViews> Views;
};

class CSpectrogramOverlay : public IPanelOverlay {
public:
    explicit CSpectrogramOverlay(std::shared_ptr<CModeViews> views) : Views(std::move(views)) {}
    void Paint(QPainter& painter, const CPanelFonts& fonts) override;

private:
    std::shared_ptr<CModeViews> Views;
};

}  // namespace tq
