// What each button of the two menu pages does, as a table: the menu's tap
// handler looks the button up here and runs the kind of action it names.
#pragma once

#include <cstdint>

#include "engine/AnalyzerState.h"

namespace tq {

enum class EMenuAction : uint8_t {
    Keypad,             // opens the keypad on a quantity, showing its present value
    Panel,              // opens a panel with its title
    Trigger,            // the trigger panel, with its own entry rules
    NextPage,           // MORE
    PreviousPage,       // BACK
    InterferencePages,  // the full-view Interference ID pages
    SaveSettingsFile,
    RecallSettingsFile,
    FactoryDefaults,
};

// The quantity a keypad entry opens on, in MHz.
enum class EEntryQuantity : uint8_t { None, Centre, Start, Stop, Span };

struct CMenuAction {
    int Page;
    int Code;  // 10 x column + row
    EMenuAction Action;
    const char* Title;  // the panel title, where the action sets one
    int Request;        // the OpenPanel request, where the action opens a panel
    EEntryQuantity Quantity = EEntryQuantity::None;
    // Set for the preset buttons: the action runs only when the board has this band.
    uint8_t CAnalyzerState::*Band = nullptr;
};

// Null for a blank button, a code that is no button, or another page.
const CMenuAction* FindMenuAction(int page, int code);

// The present value of the quantity in MHz, from what the board last reported.
double EntryQuantityMHz(const CAnalyzerState& state, EEntryQuantity quantity);

}  // namespace tq
