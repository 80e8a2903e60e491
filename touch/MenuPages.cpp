/*
 * Looks a tapped menu button up in the action table and carries out its entry. An action either
 * turns the menu page, opens a panel with its title, or works on the analyzer state directly.
 * Keypad actions also preload the entry, so the keypad opens with the present value ready to be
 * stepped, replaced or applied.
 */
#include "touch/MenuPages.h"

#include <cstdio>

#include "persistence/FactorySettings.h"
#include "resources/MenuLayout.h"
#include "touch/ControlPanel.h"
#include "touch/KeypadHandler.h"
#include "touch/KeypadUnits.h"
#include "touch/MenuActions.h"
#include "touch/SettingsFileMenu.h"
#include "touch/TriggerEntry.h"

namespace tq {

CMenuPages::CMenuPages(CControlPanel& panel, IDialogs* dialogs) : Panel(panel), Dialogs(dialogs) {}

void CMenuPages::MenuTap(int x, int y) {
    // The page is part of the lookup, so one button position can mean different things on pages 1
    // and 2.
    const CMenuAction* action = FindMenuAction(MenuPage, MenuButtonAt(x, y));
    if (action == nullptr) return;
    // A preset of a band the board lacks is hidden and does nothing.
    if (action->Band != nullptr && !(Panel.State.*action->Band)) return;
    Run(*action);
}

void CMenuPages::Run(const CMenuAction& action) {
    switch (action.Action) {
        case EMenuAction::Keypad:
            OpenKeypadEntry(action);
            break;
        case EMenuAction::Panel:
            Panel.SetPanelTitle(action.Title);
            Panel.OpenPanel(action.Request);
            break;
        case EMenuAction::Trigger:
            EnterTriggerPanel(Panel);
            break;
        case EMenuAction::NextPage:
            MenuPage = 2;
            break;
        case EMenuAction::PreviousPage:
            MenuPage = 1;
            break;
        case EMenuAction::InterferencePages:
            Panel.SetPanelTitle(action.Title);
            Panel.OpenPanel(action.Request);
            Panel.AssistPageMode = true;
            break;
        case EMenuAction::FactoryDefaults:
            ApplyFactoryDefaults(Panel.State);
            break;
        case EMenuAction::SaveSettingsFile:
            // Save and recall share DisplayBlock, so what one leaves in it is what the other is
            // handed next.
            if (Dialogs != nullptr) SaveSettingsFile(Panel.State, *Dialogs, DisplayBlock);
            break;
        case EMenuAction::RecallSettingsFile:
            if (Dialogs != nullptr) RecallSettingsFile(Panel.State, *Dialogs, DisplayBlock);
            break;
    }
}

void CMenuPages::OpenKeypadEntry(const CMenuAction& action) {
    Panel.SetPanelTitle(action.Title);
    Panel.OpenPanel(action.Request);
    // Marks the number as shown, not typed: the arrows work at once and the first digit replaces
    // it.
    Panel.ValueShown = true;
    // Must precede TakeShownValueAsEntry, which prints this field: a centre of 2437 MHz becomes
    // "2437.00", and the mega key then applies 2437 MHz.
    Panel.EntryValue = EntryQuantityMHz(Panel.State, action.Quantity);
    // The box now shows MHz, so the arrows step in MHz too.
    Panel.UnitIndex = KEYPAD_UNIT_MHZ;
    std::snprintf(Panel.UnitText, sizeof Panel.UnitText, "%s", KEYPAD_UNITS[KEYPAD_UNIT_MHZ].Text);
    // A unit key then applies the value shown, not an older typed entry.
    TakeShownValueAsEntry(Panel);
}

}  // namespace tq
