// The keypad panel (bitmap 194): its boxes, its 7 x 3 key block and the
// colours of the two boxes. The artwork and the key handler both read it.
#pragma once

#include <span>

#include "resources/LayoutTypes.h"

namespace tq {

enum class EKeypadKey {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Clear,
    Point,
    Giga,
    Mega,
    Kilo,
    Up,
    Down,
    Blank,
};

struct CKeypadKey {
    EKeypadKey Key;
    CScreenRect Rect;
    const char* Label;  // empty for keys drawn as a symbol
};

inline constexpr CScreenRect KEYPAD_BLOCK{122, 5, 235, 65};
inline constexpr CScreenRect KEYPAD_TITLE_BOX{8, 10, 118, 31};
inline constexpr CScreenRect KEYPAD_ENTRY_BOX{8, 40, 118, 61};
inline constexpr CRgb KEYPAD_TITLE_BACKGROUND{128, 64, 0};
inline constexpr CRgb KEYPAD_ENTRY_BACKGROUND{224, 128, 64};

// Digits first, in numeric order: the key handler takes the first digit hit.
inline constexpr CKeypadKey KEYPAD_KEYS[] = {
    {EKeypadKey::Digit0, {179, 26, 197, 44}, "0"}, {EKeypadKey::Digit1, {122, 5, 140, 23}, "1"},
    {EKeypadKey::Digit2, {141, 5, 159, 23}, "2"},  {EKeypadKey::Digit3, {160, 5, 178, 23}, "3"},
    {EKeypadKey::Digit4, {122, 26, 140, 44}, "4"}, {EKeypadKey::Digit5, {141, 26, 159, 44}, "5"},
    {EKeypadKey::Digit6, {160, 26, 178, 44}, "6"}, {EKeypadKey::Digit7, {122, 47, 140, 65}, "7"},
    {EKeypadKey::Digit8, {141, 47, 159, 65}, "8"}, {EKeypadKey::Digit9, {160, 47, 178, 65}, "9"},
    {EKeypadKey::Clear, {179, 5, 197, 23}, ""},    {EKeypadKey::Point, {179, 47, 197, 65}, "."},
    {EKeypadKey::Giga, {198, 5, 216, 23}, "G"},    {EKeypadKey::Mega, {198, 26, 216, 44}, "M"},
    {EKeypadKey::Kilo, {198, 47, 216, 65}, "K"},   {EKeypadKey::Up, {217, 5, 235, 23}, ""},
    {EKeypadKey::Down, {217, 26, 235, 44}, ""},    {EKeypadKey::Blank, {217, 47, 235, 65}, ""},
};

// The key under (x, y), or null.
const CKeypadKey* KeypadKeyAt(int x, int y);
const CKeypadKey& KeypadKey(EKeypadKey key);

}  // namespace tq
