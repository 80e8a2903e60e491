// The key table: which key with which modifiers does what. Shift and the
// number block do not change a key; Ctrl makes the scale keys and leaves
// letters to the desktop.
#include <gtest/gtest.h>

#include "shell/CommandTable.h"
#include "shell/KeyBindings.h"

namespace tq {
namespace {

TEST(KeyBindings, KeysAndModifiersToActions) {
    const std::optional<CKeyAction> none;
    const auto keypad = [](EKeypadKey key) { return CKeyAction{EKeyAction::KeypadKey, key}; };
    const auto command = [](int id) {
        return CKeyAction{EKeyAction::Command, EKeypadKey::Blank, id};
    };
    struct Case {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        std::optional<CKeyAction> Action;
    } cases[] = {
        {Qt::Key_7, Qt::NoModifier, keypad(EKeypadKey::Digit7)},
        {Qt::Key_7, Qt::KeypadModifier, keypad(EKeypadKey::Digit7)},
        {Qt::Key_Comma, Qt::KeypadModifier, keypad(EKeypadKey::Point)},
        {Qt::Key_Period, Qt::NoModifier, keypad(EKeypadKey::Point)},
        {Qt::Key_M, Qt::ShiftModifier, keypad(EKeypadKey::Mega)},
        {Qt::Key_K, Qt::NoModifier, keypad(EKeypadKey::Kilo)},
        {Qt::Key_Backspace, Qt::NoModifier, keypad(EKeypadKey::Clear)},
        {Qt::Key_Enter, Qt::KeypadModifier, CKeyAction{EKeyAction::FinishEntry}},
        {Qt::Key_Escape, Qt::NoModifier, CKeyAction{EKeyAction::ClosePanel}},
        {Qt::Key_H, Qt::ShiftModifier, command(ID_VIEW_HISTOGRAM)},
        {Qt::Key_F1, Qt::NoModifier, command(ID_APP_ABOUT)},
        {Qt::Key_Space, Qt::NoModifier, CKeyAction{EKeyAction::ReplayPause}},
        {Qt::Key_Left, Qt::NoModifier, CKeyAction{EKeyAction::ReplayBack}},
        // Ctrl: the scale, typed Ctrl+Plus with or without Shift, or on the number block.
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, CKeyAction{EKeyAction::ScaleUp}},
        {Qt::Key_Equal, Qt::ControlModifier, CKeyAction{EKeyAction::ScaleUp}},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, CKeyAction{EKeyAction::ScaleUp}},
        {Qt::Key_Minus, Qt::ControlModifier, CKeyAction{EKeyAction::ScaleDown}},
        {Qt::Key_0, Qt::ControlModifier, CKeyAction{EKeyAction::ScaleReset}},
        // Not a digit, not a scale: the minus alone, Ctrl+letters, Alt.
        {Qt::Key_Minus, Qt::NoModifier, none},
        {Qt::Key_S, Qt::ControlModifier, none},
        {Qt::Key_Q, Qt::ControlModifier, none},  // the frame's own shortcut
        {Qt::Key_M, Qt::AltModifier, none},
        {Qt::Key_7, Qt::ControlModifier, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Key << " " << c.Modifiers.toInt());
        EXPECT_EQ(KeyActionFor(c.Key, c.Modifiers), c.Action);
    }
}

TEST(KeyBindings, EveryButtonOfTheCommandBarHasAKey) {
    for (const CCommandEntry& entry : FrameCommandTable()) {
        SCOPED_TRACE(entry.Id);
        EXPECT_NE(CommandKeyName(entry.Id), nullptr);
    }
}

}  // namespace
}  // namespace tq
