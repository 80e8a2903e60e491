// How a view hands the frame over to another view.
#pragma once

namespace tq {

enum class EViewClass { Start, Main };

constexpr int MAIN_VIEW_CONTROL_ID = 2;
constexpr int FIRST_PANE_ID = 0xE900;

class IViewSwitcher {
public:
    virtual ~IViewSwitcher() = default;
    virtual void SwitchToView(EViewClass view, int controlId) = 0;
};

}  // namespace tq
