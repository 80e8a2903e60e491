/*
 * Forwards each question to the control panel or menu without caching, so every paint sees their
 * present values.
 */
#include "touch/PanelPaintPass.h"

#include "touch/ControlPanel.h"
#include "touch/MenuPages.h"

namespace tq {

void CPanelPaintPass::PaintPanel(QPainter& painter) { Panel.PaintPanel(painter); }
bool CPanelPaintPass::AssistPageMode() const { return Panel.AssistPageMode; }
int CPanelPaintPass::MenuPage() const { return Menu.MenuPage; }

}  // namespace tq
