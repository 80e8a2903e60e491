#include "survey/SurveyChannels.h"

#include <array>

namespace tq {

namespace {

constexpr uint8_t BOTH = SURVEY_SET_FCC_IC | SURVEY_SET_ETSI;

// 2.4 GHz: 22 MHz channels on a 5 MHz raster from 2412 MHz; 14 stands apart.
// 5 GHz: 20 MHz channels, centre 5000 + 5 x number MHz.
constexpr auto WIFI_CHANNELS = [] {
    std::array<CSurveyChannel, 14 + 8 + 12 + 5> table{};
    size_t k = 0;
    for (int n = 1; n <= 14; ++n) {
        table[k++] = {"2.4 GHz", n, n == 14 ? 2484.0 : 2407.0 + 5.0 * n, 22.0, 0};
    }
    auto add5 = [&](int first, int last, uint8_t sets) {
        for (int n = first; n <= last; n += 4)
            table[k++] = {"5 GHz", n, 5000.0 + 5.0 * n, 20.0, sets};
    };
    add5(36, 64, BOTH);
    add5(100, 140, BOTH);
    add5(144, 144, SURVEY_SET_FCC_IC);
    add5(149, 165, SURVEY_SET_FCC_IC);
    return table;
}();

constexpr CSurveySliceBand SLICE_BANDS[] = {
    {"900 MHz", 902.0, 928.0},
    {"4.9 GHz", 4900.0, 5000.0},
};

}  // namespace

std::span<const CSurveyChannel> SurveyWifiChannels() { return WIFI_CHANNELS; }

std::span<const CSurveySliceBand> SurveySliceBands() { return SLICE_BANDS; }

}  // namespace tq
