// The keypad's units: the text shown after the number and the factor that
// takes an entry in that unit to MHz. UnitIndex indexes the table.
#pragma once

#include <cstdint>
#include <iterator>

namespace tq {

struct CKeypadUnit {
    const char* Text;
    double ToMHz;
};

constexpr int16_t KEYPAD_UNIT_KHZ = 0;
constexpr int16_t KEYPAD_UNIT_MHZ = 1;
constexpr int16_t KEYPAD_UNIT_GHZ = 2;

inline constexpr CKeypadUnit KEYPAD_UNITS[] = {{"kHz", 0.001}, {"MHz", 1.0}, {"GHz", 1000.0}};

// Null for an index outside the table.
constexpr const CKeypadUnit* FindKeypadUnit(int index) {
    return index >= 0 && index < static_cast<int>(std::size(KEYPAD_UNITS)) ? &KEYPAD_UNITS[index]
                                                                           : nullptr;
}

}  // namespace tq
