// The simulated air: the noise floor follows the resolution bandwidth, each
// transmitter shows where and when it should, and nothing is implausible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "sim/Emitters.h"
#include "sim/RfEnvironment.h"
#include "sim/SweepPlan.h"

namespace tq::sim {
namespace {

TEST(RfEnvironment, NoiseFloorFollowsTheResolutionBandwidthOfTheSamples) {
    struct CCase {
        uint16_t Samples;
        double RbwKHz;
    };
    // Samples times bandwidth in kHz is 80000 in four of the rows. For 267 samples the quotient is
    // about 299.6, but exactly 300 is expected.
    const CCase cases[] = {{80, 1000.0}, {160, 500.0}, {267, 300.0}, {800, 100.0}, {1600, 50.0}};
    const CRfEnvironment air(3);
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Samples);
        EXPECT_EQ(RbwKHzForSamples(c.Samples), c.RbwKHz);
        // Thermal noise of -174 dBm per hertz, plus the bandwidth in decibels, plus 8 dB. For 1600
        // samples that is -174 + 47 + 8, about -119 dBm; for 80 samples it is -106 dBm.
        const double expected = -174.0 + 10.0 * std::log10(c.RbwKHz * 1000.0) + 8.0;
        // A quiet stretch of the 5 GHz band, between the two access points.
        std::vector<double> levels;
        for (int k = 0; k < 400; ++k) {
            // The last argument changes with each reading while the time stands still, and the 400
            // readings cover 5400 to just under 5420 MHz.
            levels.push_back(air.LevelDbm(5400.0 + k * 0.05, c.RbwKHz, 0.1, k));
        }
        std::sort(levels.begin(), levels.end());
        // The median hardly moves when a few readings stray, so the tolerance can be as tight as
        // 0.3 dB.
        EXPECT_NEAR(levels[levels.size() / 2], expected, 0.3);
        // A little jitter, not a flat line and not a wild one.
        EXPECT_GT(levels.back() - levels.front(), 0.5);
        EXPECT_LT(levels.back() - levels.front(), 4.5);
    }
    // 1000 samples would work out to 80 kHz, but a count outside the table gives 0 and not a
    // computed value.
    EXPECT_EQ(RbwKHzForSamples(1000), 0.0);
}

TEST(RfEnvironment, EveryBandStaysWithinPlausibleLevels) {
    const CRfEnvironment air(1);
    const double bands[][2] = {{902.4, 928.0}, {2400.0, 2500.0}, {4900.0, 5900.0}};
    double loudest = -200.0;
    for (const auto& band : bands) {
        // Forty steps of 3.1 ms span about 121 ms, or six 20 ms mains cycles, so the oven is met
        // both on and off.
        for (int t = 0; t < 40; ++t) {
            for (double f = band[0]; f <= band[1]; f += 0.25) {
                const double level = air.LevelDbm(f, 1000.0, t * 0.0031, t);
                // The floor at 1000 kHz lies near -106 dBm, which leaves about 4 dB for downward
                // jitter.
                EXPECT_GE(level, -110.0);
                EXPECT_LE(level, -28.0);
                loudest = std::max(loudest, level);
            }
        }
    }
    EXPECT_GT(loudest, -40.0);  // the oven
}

TEST(RfEnvironment, SameSeedAndKeySameLevel) {
    const CRfEnvironment a(5), b(5), c(6);
    EXPECT_EQ(a.LevelDbm(2437.0, 50.0, 0.25, 99), b.LevelDbm(2437.0, 50.0, 0.25, 99));
    EXPECT_NE(a.LevelDbm(5500.0, 50.0, 0.25, 99), c.LevelDbm(5500.0, 50.0, 0.25, 99));
}

