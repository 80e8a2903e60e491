/*
 * Defines the four preset bands and their channel buttons. Three channel tables are computed at
 * compile time from the channel number; the fourth, whose labels are not consecutive, is written
 * out. Each band refers to its table through a span without copying it, which works because the
 * tables have static storage.
 */
#include "resources/PresetLayout.h"

#include <array>

#include "resources/PanelLayout.h"

namespace tq {

namespace {

// Channel n has its label at index n - 1, so a table of more than 18 channels needs more entries
// here.
constexpr const char* NUMBER_LABELS[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                         "10", "11", "12", "13", "14", "15", "16", "17", "18"};

// Channels 1..N, each from its number.
template <size_t N, typename Channel>
constexpr std::array<CPresetChannel, N> NumberedChannels(Channel channel) {
    std::array<CPresetChannel, N> channels{};
    for (size_t k = 0; k < N; ++k) channels[k] = channel(static_cast<int>(k) + 1);
    return channels;
}

constexpr auto CHANNELS_900 = NumberedChannels<10>([](int n) {
    // Channel 1 is centred on 906 MHz and channel 10 on 924 MHz.
    return CPresetChannel{Preset900Channel(n), NUMBER_LABELS[n - 1], 904.0 + 2.0 * n, 2.0};
});

// Channel 14 stands apart from the 5 MHz raster.
constexpr auto CHANNELS_2400 = NumberedChannels<14>([](int n) {
    // Channel 13 gives 2472 MHz; the raster would put channel 14 at 2477.
    const double centre = n == 14 ? 2484.0 : 2407.0 + 5.0 * n;
    return CPresetChannel{Preset2400Channel(n), NUMBER_LABELS[n - 1], centre, 22.0};
});

// 1 MHz channels at both ends, 5 MHz channels between.
constexpr auto CHANNELS_4900 = NumberedChannels<18>([](int n) {
    // Each range counts from its own first channel: 5 lies at 4944.5 MHz, 6 at 4947.5, 13 at
    // 4982.5 and 14 at 4985.5.
    if (n <= 5) return CPresetChannel{Preset4900Channel(n), NUMBER_LABELS[n - 1], 4939.5 + n, 1.0};
    if (n <= 13) {
        return CPresetChannel{Preset4900Channel(n), NUMBER_LABELS[n - 1], 4947.5 + 5.0 * (n - 6),
                              5.0};
    }
    return CPresetChannel{Preset4900Channel(n), NUMBER_LABELS[n - 1], 4985.5 + (n - 14), 1.0};
});

// Labelled by the 802.11a channel number: the centre is 5000 + 5 x label MHz.
constexpr CPresetChannel CHANNELS_5000[] = {
    {{4, 25, 36, 44}, "36", 5180.0, 20.0},     {{39, 25, 71, 44}, "40", 5200.0, 20.0},
    {{4, 46, 36, 65}, "44", 5220.0, 20.0},     {{39, 46, 71, 65}, "48", 5240.0, 20.0},
    {{86, 25, 118, 44}, "52", 5260.0, 20.0},   {{121, 25, 153, 44}, "56", 5280.0, 20.0},
    {{86, 46, 118, 65}, "60", 5300.0, 20.0},   {{121, 46, 153, 65}, "64", 5320.0, 20.0},
    {{168, 25, 200, 44}, "149", 5745.0, 20.0}, {{203, 25, 235, 44}, "153", 5765.0, 20.0},
    {{168, 46, 200, 65}, "157", 5785.0, 20.0}, {{203, 46, 235, 65}, "161", 5805.0, 20.0},
};

}  // namespace

// Centre and span must agree with the title: 915.2 minus and plus 12.8 gives 902.4 to 928.0 MHz.
// The extern declarations in the header make these constants visible to other files.
const CPresetBand PRESET_900{
    "902.40-928.00 MHz (802.15.4)", 915.2, 25.6, 100.0, EPresetPlan::None, CHANNELS_900};
const CPresetBand PRESET_2400{
    "2400.00-2500.00 MHz (802.11bg)", 2450.0, 100.0, 1000.0, EPresetPlan::Plan2400, CHANNELS_2400};
const CPresetBand PRESET_4900{
    "4900-5150 MHz (Public Safety)", 5025.0, 250.0, 500.0, EPresetPlan::None, CHANNELS_4900};
const CPresetBand PRESET_5000{
    "5150.00 - 5900.00 MHz (802.11a)", 5525.0, 750.0, 1000.0, EPresetPlan::Plan5000, CHANNELS_5000};

}  // namespace tq
