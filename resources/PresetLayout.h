// The four preset panels as one table each: the band's title, centre, span
// and resolution bandwidth, the plan flag it sets, and every channel button
// with its rectangle, its label, its centre and its span. The artwork draws
// the buttons from these rows and the tap handler tests the same rows.
#pragma once

#include <cstdint>
#include <span>

#include "resources/LayoutTypes.h"

namespace tq {

struct CPresetChannel {
    CScreenRect Rect;
    const char* Label;
    double CentreMHz;
    double SpanMHz;
};

// Which channel plan the overlay may draw after the band button.
enum class EPresetPlan : uint8_t { None, Plan2400, Plan5000 };

struct CPresetBand {
    const char* Title;
    double CentreMHz;
    double SpanMHz;
    double RbwKHz;
    EPresetPlan Plan;
    // In increasing channel (or button) order: the first one hit is tuned.
    std::span<const CPresetChannel> Channels;
};

// The resolution bandwidth and reference level every channel button tunes to.
inline constexpr double PRESET_CHANNEL_RBW_KHZ = 50.0;
inline constexpr int16_t PRESET_REF_LEVEL_DBM = -40;

inline constexpr CScreenRect PRESET_TITLE_BOX{4, 4, 164, 23};

extern const CPresetBand PRESET_900;
extern const CPresetBand PRESET_2400;
extern const CPresetBand PRESET_4900;
extern const CPresetBand PRESET_5000;

}  // namespace tq
