// The boards the simulator can play: which bands each reports in its band
// table, and its firmware and serial texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tq::sim {

struct CBand {
    uint32_t Start;  // 50 kHz bins
    uint32_t Stop;
};

struct CBoardModel {
    const char* Name;
    const char* Description;
    const char* Firmware;
    const char* Serial;
    std::vector<CBand> Bands;
};

const std::vector<CBoardModel>& BoardModels();
// Null when no model has that name.
const CBoardModel* FindBoardModel(std::string_view name);
const CBoardModel& DefaultBoardModel();

}  // namespace tq::sim
