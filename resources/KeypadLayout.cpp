/*
 * Finds keys by point or by identity, scanning KEYPAD_KEYS from the front, so the first match
 * wins.
 */
#include "resources/KeypadLayout.h"

namespace tq {

const CKeypadKey* KeypadKeyAt(int x, int y) {
    for (const CKeypadKey& key : KEYPAD_KEYS) {
        if (key.Rect.Contains(x, y)) return &key;
    }
    return nullptr;
}

const CKeypadKey& KeypadKey(EKeypadKey key) {
    for (const CKeypadKey& entry : KEYPAD_KEYS) {
        if (entry.Key == key) return entry;
    }
    // Reached only for a key without a table entry; the reference then names Digit0.
    return KEYPAD_KEYS[0];
}

}  // namespace tq
