// One panel's tap handling. The control panel keeps one per panel that
// reacts to taps; a panel without one ignores them silently.
#pragma once

namespace tq {

class IPanelHandler {
public:
    virtual ~IPanelHandler() = default;
    // A stylus-down routed to this panel; calls ClickCue when it accepts.
    virtual void Tap(int x, int y) = 0;
};

}  // namespace tq
