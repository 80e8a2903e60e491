// One-shot requests to repaint a layer of the main view at the next paint
// pass. Core code sets them (the dispatcher on replies 4 and 7), so they
// carry no Qt; the paint pass clears them all at its end.
#pragma once

namespace tq {

struct CRedrawFlags {
    bool EraseBackground = false, Panel = false, SpectrogramFrame = false, MenuStrip = false,
         StatusLine = false;
    void RequestFullRedraw() {
        EraseBackground = Panel = SpectrogramFrame = MenuStrip = StatusLine = true;
    }
    void ClearAll() { EraseBackground = Panel = SpectrogramFrame = MenuStrip = StatusLine = false; }
};

}  // namespace tq
