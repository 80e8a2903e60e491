// What the paint pass needs of the touch layer: drawing the control panel
// area. The control panel implements it, so display/ never depends on touch/.
#pragma once

class QPainter;

namespace tq {

class IPanelPainter {
public:
    virtual ~IPanelPainter() = default;
    virtual void PaintPanel(QPainter& painter) = 0;
};

}  // namespace tq
