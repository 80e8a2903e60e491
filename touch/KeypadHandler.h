// The keypad's keys: digits and the point build the entry, the clear key
// empties it, a unit key or an arrow applies it to the keypad's target
// (centre, start, stop or span) and retunes the board. There is no enter key.
#pragma once

#include <cstddef>

#include "touch/PanelHandler.h"

namespace tq {

class CControlPanel;
class IMessageBox;

// The refusals of an applied entry, shown in a modal box.
constexpr const char* KEYPAD_NOT_IN_BAND = "Request is not in a valid band.";
constexpr const char* KEYPAD_TOO_CLOSE_TO_EDGE = "Request is too close to edge of band.";
constexpr const char* KEYPAD_INVALID_START = "Invalid Start. Span must be at least 1 MHz.";
constexpr const char* KEYPAD_INVALID_STOP =
    "Invalid Stop. Span must be at least 1 MHz. Adjust Start if necessary.";

// Characters the entry holds, its terminator not counted; keys past it are ignored.
constexpr size_t KEYPAD_ENTRY_MAX_CHARS = 31;

class CKeypadHandler : public IPanelHandler {
public:
    CKeypadHandler(CControlPanel& panel, IMessageBox& messages)
        : Panel(panel), Messages(messages) {}

    void Tap(int x, int y) override;

private:
    // Validates the entry in its unit and, when accepted, sends the new plan.
    void ApplyEntry();
    void StepShownValue(double step);
    void Append(const char* text);
    void ClearEntry();

    CControlPanel& Panel;
    IMessageBox& Messages;
};

// Makes the shown value the entry, printed with two decimals, so that a unit
// key applies what the box shows.
void TakeShownValueAsEntry(CControlPanel& panel);

// Gives the control panel the keypad's key handler; refusals go to `messages`.
void InstallKeypadHandler(CControlPanel& panel, IMessageBox& messages);

}  // namespace tq
