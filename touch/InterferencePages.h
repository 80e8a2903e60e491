// The Interference ID pages, which own the whole view while they are shown:
// close returns to the keypad on the centre frequency, the arrows turn the
// pages within 1..8 (silently at either end), info lays the help panel over
// the top of the page; the help panel's back returns to the full page.
#pragma once

#include "touch/PanelHandler.h"

namespace tq {

class CControlPanel;

class CInterferencePagesHandler : public IPanelHandler {
public:
    explicit CInterferencePagesHandler(CControlPanel& panel) : Panel(panel) {}
    void Tap(int x, int y) override;

private:
    CControlPanel& Panel;
};

class CInterferenceHelpHandler : public IPanelHandler {
public:
    explicit CInterferenceHelpHandler(CControlPanel& panel) : Panel(panel) {}
    void Tap(int x, int y) override;

private:
    CControlPanel& Panel;
};

}  // namespace tq