TEST(Emitters, WifiChannelIsTwentyMegahertzWideAndBursty) {
    const CWifiAccessPoint ap("channel 6", 2437.0, -40.0, 0.5, 11);
    // Find a moment it is on the air, then look at its shape.
    double on = 0.0;
    int onSlots = 0;
    // Each millisecond is sampled at its middle, away from the edges where a burst may start or
    // stop. The last moment found on the air is kept for the shape checks.
    for (int slot = 1; slot < 4000; ++slot) {
        if (ap.PowerMw(2437.0, 1.0, slot * 0.001 + 0.0005) > 0.0) {
            ++onSlots;
            on = slot * 0.001 + 0.0005;
        }
    }
    EXPECT_NEAR(onSlots / 4000.0, 0.5, 0.05);
    const double centre = MwToDbm(ap.PowerMw(2437.0, 1.0, on));
    // The power is spread evenly over 16.6 MHz and a 1 MHz filter collects 1/16.6 of it: -40 -
    // 12.2 = -52.2 dBm.
    EXPECT_NEAR(centre, -40.0 - 10.0 * std::log10(16.6), 0.1);
    // 2445 MHz is 8 MHz from the centre, inside the half width of 8.3. 2448 is 11 MHz away, on a
    // shoulder 20 dB down, and 2470 gets nothing at all.
    EXPECT_NEAR(MwToDbm(ap.PowerMw(2445.0, 1.0, on)), centre, 0.1);
    EXPECT_NEAR(MwToDbm(ap.PowerMw(2448.0, 1.0, on)), centre - 20.0, 0.1);
    EXPECT_EQ(ap.PowerMw(2470.0, 1.0, on), 0.0);
    // A narrower filter collects proportionally less of a wide signal.
    EXPECT_NEAR(MwToDbm(ap.PowerMw(2437.0, 0.05, on)), centre - 13.0, 0.1);
}

TEST(Emitters, BluetoothHopsOverSeventyNineChannels) {
    const CBluetoothHopper hopper(-55.0, 4);
    std::set<int> channels;
    // 2000 slots of 625 microseconds give about 25 hops for each of the 79 channels, enough to
    // expect every one to turn up.
    for (int slot = 0; slot < 2000; ++slot) {
        const double t = (slot + 0.5) * 625e-6;
        for (int ch = 0; ch < 79; ++ch) {
            if (MwToDbm(hopper.PowerMw(2402.0 + ch, 1.0, t)) > -60.0) channels.insert(ch);
        }
    }
    EXPECT_EQ(channels.size(), 79u);
    EXPECT_EQ(*channels.begin(), 0);
    EXPECT_EQ(*channels.rbegin(), 78);
}

TEST(Emitters, OvenRunsOnHalfOfEachMainsCycle) {
    const CMicrowaveOven oven(-30.0, 2);
    for (int cycle = 0; cycle < 20; ++cycle) {
        const double t = cycle * 0.02;
        double best = -200.0, bestMHz = 0.0;
        // The peak is searched for anew in each cycle, so it may wander as long as it stays
        // between 2449 and 2461 MHz.
        for (double f = 2440.0; f <= 2470.0; f += 0.1) {
            const double level = MwToDbm(oven.PowerMw(f, 1.0, t + 0.005));
            if (level > best) best = level, bestMHz = f;
        }
        EXPECT_GT(best, -36.0);
        EXPECT_GE(bestMHz, 2449.0);
        EXPECT_LE(bestMHz, 2461.0);
        // Asked at the frequency just found to be the loudest, so the zero comes from the time and
        // not from looking beside the signal.
        EXPECT_EQ(oven.PowerMw(bestMHz, 1.0, t + 0.015), 0.0);  // the other half cycle
    }
}

TEST(Emitters, NineHundredMegahertzHopperIsNarrowAndMoves) {
    const CNarrowHopper hopper(-60.0, 8);
    std::set<int> channels;
    for (int dwell = 0; dwell < 200; ++dwell) {
        const double t = dwell * 0.05 + 0.025;
        for (int ch = 0; ch < 50; ++ch) {
            const double f = 903.0 + 0.5 * ch;
            if (MwToDbm(hopper.PowerMw(f, 0.05, t)) > -62.0) {
                channels.insert(ch);
                // 100 kHz off the channel centre the level must be more than 33 dB lower, which
                // shows the signal is narrow.
                EXPECT_LT(MwToDbm(hopper.PowerMw(f + 0.1, 0.05, t)), -95.0);
            }
        }
    }
    EXPECT_GT(channels.size(), 40u);
}

TEST(Emitters, CarrierIsAlwaysThere) {
    const CCarrier carrier(915.0, -45.0);
    for (double t : {0.0, 0.5, 17.25}) {
        // A carrier fits whole into either filter, so 50 kHz and 1 MHz read the same level, unlike
        // the wide Wi-Fi signal.
        EXPECT_NEAR(MwToDbm(carrier.PowerMw(915.0, 0.05, t)), -45.0, 0.1);
        EXPECT_NEAR(MwToDbm(carrier.PowerMw(915.0, 1.0, t)), -45.0, 0.1);
    }
}

}  // namespace
}  // namespace tq::sim
