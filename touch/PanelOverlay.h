// What one panel draws over its bitmap: its numbers and highlights. The
// control panel keeps one per panel that shows any.
#pragma once

class QPainter;

namespace tq {

struct CPanelFonts;

class IPanelOverlay {
public:
    virtual ~IPanelOverlay() = default;
    // The bitmap is already drawn; the painter has the 14-pixel font.
    virtual void Paint(QPainter& painter, const CPanelFonts& fonts) = 0;
};

}  // namespace tq
