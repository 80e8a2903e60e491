/*
 * Holds the menu as a constant table and answers two questions about it: which row belongs to a
 * page and button code, and what value in MHz a keypad row opens on. Nothing here acts on a tap or
 * changes state. The caller gets a pointer to a row, reads its action, title and request, and runs
 * them itself.
 */
#include "touch/MenuActions.h"

namespace tq {

namespace {

// Codes are 10 x column + row, so {1, 12} is page 1, column 1, row 2. A position without a row,
// such as code 2 on page 1, is a blank button. Rows with a null title have actions that set no
// title.
constexpr CMenuAction ACTIONS[] = {
    {1, 0, EMenuAction::Keypad, "Center Freq.", 0, EEntryQuantity::Centre},
    {1, 1, EMenuAction::Keypad, "Start Freq.", 1, EEntryQuantity::Start},
    {1, 10, EMenuAction::Keypad, "Span", 4, EEntryQuantity::Span},
    {1, 11, EMenuAction::Keypad, "Stop Freq.", 2, EEntryQuantity::Stop},
    {1, 12, EMenuAction::Panel, "Vid BW", 8},
    {1, 20, EMenuAction::Trigger, "Trigger", 9},
    {1, 21, EMenuAction::Panel, "Ref Lvl", 7},
    {1, 22, EMenuAction::Panel, "Scr Avg", 5},
    {1, 30, EMenuAction::Panel, "Zoom In", 12},
    {1, 31, EMenuAction::Panel, "Zoom Out", 13},
    {1, 32, EMenuAction::Panel, "Marker", 11},
    {1, 40, EMenuAction::Panel, "Traces", 6},
    {1, 41, EMenuAction::Panel, "Res BW", 3},
    {1, 42, EMenuAction::NextPage, nullptr, 0},

    {2, 0, EMenuAction::InterferencePages, "Int. ID", 18},
    {2, 1, EMenuAction::Panel, "Channel Shadowing", 30},
    {2, 2, EMenuAction::PreviousPage, nullptr, 0},
    {2, 10, EMenuAction::SaveSettingsFile, nullptr, 0},
    {2, 11, EMenuAction::RecallSettingsFile, nullptr, 0},
    {2, 12, EMenuAction::FactoryDefaults, nullptr, 0},
    {2, 20, EMenuAction::Panel, "Pset 900", 2201, EEntryQuantity::None, &CAnalyzerState::Band900},
    {2, 21, EMenuAction::Panel, "Pset 2.4", 2202, EEntryQuantity::None, &CAnalyzerState::Band2400},
    {2, 22, EMenuAction::Panel, "Pset 4.9", 2203, EEntryQuantity::None, &CAnalyzerState::Band4900},
    {2, 30, EMenuAction::Panel, "Pset 5.X", 2204, EEntryQuantity::None, &CAnalyzerState::Band5000},
    {2, 41, EMenuAction::Panel, "Time Marker", 2305},
};

}  // namespace

// Linear search in which the first match wins, so a page and code pair should appear once. The
// pointer leads into the constant table and stays valid for the whole run.
const CMenuAction* FindMenuAction(int page, int code) {
    for (const CMenuAction& action : ACTIONS) {
        if (action.Page == page && action.Code == code) return &action;
    }
    return nullptr;
}

// Start and stop are not stored but derived from centre and span: a centre of 2450 with a span of
// 100 gives 2400 and 2500. None gives 0.
double EntryQuantityMHz(const CAnalyzerState& state, EEntryQuantity quantity) {
    switch (quantity) {
        case EEntryQuantity::Centre:
            return state.CenterMHz;
        case EEntryQuantity::Start:
            return state.CenterMHz - 0.5 * state.SpanMHz;
        case EEntryQuantity::Stop:
            return state.CenterMHz + 0.5 * state.SpanMHz;
        case EEntryQuantity::Span:
            return state.SpanMHz;
        case EEntryQuantity::None:
            break;
    }
    return 0.0;
}

}  // namespace tq
