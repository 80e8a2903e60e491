// The keypad panel's numbers: the entry and the title in their boxes.
#pragma once

#include <string>

#include "touch/PanelOverlay.h"

namespace tq {

class CControlPanel;

class CKeypadOverlay : public IPanelOverlay {
public:
    explicit CKeypadOverlay(const CControlPanel& panel) : Panel(panel) {}

    void Paint(QPainter& painter, const CPanelFonts& fonts) override;

    // The entry box's text: the applied value with its unit, or what is typed.
    static std::string EntryBoxText(const CControlPanel& panel);

private:
    const CControlPanel& Panel;
};

}  // namespace tq
