// The request codes OpenPanel understands: the panel each opens and, for the
// keypad, the quantity it enters.
#pragma once

#include <cstdint>

namespace tq {

constexpr int KEEP_KEYPAD_TARGET = -1;
// The keypad on the centre frequency.
constexpr int CENTRE_KEYPAD_REQUEST = 0;

struct CPanelRequest {
    int Code;
    int16_t Panel;
    int KeypadTarget;  // KEEP_KEYPAD_TARGET when the request does not set it
};

// Null for a code that is not in the table.
const CPanelRequest* FindPanelRequest(int code);

}  // namespace tq
