/*
 * Computes how much power each simulated transmitter puts into a receiver filter at a given
 * frequency, bandwidth and time. Every PowerMw first returns zero far from its band; those that
 * vary in time then cut it into slots and hash the seed with the slot number to decide on
 * activity, channel or drift. No state changes between calls, so points may be asked for in any
 * order and still agree within a slot. All but the Wi-Fi shape end in GaussianPowerMw.
 */
#include "sim/Emitters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "sim/HashNoise.h"

namespace tq::sim {

namespace {

// The noise bandwidth of a Gaussian filter is its standard deviation times this.
constexpr double SQRT_2PI = 2.5066282746310002;
constexpr double WIFI_OCCUPIED_MHZ = 16.6;
constexpr double WIFI_BURST_S = 0.001;
constexpr int WIFI_BEACON_SLOTS = 102;  // a beacon every 102.4 ms, near enough

// Spectral mask of a 20 MHz OFDM channel: (offset MHz, level dB) corners.
struct CMaskCorner {
    double OffsetMHz;
    double LevelDb;
};
constexpr CMaskCorner WIFI_MASK[] = {
    {0.0, 0.0}, {8.5, 0.0}, {11.0, -20.0}, {20.0, -28.0}, {30.0, -40.0}};

// Interpolates linearly in dB between the corners, alike on both sides of the centre. At 9.75 MHz,
// halfway from 8.5 to 11, the level is -10 dB. Past the last corner it is low enough to count as
// nothing.
double WifiMaskDb(double offsetMHz) {
    const double d = std::fabs(offsetMHz);
    for (size_t k = 1; k < std::size(WIFI_MASK); ++k) {
        if (d <= WIFI_MASK[k].OffsetMHz) {
            const CMaskCorner& a = WIFI_MASK[k - 1];
            const CMaskCorner& b = WIFI_MASK[k];
            return a.LevelDb +
                   (b.LevelDb - a.LevelDb) * (d - a.OffsetMHz) / (b.OffsetMHz - a.OffsetMHz);
        }
    }
    return -1000.0;
}

constexpr double BT_FIRST_MHZ = 2402.0;
constexpr int BT_CHANNELS = 79;
constexpr double BT_SLOT_S = 625e-6;
constexpr double BT_WIDTH_MHZ = 0.35;
constexpr double BT_BUSY = 0.7;

constexpr double MAINS_PERIOD_S = 0.02;
constexpr double OVEN_LOW_MHZ = 2450.0;
constexpr double OVEN_HIGH_MHZ = 2460.0;
constexpr double OVEN_WIDTH_MHZ = 1.2;

constexpr double HOP_FIRST_MHZ = 903.0;
constexpr double HOP_STEP_MHZ = 0.5;
constexpr int HOP_CHANNELS = 50;
constexpr double HOP_DWELL_S = 0.05;
constexpr double HOP_WIDTH_MHZ = 0.0125;

constexpr double CARRIER_WIDTH_MHZ = 0.001;

// Number of the slot that holds timeS: 0.0031 s in slots of 625 us gives 4. Times before 0 count
// as 0, since a negative value has no valid conversion to unsigned.
uint64_t Slot(double timeS, double slotS) {
    return static_cast<uint64_t>(std::floor(std::max(timeS, 0.0) / slotS));
}

}  // namespace

double DbmToMw(double dBm) { return std::pow(10.0, dBm / 10.0); }
// Zero power gives minus infinity, so callers that need a finite level must add a floor first.
double MwToDbm(double mW) { return 10.0 * std::log10(mW); }

// Signal and filter are both Gaussian, so their variances add. With a 0.05 MHz filter (sigma about
// 0.02), a centred carrier 0.001 MHz wide passes about 99.9% of its power, and a signal 0.35 MHz
// wide about 5.7%.
double GaussianPowerMw(double totalMw, double widthMHz, double rbwMHz, double deltaMHz) {
    const double filterSigma = rbwMHz / SQRT_2PI;
    const double var = widthMHz * widthMHz + filterSigma * filterSigma;
    return totalMw * filterSigma / std::sqrt(var) * std::exp(-deltaMHz * deltaMHz / (2.0 * var));
}

// Keeps the channelName pointer and not a copy, so the text must outlive the emitter. The power is
// spread evenly over the occupied width once, here.
CWifiAccessPoint::CWifiAccessPoint(const char* channelName, double centreMHz, double powerDbm,
                                   double duty, uint64_t seed)
    : ChannelName(channelName),
      CentreMHz(centreMHz),
      PowerDbm(powerDbm),
      FlatMwPerMHz(DbmToMw(powerDbm) / WIFI_OCCUPIED_MHZ),
      Duty(duty),
      Seed(seed) {}

double CWifiAccessPoint::PowerMw(double freqMHz, double rbwMHz, double timeS) const {
    const double offset = freqMHz - CentreMHz;
    if (std::fabs(offset) > WIFI_MASK[std::size(WIFI_MASK) - 1].OffsetMHz) return 0.0;
    const uint64_t slot = Slot(timeS, WIFI_BURST_S);
    const bool beacon = slot % WIFI_BEACON_SLOTS == 0;
    // The hash is uniform, so over many slots a share Duty of them is on the air. Beacon slots
    // skip the test and are sent even at a duty of 0.
    if (!beacon && UnitFromHash(HashKey(Seed, slot)) >= Duty) return 0.0;
    // Takes the density as flat across the filter: 0 dBm in total gives 0.060 mW per MHz, so 0.05
    // MHz collects 0.003 mW, about -25 dBm.
    return FlatMwPerMHz * rbwMHz * std::pow(10.0, WifiMaskDb(offset) / 10.0);
}

CBluetoothHopper::CBluetoothHopper(double powerDbm, uint64_t seed)
    : TotalMw(DbmToMw(powerDbm)), Seed(seed) {}

std::string CWifiAccessPoint::Describe() const {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Wi-Fi access point, %s (%.0f MHz), 20 MHz wide, %.0f dBm, on the air %.0f%% "
                  "of the time in 1 ms bursts plus beacons",
                  ChannelName, CentreMHz, PowerDbm, Duty * 100.0);
    return text;
}

