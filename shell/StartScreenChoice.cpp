/*
 * Turns a tap into a factory reset followed by a save, or into a recall of the stored groups, and
 * marks the start screen done either way.
 */
#include "shell/StartScreenChoice.h"

#include "engine/AnalyzerState.h"
#include "shell/StartScreenLayout.h"

namespace tq {

void ApplyStartScreenChoice(CAnalyzerState& state, const CSettingsActions& actions, int x, int y) {
    // A tap at (130, 220) lands here; one at (10, 220) recalls.
    if (FACTORY_DEFAULT_RECT.Contains(x, y)) {
        if (actions.ApplyFactoryDefaults) actions.ApplyFactoryDefaults(state);
        if (actions.SaveSettingsGroup) {
            for (int group : FACTORY_SAVED_GROUPS) actions.SaveSettingsGroup(state, group);
        }
    } else if (actions.LoadSettingsGroup) {
        for (int group : RECALLED_GROUPS) actions.LoadSettingsGroup(state, group);
    }
    state.StartScreenDone = 1;
}

}  // namespace tq
