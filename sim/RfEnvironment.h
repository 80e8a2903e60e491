// The simulated air the board sweeps: a thermal noise floor that follows the
// resolution bandwidth, and the transmitters of a busy 900 MHz / 2.4 GHz /
// 5 GHz site. The same seed and times give the same levels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/Emitters.h"

namespace tq::sim {

constexpr double THERMAL_DBM_PER_HZ = -174.0;
constexpr double RECEIVER_NOISE_FIGURE_DB = 8.0;

class CRfEnvironment {
public:
    explicit CRfEnvironment(uint64_t seed);

    // What the receiver measures at a frequency, in dBm; noiseKey selects the
    // jitter draw, so one point of one sweep always gets the same one.
    double LevelDbm(double freqMHz, double rbwKHz, double timeS, uint64_t noiseKey) const;
    static double NoiseFloorDbm(double rbwKHz);
    // One line per transmitter.
    std::vector<std::string> Describe() const;

private:
    uint64_t Seed;
    std::vector<std::unique_ptr<IEmitter>> Emitters;
};

}  // namespace tq::sim
