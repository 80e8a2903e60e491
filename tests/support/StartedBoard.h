// A simulated board on its pseudo-terminal, running, for tests that talk to
// it over the line.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sim/BoardRunner.h"

namespace tq::test {

inline std::unique_ptr<sim::CBoardRunner> StartedBoard(const sim::CBoardConfig& config) {
    auto board = std::make_unique<sim::CBoardRunner>(config);
    std::string error;
    EXPECT_TRUE(board->Open(error)) << error;
    board->Start();
    return board;
}

}  // namespace tq::test
