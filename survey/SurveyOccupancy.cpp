#include "survey/SurveyOccupancy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "persistence/LogSweeps.h"
#include "survey/SurveyChannels.h"
#include "survey/SurveyLevels.h"
#include "survey/SurveyScan.h"
#include "survey/SurveyWaterfall.h"

namespace tq {

namespace {

// A slice ends just before the next one's first point.
constexpr double EDGE_MHZ = 1e-6;

std::string SliceName(double lowMHz) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", lowMHz);
    return text;
}

// The 50 kHz bin of a frequency, held to what a bin number can say.
uint32_t BinOf(double mhz) {
    return static_cast<uint32_t>(std::clamp(std::round(mhz / SURVEY_BIN_MHZ), 0.0, 4294967295.0));
}

}  // namespace

double CSurveyBandStats::AverageDbm() const {
    return Points == 0 ? 0.0 : SurveyDbmOfMilliwatts(PowerSum / static_cast<double>(Points));
}

CSurveyOccupancy::CSurveyOccupancy(int16_t threshold, double lowMHz, double highMHz)
    : Threshold(threshold), LowBin(BinOf(lowMHz)) {
    const uint32_t highBin = BinOf(highMHz);
    const size_t bins =
        highBin >= LowBin ? std::min<size_t>(highBin - LowBin + 1, SURVEY_PEAK_BINS_MAX) : 0;
    BinMax.assign(bins, CSurveyWaterfall::NONE);
    BinMaxS.assign(bins, 0.0);
    BinAbove.assign(bins, 0);
    for (const CSurveyChannel& c : SurveyWifiChannels()) {
        if (c.CentreMHz < lowMHz || c.CentreMHz > highMHz) continue;
        CSurveyBandStats stats;
        stats.Band = c.Band;
        stats.Name = std::to_string(c.Number);
        stats.LowMHz = c.CentreMHz - c.WidthMHz / 2;
        stats.HighMHz = c.CentreMHz + c.WidthMHz / 2;
        stats.Sets = c.Sets;
        stats.Peak = CSurveyWaterfall::NONE;
        Channels.push_back(stats);
    }
    for (const CSurveySliceBand& band : SurveySliceBands()) {
        for (double low = band.LowMHz; low < band.HighMHz; low += SURVEY_SLICE_MHZ) {
            const double high = low + SURVEY_SLICE_MHZ;
            if (high <= lowMHz || low > highMHz) continue;
            CSurveyBandStats stats;
            stats.Band = band.Name;
            stats.Name = SliceName(low);
            stats.LowMHz = low;
            stats.HighMHz = high;
            stats.Slice = true;
            stats.Peak = CSurveyWaterfall::NONE;
            Slices.push_back(stats);
        }
    }
}

void CSurveyOccupancy::Measure(CSurveyBandStats& stats, const CLogSweep& sweep, double recordedS,
                               double lowMHz, double highMHz) const {
    if (stats.HighMHz < lowMHz || stats.LowMHz > highMHz) return;
    const CLogSweepPlan& p = sweep.Plan;
    const double high = stats.Slice ? stats.HighMHz - EDGE_MHZ : stats.HighMHz;
    const CSurveyPointRange range =
        SurveyPointsWithin(p.StartBin, p.Stride, p.Bins, stats.LowMHz, high);
    if (range.Empty()) return;
    const int16_t strongest =
        *std::max_element(sweep.Levels.begin() + range.First, sweep.Levels.begin() + range.End);
    stats.PowerSum += PowerBefore[range.End] - PowerBefore[range.First];
    stats.Points += range.End - range.First;
    ++stats.Sweeps;
    if (strongest > Threshold) ++stats.Above;
    if (strongest > stats.Peak) {
        stats.Peak = strongest;
        stats.PeakS = recordedS;
    }
}

void CSurveyOccupancy::AddSweep(const CLogSweep& sweep, double recordedS) {
    const CLogSweepPlan& p = sweep.Plan;
    const double low = SurveyPointMHz(p.StartBin, p.Stride, 0);
    const double high = SurveyPointMHz(p.StartBin, p.Stride, p.Bins - 1);
    // Channels overlap: each point's power is looked up once.
    const double* milliwatts = SurveyMilliwattsTable();
    PowerBefore.resize(sweep.Levels.size() + 1);
    PowerBefore[0] = 0.0;
    for (size_t i = 0; i < sweep.Levels.size(); ++i) {
        PowerBefore[i + 1] = PowerBefore[i] + milliwatts[sweep.Levels[i] + 32768];
    }
    for (CSurveyBandStats& stats : Channels) Measure(stats, sweep, recordedS, low, high);
    for (CSurveyBandStats& stats : Slices) Measure(stats, sweep, recordedS, low, high);
    for (uint32_t i = 0; i < sweep.Levels.size(); ++i) {
        const uint64_t bin = p.StartBin + static_cast<uint64_t>(p.Stride) * i;
        if (bin < LowBin || bin - LowBin >= BinMax.size()) continue;
        const size_t k = bin - LowBin;
        const int16_t v = sweep.Levels[i];
        if (v > BinMax[k]) {
            BinMax[k] = v;
            BinMaxS[k] = recordedS;
        }
        if (v > Threshold) ++BinAbove[k];
    }
}

std::vector<CSurveyPeak> CSurveyOccupancy::StrongestPeaks() const {
    // Every bin above the threshold that no neighbour tops, strongest first
    // (the lower frequency first among equals).
    std::vector<size_t> candidates;
    for (size_t k = 0; k < BinMax.size(); ++k) {
        if (BinMax[k] == CSurveyWaterfall::NONE || BinMax[k] <= Threshold) continue;
        if (k > 0 && BinMax[k - 1] > BinMax[k]) continue;
        if (k + 1 < BinMax.size() && BinMax[k + 1] > BinMax[k]) continue;
        candidates.push_back(k);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [this](size_t a, size_t b) { return BinMax[a] > BinMax[b]; });
    const auto apart =
        static_cast<size_t>(std::llround(SURVEY_PEAK_SEPARATION_MHZ / SURVEY_BIN_MHZ));
    std::vector<size_t> chosen;
    for (size_t k : candidates) {
        if (chosen.size() == SURVEY_PEAKS) break;
        const bool distinct = std::none_of(chosen.begin(), chosen.end(), [&](size_t c) {
            return (k > c ? k - c : c - k) < apart;
        });
        if (distinct) chosen.push_back(k);
    }
    std::vector<CSurveyPeak> peaks;
    for (size_t k : chosen) {
        peaks.push_back({(LowBin + k) * SURVEY_BIN_MHZ, BinMax[k], BinMaxS[k], BinAbove[k]});
    }
    return peaks;
}

}  // namespace tq
