// Pause, resume and stepping of a recording played in place of a board.
#pragma once
namespace tq {
class IReplayControl {
public:
    virtual ~IReplayControl() = default;
    virtual void TogglePause() = 0;
    virtual void Step(double seconds) = 0;
};
}  // namespace tq
