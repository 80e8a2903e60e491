// The numbers of a survey report, gathered sweep by sweep once the threshold
// is known: for each Wi-Fi channel and each 1 MHz slice of the bands without
// a channel plan, how often its strongest point was above the threshold, its
// peak and when, and its average (of power); and the strongest distinct
// peaks of the whole recording. Memory goes with the frequencies recorded
// (one entry per 50 kHz bin), not with the length of the recording.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tq {

struct CLogSweep;

// Peaks closer than this are one peak.
constexpr double SURVEY_PEAK_SEPARATION_MHZ = 1.0;
constexpr size_t SURVEY_PEAKS = 10;
// Peaks are sought in at most this many 50 kHz bins from the lowest recorded
// (10 GHz, above any band of the board), whatever a damaged log claims.
constexpr size_t SURVEY_PEAK_BINS_MAX = 200000;

struct CSurveyBandStats {
    std::string Band;  // "2.4 GHz", "5 GHz", "900 MHz", ...
    std::string Name;  // the channel number, or the slice's low edge in MHz
    double LowMHz = 0.0, HighMHz = 0.0;
    uint8_t Sets = 0;    // SURVEY_SET_* of a 5 GHz channel
    bool Slice = false;  // a slice holds its low edge but not its high one
    uint64_t Sweeps = 0;
    uint64_t Above = 0;
    int16_t Peak = 0;
    double PeakS = 0.0;
    double PowerSum = 0.0;
    uint64_t Points = 0;
    double Occupancy() const { return Sweeps == 0 ? 0.0 : static_cast<double>(Above) / Sweeps; }
    double AverageDbm() const;
};

struct CSurveyPeak {
    double MHz;
    int16_t Level;
    double AtS;
    uint64_t Sweeps;  // in which its point was above the threshold
};

class CSurveyOccupancy {
public:
    // lowMHz to highMHz: the frequencies the recording holds.
    CSurveyOccupancy(int16_t threshold, double lowMHz, double highMHz);

    void AddSweep(const CLogSweep& sweep, double recordedS);

    std::vector<CSurveyBandStats> Channels;  // the Wi-Fi channels whose centre was recorded
    std::vector<CSurveyBandStats> Slices;
    std::vector<CSurveyPeak> StrongestPeaks() const;

private:
    void Measure(CSurveyBandStats& stats, const CLogSweep& sweep, double recordedS, double lowMHz,
                 double highMHz) const;

    int16_t Threshold;
    uint32_t LowBin;
    std::vector<int16_t> BinMax;
    std::vector<double> BinMaxS;
    std::vector<uint32_t> BinAbove;
    std::vector<double> PowerBefore;  // of the sweep in hand: the power of its points before each
};

}  // namespace tq
