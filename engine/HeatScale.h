// The spectrogram's colour scale, for every picture of levels (the live
// waterfall and the survey plots): five bands between Min and Max, black
// below Min, then red to yellow, yellow to green, green to cyan, and cyan to
// white over the top quarter and beyond. Levels are whole dBm and are held
// to -120..0 dBm first. Colours are 0xAARRGGBB with the alpha byte full, as
// Qt's QRgb holds them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tq {

constexpr int HEAT_SCALE_CEILING_DBM = 0;
constexpr int HEAT_SCALE_FLOOR_DBM = -120;

class CHeatScale {
public:
    constexpr CHeatScale(int min, int max)
        : Min(min),
          Quarter(static_cast<int16_t>(static_cast<int16_t>(max - min) / 4)),
          Threshold1(min + Quarter),
          Threshold2(min + 2 * Quarter),
          Threshold3(min + 3 * Quarter) {}

    // A scale narrower than 4 dB (or inverted) has no bands to divide into:
    // it shows black below Min and white from Min on.
    constexpr uint32_t Colour(int level) const {
        const int v = std::clamp(level, HEAT_SCALE_FLOOR_DBM, HEAT_SCALE_CEILING_DBM);
        const int q = Quarter;
        if (v < Min) return Rgb(0, 0, 0);
        if (q <= 0) return Rgb(255, 255, 255);
        if (v < Threshold1) return Rgb(255, (v - Min) * 255 / q, 0);
        if (v < Threshold2) return Rgb((Threshold1 - v) * 255 / q + 255, 255, 0);
        if (v < Threshold3) return Rgb(0, 255, (v - Threshold2) * 255 / q);
        return Rgb(std::min((v - Threshold3) * 255 / q, 255), 255, 255);
    }

private:
    // Each channel keeps its low byte, as the scale's arithmetic always has.
    static constexpr uint32_t Rgb(int r, int g, int b) {
        return 0xFF000000u | (static_cast<uint32_t>(r & 0xFF) << 16) |
               (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
    }

    int Min;
    int16_t Quarter;
    int Threshold1, Threshold2, Threshold3;
};

}  // namespace tq
