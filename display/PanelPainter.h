// What the paint pass needs of the touch layer: the control panel area and
// the menu page shown. The touch layer implements it, so display/ never
// depends on touch/.
#pragma once

class QPainter;

namespace tq {

class IPanelPainter {
public:
    virtual ~IPanelPainter() = default;
    // Draws the 240 x 70 panel strip, or a 240 x 268 full-view page.
    virtual void PaintPanel(QPainter& painter) = 0;
    // While true a full-view page owns the view: only the panel is drawn.
    virtual bool AssistPageMode() const = 0;
    // The menu page in the strip: 1 or 2.
    virtual int MenuPage() const = 0;
};

}  // namespace tq
