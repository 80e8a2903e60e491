/*
 * Translates a key and its modifiers into an action by searching small constant tables, and
 * supplies the matching help lines and key names as text. KeyActionFor only decides what a key
 * means: the frame's keyPressEvent hands the result to RunKey, which carries it out. The help
 * lines and tool tip names are separate tables that nothing ties to the key tables, so a changed
 * key has to be changed in each of them. Nothing here holds state.
 */
#include "shell/KeyBindings.h"

#include "shell/CommandTable.h"

namespace tq {

namespace {

// Keys that need no modifier (Shift aside).
struct CPlainKey {
    int Key;
    CKeyAction Action;
};

constexpr CKeyAction Keypad(EKeypadKey key) { return {EKeyAction::KeypadKey, key}; }
// CommandId is the third member, so Keypad has to be filled to reach it; Blank is the value it
// would default to anyway.
constexpr CKeyAction Command(int id) { return {EKeyAction::Command, EKeypadKey::Blank, id}; }

// Searched from the top, so a key listed twice would use its first entry. Key_0 is here and in
// CONTROL_KEYS without conflict, because the modifiers pick the table first.
constexpr CPlainKey PLAIN_KEYS[] = {
    {Qt::Key_0, Keypad(EKeypadKey::Digit0)},
    {Qt::Key_1, Keypad(EKeypadKey::Digit1)},
    {Qt::Key_2, Keypad(EKeypadKey::Digit2)},
    {Qt::Key_3, Keypad(EKeypadKey::Digit3)},
    {Qt::Key_4, Keypad(EKeypadKey::Digit4)},
    {Qt::Key_5, Keypad(EKeypadKey::Digit5)},
    {Qt::Key_6, Keypad(EKeypadKey::Digit6)},
    {Qt::Key_7, Keypad(EKeypadKey::Digit7)},
    {Qt::Key_8, Keypad(EKeypadKey::Digit8)},
    {Qt::Key_9, Keypad(EKeypadKey::Digit9)},
    {Qt::Key_Period, Keypad(EKeypadKey::Point)},
    {Qt::Key_Comma, Keypad(EKeypadKey::Point)},
    {Qt::Key_Backspace, Keypad(EKeypadKey::Clear)},
    {Qt::Key_Delete, Keypad(EKeypadKey::Clear)},
    {Qt::Key_G, Keypad(EKeypadKey::Giga)},
    {Qt::Key_M, Keypad(EKeypadKey::Mega)},
    {Qt::Key_K, Keypad(EKeypadKey::Kilo)},
    {Qt::Key_Up, Keypad(EKeypadKey::Up)},
    {Qt::Key_Down, Keypad(EKeypadKey::Down)},
    {Qt::Key_Return, {EKeyAction::FinishEntry}},
    {Qt::Key_Enter, {EKeyAction::FinishEntry}},
    {Qt::Key_Escape, {EKeyAction::ClosePanel}},
    {Qt::Key_A, Command(ID_VIEW_SPECTRUM)},
    {Qt::Key_S, Command(ID_VIEW_SPECTROGRAM)},
    {Qt::Key_P, Command(ID_VIEW_PERSISTENCE)},
    {Qt::Key_H, Command(ID_VIEW_HISTOGRAM)},
    {Qt::Key_R, {EKeyAction::ToggleRecording}},
    {Qt::Key_T, Command(ID_TIME_MARK)},
    {Qt::Key_C, Command(ID_SNAPSHOT)},
    {Qt::Key_F1, Command(ID_APP_ABOUT)},
    {Qt::Key_Space, {EKeyAction::ReplayPause}},
    {Qt::Key_Left, {EKeyAction::ReplayBack}},
    {Qt::Key_Right, {EKeyAction::ReplayForward}},
};

// Ctrl+Plus comes as Plus with Shift on most layouts, or as Equal.
constexpr CPlainKey CONTROL_KEYS[] = {
    {Qt::Key_Plus, {EKeyAction::ScaleUp}},
    {Qt::Key_Equal, {EKeyAction::ScaleUp}},
    {Qt::Key_Minus, {EKeyAction::ScaleDown}},
    {Qt::Key_0, {EKeyAction::ScaleReset}},
};

// Ctrl+B and Ctrl+Q are listed although KeyActionFor returns nothing for them: the frame handles
// both as shortcuts.
constexpr CKeyHelp KEY_HELP[] = {
    {"0-9 . ,", "type into the keypad's entry (a panel in the way gives way to the keypad)"},
    {"G M K", "finish the entry in GHz, MHz or kHz"},
    {"Enter", "finish the entry in the unit shown"},
    {"Backspace", "clear the entry"},
    {"Up Down", "step the value shown, as the keypad's arrows"},
    {"Escape", "close the panel (back to the keypad) or the help page"},
    {"A S P H", "spectrum, spectrogram, persistence, histogram"},
    {"R", "start or stop recording"},
    {"T", "mark this point in time"},
    {"C", "snapshot of the screen"},
    {"F1", "about the program"},
    {"Ctrl+B", "the board's bands"},
    {"Ctrl+Plus/Minus", "larger or smaller window (remembered)"},
    {"Ctrl+0", "the window's scale that fits the screen"},
    {"Space", "pause or resume a recording being played"},
    {"Left Right", "10 s back or forward in a recording being played"},
    {"Ctrl+Q", "end the program"},
};

struct CCommandKey {
    int CommandId;
    const char* Name;
};
// Start and stop both show R, since that one key toggles between them.
constexpr CCommandKey COMMAND_KEYS[] = {
    {ID_VIEW_SPECTRUM, "A"},   {ID_VIEW_SPECTROGRAM, "S"}, {ID_VIEW_PERSISTENCE, "P"},
    {ID_VIEW_HISTOGRAM, "H"},  {ID_RECORD_START, "R"},     {ID_RECORD_STOP, "R"},
    {ID_TIME_MARK, "T"},       {ID_SNAPSHOT, "C"},         {ID_APP_ABOUT, "F1"},
    {ID_VIEW_BANDS, "Ctrl+B"},
};

}  // namespace

std::optional<CKeyAction> KeyActionFor(int key, Qt::KeyboardModifiers modifiers) {
    // The number block's keys are the same keys.
    modifiers &= ~(Qt::KeypadModifier | Qt::ShiftModifier);
    // The comparison is exact. Ctrl+Shift+Plus has lost its Shift by now and finds ScaleUp;
    // Ctrl+Alt+Plus still carries two modifiers, matches neither branch and yields nothing.
    if (modifiers == Qt::NoModifier) {
        for (const CPlainKey& plain : PLAIN_KEYS) {
            if (plain.Key == key) return plain.Action;
        }
    } else if (modifiers == Qt::ControlModifier) {
        for (const CPlainKey& control : CONTROL_KEYS) {
            if (control.Key == key) return control.Action;
        }
    }
    return std::nullopt;
}

std::span<const CKeyHelp> KeyHelpTable() { return KEY_HELP; }

// Null is an ordinary result for a command without a key; CommandToolTip then shows the prompt
// alone.
const char* CommandKeyName(int commandId) {
    for (const CCommandKey& entry : COMMAND_KEYS) {
        if (entry.CommandId == commandId) return entry.Name;
    }
    return nullptr;
}

}  // namespace tq
