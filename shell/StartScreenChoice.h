// Leaving the start screen: FACTORY DEFAULT restores the factory settings and
// saves what the receiver last reported; a tap anywhere else recalls the
// stored settings.
#pragma once

#include "shell/SettingsActions.h"

namespace tq {

class CAnalyzerState;

constexpr int FACTORY_SAVED_GROUPS[] = {1, 2, 10};
constexpr int RECALLED_GROUPS[] = {1, 2, 10, 100, 200, 300, 400, 500, 600};

// Applies the choice at (x, y) and sets StartScreenDone; the caller plays the
// cue first and switches to the main view after.
void ApplyStartScreenChoice(CAnalyzerState& state, const CSettingsActions& actions, int x, int y);

}  // namespace tq
