// Levels of a survey: a histogram of every point's level (in the log's 1/16
// dB steps), for percentiles such as the noise floor and a picture's colour
// range, and the conversions between those steps, dBm and power.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace tq {

constexpr double SurveyDbm(int level) { return level / 16.0; }
// From a table: a long survey converts every point. The table is indexed by
// level + 32768, for loops that look it up once.
const double* SurveyMilliwattsTable();
inline double SurveyMilliwatts(int16_t level) { return SurveyMilliwattsTable()[level + 32768]; }
inline double SurveyDbmOfMilliwatts(double mw) { return 10.0 * std::log10(mw); }

// The share of points a noise floor stays above.
constexpr double SURVEY_NOISE_FLOOR_SHARE = 0.10;

class CLevelHistogram {
public:
    CLevelHistogram() : Counts(65536, 0) {}
    void Add(int16_t level) {
        ++Counts[static_cast<uint16_t>(level) ^ 0x8000u];
        ++Total;
    }
    uint64_t Points() const { return Total; }
    // The lowest level at or below which `share` of the points lie; 0 when empty.
    int16_t Percentile(double share) const;

private:
    std::vector<uint64_t> Counts;  // indexed by level + 32768
    uint64_t Total = 0;
};

}  // namespace tq
