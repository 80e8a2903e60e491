// The settings operations the start screen and the commands call, as
// replaceable functions: the program binds the settings groups and the
// factory settings, tests record the calls.
#pragma once

#include <functional>

namespace tq {

class CAnalyzerState;

struct CSettingsActions {
    std::function<void(CAnalyzerState&)> ApplyFactoryDefaults;
    std::function<int(CAnalyzerState&, int group)> SaveSettingsGroup;
    std::function<int(CAnalyzerState&, int group)> LoadSettingsGroup;
};

}  // namespace tq
