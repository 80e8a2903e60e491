#include "resources/InterferenceSpectra.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tq {

namespace {

constexpr double SQRT_2PI = 2.5066282746310002;
constexpr double THERMAL_DBM_PER_HZ = -174.0;
constexpr double NOISE_FIGURE_DB = 8.0;
constexpr double OFDM_OCCUPIED_MHZ = 16.6;
constexpr double DSSS_CHIP_MHZ = 11.0;
constexpr double DSSS_SIDE_LOBE_DB = -30.0;
constexpr double DSSS_FIRST_SIDE_LOBE = 0.047;  // sinc squared at its first side peak
constexpr double DSSS_REACH_MHZ = 33.0;         // beyond it the lobes are under any floor
constexpr int SAMPLES_PER_COLUMN = 4;
constexpr double JITTER_DB = 2.0;

struct CMaskCorner {
    double OffsetMHz;
    double LevelDb;
};
// The 20 MHz OFDM channel: flat, then its skirts.
constexpr CMaskCorner OFDM_MASK[] = {
    {0.0, 0.0}, {8.5, 0.0}, {11.0, -20.0}, {20.0, -28.0}, {30.0, -40.0}};

double DbmToMw(double dBm) { return std::pow(10.0, dBm / 10.0); }

// A fixed draw in [0, 1) for a key: the pictures come out the same each time.
double Draw(uint64_t key) {
    key = (key ^ (key >> 33)) * 0xff51afd7ed558ccdull;
    key = (key ^ (key >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return static_cast<double>((key ^ (key >> 33)) >> 11) * 0x1.0p-53;
}

double OfdmMaskDb(double offsetMHz) {
    const double d = std::fabs(offsetMHz);
    for (size_t k = 1; k < std::size(OFDM_MASK); ++k) {
        const CMaskCorner& a = OFDM_MASK[k - 1];
        const CMaskCorner& b = OFDM_MASK[k];
        if (d <= b.OffsetMHz) {
            return a.LevelDb +
                   (b.LevelDb - a.LevelDb) * (d - a.OffsetMHz) / (b.OffsetMHz - a.OffsetMHz);
        }
    }
    return -200.0;
}

double DsssLobeDb(double offsetMHz) {
    if (std::fabs(offsetMHz) > DSSS_REACH_MHZ) return -200.0;
    const double u = M_PI * offsetMHz / DSSS_CHIP_MHZ;
    const double sinc2 = u == 0.0 ? 1.0 : std::pow(std::sin(u) / u, 2.0);
    if (std::fabs(offsetMHz) < DSSS_CHIP_MHZ) return 10.0 * std::log10(std::max(sinc2, 1e-6));
    // Outside the main lobe the transmit filter holds the side lobes down.
    return DSSS_SIDE_LOBE_DB + 10.0 * std::log10(std::max(sinc2 / DSSS_FIRST_SIDE_LOBE, 1e-3));
}

// Power (mW) a filter of rbwMHz at freqMHz collects from one copy at centreMHz.
double CopyPowerMw(const CSignalShape& s, double totalMw, double centreMHz, double freqMHz,
                   double rbwMHz) {
    const double delta = freqMHz - centreMHz;
    switch (s.Shape) {
        case ESpectrumShape::Gaussian: {
            const double filterSigma = rbwMHz / SQRT_2PI;
            const double var = s.WidthMHz * s.WidthMHz + filterSigma * filterSigma;
            return totalMw * filterSigma / std::sqrt(var) * std::exp(-delta * delta / (2.0 * var));
        }
        case ESpectrumShape::OfdmMask:
            return totalMw / OFDM_OCCUPIED_MHZ * rbwMHz * DbmToMw(OfdmMaskDb(delta));
        case ESpectrumShape::DsssLobe:
            return totalMw / DSSS_CHIP_MHZ * rbwMHz * DbmToMw(DsssLobeDb(delta));
    }
    return 0.0;
}

double SignalMw(std::span<const CSignalShape> shapes, double freqMHz, double rbwMHz) {
    double mW = 0.0;
    uint64_t key = 1;
    for (const CSignalShape& s : shapes) {
        for (int k = 0; k < s.Count; ++k, ++key) {
            if (Draw(key * 2) >= s.Share) continue;
            const double dBm = s.PowerDbm - s.SpreadDb * Draw(key * 2 + 1);
            mW += CopyPowerMw(s, DbmToMw(dBm), s.FirstMHz + s.StepMHz * k, freqMHz, rbwMHz);
        }
    }
    return mW;
}

}  // namespace

double NoiseFloorDbm(double rbwKHz) {
    return THERMAL_DBM_PER_HZ + 10.0 * std::log10(rbwKHz * 1000.0) + NOISE_FIGURE_DB;
}

std::vector<double> SpectrumLevels(const CInterferenceSpectrum& spectrum, bool peak, int columns) {
    std::vector<double> levels(static_cast<size_t>(std::max(columns, 0)));
    const double rbwMHz = spectrum.RbwKHz / 1000.0;
    const double floorMw = DbmToMw(NoiseFloorDbm(spectrum.RbwKHz));
    const double step = columns > 1 ? (spectrum.StopMHz - spectrum.StartMHz) / (columns - 1) : 0.0;
    const std::span<const CSignalShape> shapes = peak ? spectrum.Peak : spectrum.Live;
    for (int c = 0; c < columns; ++c) {
        // A column stands for the bins around its frequency and shows the
        // highest of them, so a narrow line between two columns still shows.
        double mW = 0.0;
        for (int k = 0; k < SAMPLES_PER_COLUMN; ++k) {
            const double f = spectrum.StartMHz + step * (c + (k + 0.5) / SAMPLES_PER_COLUMN - 0.5);
            mW = std::max(mW, SignalMw(shapes, f, rbwMHz));
        }
        const double jitter = peak ? JITTER_DB * 0.5 * (1.0 + Draw(1000003u + c))
                                   : JITTER_DB * (Draw(2000003u + c) - 0.5);
        levels[static_cast<size_t>(c)] = 10.0 * std::log10(floorMw + mW) + jitter;
    }
    return levels;
}

}  // namespace tq
