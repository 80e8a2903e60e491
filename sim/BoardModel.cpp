#include "sim/BoardModel.h"

namespace tq::sim {

namespace {

// The 2.4 GHz band is reported as two touching halves, as the dual-synthesiser
// boards do, so the analyzer has to merge them into one range.
constexpr CBand BAND_2400_LOW{48000, 49000};   // 2400-2450 MHz
constexpr CBand BAND_2400_HIGH{49000, 50000};  // 2450-2500 MHz
constexpr CBand BAND_900{18048, 18560};        // 902.4-928 MHz
constexpr CBand BAND_4900{98000, 103000};      // 4900-5150 MHz
constexpr CBand BAND_5000{103000, 118000};     // 5150-5900 MHz

}  // namespace

const std::vector<CBoardModel>& BoardModels() {
    static const std::vector<CBoardModel> models = {
        {"2400", "2.4 GHz only", "2.10", "TQ240017", {BAND_2400_LOW, BAND_2400_HIGH}},
        {"dual",
         "2.4 GHz and 5 GHz",
         "3.02",
         "TQ52A104",
         {BAND_2400_LOW, BAND_2400_HIGH, BAND_5000}},
        {"all",
         "900 MHz, 2.4 GHz, 4.9 GHz and 5 GHz",
         "3.15",
         "TQ4B0391",
         {BAND_900, BAND_2400_LOW, BAND_2400_HIGH, BAND_4900, BAND_5000}},
    };
    return models;
}

const CBoardModel* FindBoardModel(std::string_view name) {
    for (const CBoardModel& model : BoardModels()) {
        if (name == model.Name) return &model;
    }
    return nullptr;
}

const CBoardModel& DefaultBoardModel() { return BoardModels().back(); }

}  // namespace tq::sim