double CBluetoothHopper::PowerMw(double freqMHz, double rbwMHz, double timeS) const {
    if (freqMHz < BT_FIRST_MHZ - 5.0 || freqMHz > BT_FIRST_MHZ + BT_CHANNELS + 5.0) return 0.0;
    // One hash settles both whether the slot is busy and which channel it uses, so every point
    // measured within a slot sees the same hop.
    const uint64_t h = HashKey(Seed, Slot(timeS, BT_SLOT_S));
    if (UnitFromHash(h) >= BT_BUSY) return 0.0;
    const double channelMHz = BT_FIRST_MHZ + static_cast<double>((h >> 7) % BT_CHANNELS);
    return GaussianPowerMw(TotalMw, BT_WIDTH_MHZ, rbwMHz, freqMHz - channelMHz);
}

std::string CBluetoothHopper::Describe() const {
    // Fixed text: the power, the channels and the busy share do not follow the constructor or the
    // constants, and must be changed along with them.
    return "Bluetooth-like hopper, 1 MHz wide, 79 channels 2402-2480 MHz, 1600 hops/s, "
           "-55 dBm, busy 70% of slots";
}

CMicrowaveOven::CMicrowaveOven(double powerDbm, uint64_t seed)
    : TotalMw(DbmToMw(powerDbm)), Seed(seed) {}

double CMicrowaveOven::PowerMw(double freqMHz, double rbwMHz, double timeS) const {
    if (freqMHz < OVEN_LOW_MHZ - 15.0 || freqMHz > OVEN_HIGH_MHZ + 15.0) return 0.0;
    const double t = std::max(timeS, 0.0);
    const double phase = std::fmod(t, MAINS_PERIOD_S) / MAINS_PERIOD_S;
    if (phase >= 0.5) return 0.0;
    // Each cycle's drift starts a little differently, as a magnetron's does.
    const uint64_t cycle = Slot(t, MAINS_PERIOD_S);
    // Shifts the whole cycle by -0.75 to +0.75 MHz.
    const double wobble = (UnitFromHash(HashKey(Seed, cycle)) - 0.5) * 1.5;
    // Doubling the phase maps the active half cycle onto the full drift: a phase of 0.25 gives
    // 2455 MHz before the wobble.
    const double centre = OVEN_LOW_MHZ + (OVEN_HIGH_MHZ - OVEN_LOW_MHZ) * (phase * 2.0) + wobble;
    return GaussianPowerMw(TotalMw, OVEN_WIDTH_MHZ, rbwMHz, freqMHz - centre);
}

std::string CMicrowaveOven::Describe() const {
    return "microwave oven, 2450-2460 MHz, on for half of each 50 Hz mains cycle, -30 dBm";
}

CNarrowHopper::CNarrowHopper(double powerDbm, uint64_t seed)
    : TotalMw(DbmToMw(powerDbm)), Seed(seed) {}

double CNarrowHopper::PowerMw(double freqMHz, double rbwMHz, double timeS) const {
    if (freqMHz < HOP_FIRST_MHZ - 2.0 || freqMHz > HOP_FIRST_MHZ + HOP_STEP_MHZ * HOP_CHANNELS)
        return 0.0;
    const uint64_t h = HashKey(Seed, Slot(timeS, HOP_DWELL_S));
    // Channel 10 lies at 903 + 0.5 * 10 = 908 MHz; the last, 49, at 927.5.
    const double channelMHz = HOP_FIRST_MHZ + HOP_STEP_MHZ * static_cast<double>(h % HOP_CHANNELS);
    return GaussianPowerMw(TotalMw, HOP_WIDTH_MHZ, rbwMHz, freqMHz - channelMHz);
}

std::string CNarrowHopper::Describe() const {
    return "narrow frequency hopper, 25 kHz wide, 50 channels 903-927.5 MHz, 20 hops/s, -60 dBm";
}

CCarrier::CCarrier(double freqMHz, double powerDbm)
    : FreqMHz(freqMHz), PowerDbm(powerDbm), TotalMw(DbmToMw(powerDbm)) {}

// The time is unnamed because the carrier is constant. Beyond 5 MHz the result is cut to exactly
// zero.
double CCarrier::PowerMw(double freqMHz, double rbwMHz, double) const {
    const double delta = freqMHz - FreqMHz;
    if (std::fabs(delta) > 5.0) return 0.0;
    return GaussianPowerMw(TotalMw, CARRIER_WIDTH_MHZ, rbwMHz, delta);
}

std::string CCarrier::Describe() const {
    char text[80];
    std::snprintf(text, sizeof text, "constant carrier at %.2f MHz, %.0f dBm", FreqMHz, PowerDbm);
    return text;
}

}  // namespace tq::sim
