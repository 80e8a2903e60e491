// The channel plans a survey report measures against: the Wi-Fi channels of
// 2.4 GHz (1 to 14) and 5 GHz (the FCC/IC and ETSI sets), and the bands where
// no channel plan applies, which are measured in 1 MHz slices.
#pragma once

#include <cstdint>
#include <span>

namespace tq {

// Which regulatory sets list a 5 GHz channel.
constexpr uint8_t SURVEY_SET_FCC_IC = 1;
constexpr uint8_t SURVEY_SET_ETSI = 2;

struct CSurveyChannel {
    const char* Band;  // "2.4 GHz" or "5 GHz"
    int Number;
    double CentreMHz;
    double WidthMHz;
    uint8_t Sets;  // 0 for 2.4 GHz
};

struct CSurveySliceBand {
    const char* Name;
    double LowMHz;
    double HighMHz;
};

constexpr double SURVEY_SLICE_MHZ = 1.0;

std::span<const CSurveyChannel> SurveyWifiChannels();
std::span<const CSurveySliceBand> SurveySliceBands();

}  // namespace tq
