// The typical spectra of the Interference ID pages, as data: each interferer
// is a few signal shapes of the kinds the simulated board puts on the air (a
// Gaussian line or lobe, the 20 MHz OFDM mask, the 802.11b DSSS lobe), with
// where they sit, how often they repeat and how strong they are. The levels
// a trace shows are what a receiver of the page's resolution bandwidth
// measures over the thermal noise floor.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tq {

enum class ESpectrumShape : uint8_t {
    Gaussian,  // standard deviation WidthMHz, seen through a Gaussian filter
    OfdmMask,  // flat over 17 MHz, the 20 MHz channel mask's skirts beyond
    DsssLobe,  // an 11 Mchip/s main lobe with side lobes filtered 30 dB down
};

// Count copies of one shape, StepMHz apart from FirstMHz: a hopper's
// channels, the positions a drifting carrier passes. Share is the part of
// the copies present (picked by a fixed draw), Spread the range in dB their
// powers vary over, as the moment each was caught varies.
struct CSignalShape {
    ESpectrumShape Shape;
    double FirstMHz;
    double StepMHz;
    int Count;
    double WidthMHz;
    double PowerDbm;  // total power of one copy
    double Share = 1.0;
    double SpreadDb = 0.0;
};

struct CInterferenceSpectrum {
    double StartMHz;
    double StopMHz;
    double RbwKHz;
    std::span<const CSignalShape> Peak;  // what peak hold gathers over many sweeps
    std::span<const CSignalShape> Live;  // what one sweep catches
};

// The receiver's noise floor at a resolution bandwidth, in dBm.
double NoiseFloorDbm(double rbwKHz);

// Levels (dBm) at `columns` frequencies spread evenly from StartMHz to
// StopMHz inclusive (each the highest across its column), over the noise floor with a small fixed
// jitter; the peak trace also holds the highest jitter.
std::vector<double> SpectrumLevels(const CInterferenceSpectrum& spectrum, bool peak, int columns);

}  // namespace tq
