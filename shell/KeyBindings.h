// The desktop keys as data: which key does what, and the help lines that
// --help, the tool tips and the manual page show. Letters that enter a
// frequency (digits, the point, G, M, K) are the keypad's; the command keys
// are other plain letters, and the desktop's own Ctrl shortcuts stay free.
#pragma once

#include <Qt>
#include <optional>
#include <span>

#include "resources/KeypadLayout.h"

namespace tq {

enum class EKeyAction {
    KeypadKey,    // the keypad key Keypad, as its tap
    FinishEntry,  // the unit key of the unit shown
    ClosePanel,   // back to the keypad, as CLOSE does; a help page goes back
    Command,      // the frame command CommandId, as its button
    ToggleRecording,
    ScaleUp,
    ScaleDown,
    ScaleReset,
    ReplayPause,
    ReplayBack,
    ReplayForward,
};

struct CKeyAction {
    EKeyAction Action;
    EKeypadKey Keypad = EKeypadKey::Blank;
    int CommandId = 0;
    bool operator==(const CKeyAction&) const = default;
};

// What the key does, or nothing. Shift is ignored for letters; Ctrl, Alt
// and Meta make another key.
std::optional<CKeyAction> KeyActionFor(int key, Qt::KeyboardModifiers modifiers);

// Seconds a replay step moves.
constexpr double REPLAY_STEP_S = 10.0;

struct CKeyHelp {
    const char* Keys;
    const char* Does;
};
std::span<const CKeyHelp> KeyHelpTable();

// The key shown after a command's tool tip, or null.
const char* CommandKeyName(int commandId);

}  // namespace tq
