// The histogram panel: the count level in 1 dB steps within -100 to -20 dBm,
// CLEAR of the counts, and info.
#pragma once

#include <memory>

#include "touch/PanelHandler.h"
#include "touch/PanelOverlay.h"

namespace tq {

class CControlPanel;
struct CModeViews;

constexpr int HISTOGRAM_HELP_REQUEST = 1031;

class CHistogramHandler : public IPanelHandler {
public:
    CHistogramHandler(CControlPanel& panel, std::shared_ptr<CModeViews> views)
        : Panel(panel), Views(std::move(views)) {}
    void Tap(int x, int y) override;

private:
    CControlPanel& Panel;
    std::shared_ptr<CModeViews> Views;
};

class CHistogramOverlay : public IPanelOverlay {
public:
    explicit CHistogramOverlay(std::shared_ptr<CModeViews> views) : Views(std::move(views)) {}
    void Paint(QPainter& painter, const CPanelFonts& fonts) override;

private:
    std::shared_ptr<CModeViews> Views;
};

}  // namespace tq
