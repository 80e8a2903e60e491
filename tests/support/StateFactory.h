// Test states live on the heap: the analyzer state is several megabytes.
#pragma once

#include <memory>

#include "engine/AnalyzerState.h"

namespace tq::test {

template <typename State = CAnalyzerState>
std::unique_ptr<State> MakeState() {
    return std::make_unique<State>();
}

}  // namespace tq::test
