/*
 * Computes the level a receiver would see by adding a noise floor and the power of a fixed set of
 * emitters, then applying repeatable jitter. The constructor builds the emitters from the seed;
 * LevelDbm() draws no random state, so its result depends on its arguments and that seed alone.
 */
#include "sim/RfEnvironment.h"

#include <cmath>
#include <cstdio>

#include "sim/HashNoise.h"

namespace tq::sim {

namespace {

struct CAccessPointSpec {
    const char* ChannelName;
    double CentreMHz;
    double PowerDbm;
    double Duty;
};

constexpr CAccessPointSpec ACCESS_POINTS[] = {
    {"2.4 GHz channel 1", 2412.0, -48.0, 0.30},  {"2.4 GHz channel 6", 2437.0, -40.0, 0.55},
    {"2.4 GHz channel 11", 2462.0, -58.0, 0.20}, {"5 GHz channel 36", 5180.0, -52.0, 0.40},
    {"5 GHz channel 149", 5745.0, -62.0, 0.25},
};

constexpr double BLUETOOTH_DBM = -55.0;
constexpr double OVEN_DBM = -30.0;
constexpr double HOPPER_900_DBM = -60.0;
constexpr double CARRIER_900_MHZ = 915.0;
constexpr double CARRIER_900_DBM = -45.0;
constexpr double JITTER_DB = 1.4;  // spread of the sum of three uniform draws

}  // namespace

CRfEnvironment::CRfEnvironment(uint64_t seed) : Seed(seed) {
    // Incremented before use, so the keyed emitters get ids 1 to 8 in order. Inserting one in the
    // middle shifts the ids after it and changes their behaviour for a given seed.
    uint64_t id = 0;
    for (const CAccessPointSpec& ap : ACCESS_POINTS) {
        Emitters.push_back(std::make_unique<CWifiAccessPoint>(
            ap.ChannelName, ap.CentreMHz, ap.PowerDbm, ap.Duty, HashKey(seed, ++id)));
    }
    Emitters.push_back(std::make_unique<CBluetoothHopper>(BLUETOOTH_DBM, HashKey(seed, ++id)));
    Emitters.push_back(std::make_unique<CMicrowaveOven>(OVEN_DBM, HashKey(seed, ++id)));
    Emitters.push_back(std::make_unique<CNarrowHopper>(HOPPER_900_DBM, HashKey(seed, ++id)));
    Emitters.push_back(std::make_unique<CCarrier>(CARRIER_900_MHZ, CARRIER_900_DBM));
}

// The bandwidth must be above zero for the logarithm. 50 kHz gives -174 + 47 + 8, about -119 dBm;
// 1 MHz gives about -106 dBm.
double CRfEnvironment::NoiseFloorDbm(double rbwKHz) {
    return THERMAL_DBM_PER_HZ + 10.0 * std::log10(rbwKHz * 1000.0) + RECEIVER_NOISE_FIGURE_DB;
}

double CRfEnvironment::LevelDbm(double freqMHz, double rbwKHz, double timeS,
                                uint64_t noiseKey) const {
    const double rbwMHz = rbwKHz / 1000.0;
    double mW = DbmToMw(NoiseFloorDbm(rbwKHz));
    // Powers add in milliwatts, not in dB: two equal signals at -60 dBm make about -57 dBm.
    for (const auto& emitter : Emitters) mW += emitter->PowerMw(freqMHz, rbwMHz, timeS);
    const uint64_t h = HashKey(Seed, noiseKey);
    const double u = UnitFromHash(h) + UnitFromHash(MixBits(h)) + UnitFromHash(MixBits(h + 1));
    // Three unit draws average 1.5, so subtracting that centres the jitter on zero. Their sum has
    // a standard deviation of 0.5, which JITTER_DB scales to the 0.7 dB quoted in Describe().
    return MwToDbm(mW) + (u - 1.5) * JITTER_DB;
}

std::vector<std::string> CRfEnvironment::Describe() const {
    std::vector<std::string> lines;
    char floor[200];
    // The -174 and the 0.7 dB are written into the text, so they must be edited by hand if
    // THERMAL_DBM_PER_HZ or JITTER_DB changes.
    std::snprintf(floor, sizeof floor,
                  "noise floor -174 dBm/Hz + 10 log10(RBW) + %.0f dB noise figure "
                  "(%.0f dBm at 50 kHz, %.0f dBm at 1 MHz), jitter about 0.7 dB",
                  RECEIVER_NOISE_FIGURE_DB, NoiseFloorDbm(50.0), NoiseFloorDbm(1000.0));
    lines.emplace_back(floor);
    for (const auto& emitter : Emitters) lines.push_back(emitter->Describe());
    return lines;
}

}  // namespace tq::sim
