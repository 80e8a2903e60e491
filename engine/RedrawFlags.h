// One-shot requests to repaint a layer at the next paint pass. Anyone may set
// them (the dispatcher on replies 4 and 7, taps, mode changes); the view's
// composition pass reads them and clears all five at its end. They are part of
// the state that SweepLock guards.
#pragma once

namespace tq {

struct CRedrawFlags {
    bool EraseBackground = false;
    bool Panel = false;
    bool SpectrogramFrame = false;
    bool MenuStrip = false;
    bool StatusLine = false;

    void RequestFullRedraw() {
        EraseBackground = Panel = SpectrogramFrame = MenuStrip = StatusLine = true;
    }
    void ClearAll() { EraseBackground = Panel = SpectrogramFrame = MenuStrip = StatusLine = false; }
};

extern CRedrawFlags RedrawFlags;

}  // namespace tq
