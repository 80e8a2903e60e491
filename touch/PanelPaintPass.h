// The touch layer as the paint pass sees it: the control panel's drawing and
// the menu page.
#pragma once

#include "display/PanelPainter.h"

namespace tq {

class CControlPanel;
class CMenuPages;

class CPanelPaintPass : public IPanelPainter {
public:
    CPanelPaintPass(CControlPanel& panel, const CMenuPages& menu) : Panel(panel), Menu(menu) {}

    void PaintPanel(QPainter& painter) override;
    bool AssistPageMode() const override;
    int MenuPage() const override;

private:
    CControlPanel& Panel;
    const CMenuPages& Menu;
};

}  // namespace tq
