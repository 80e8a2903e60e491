// The reference pictures of the Interference ID pages against the simulated
// board's own transmitters: where a picture's peak hold rises out of the
// noise is where the simulated air puts that kind of signal, and both use the
// same receiver noise floor. A change to either side shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "resources/InterferencePages.h"
#include "sim/Emitters.h"
#include "sim/RfEnvironment.h"

namespace tq {
namespace {

constexpr double RISE_DB = 10.0;

struct COccupied {
    double LowMHz = 0.0;
    double HighMHz = 0.0;
};

double ColumnMHz(const CInterferenceSpectrum& s, int columns, int c) {
    return s.StartMHz + (s.StopMHz - s.StartMHz) * c / (columns - 1);
}

// The first and last column whose level rises RISE_DB above the floor.
COccupied OccupiedBy(const CInterferenceSpectrum& s, int columns,
                     const std::function<double(int)>& levelAt) {
    const double threshold = NoiseFloorDbm(s.RbwKHz) + RISE_DB;
    COccupied range{s.StopMHz, s.StartMHz};
    for (int c = 0; c < columns; ++c) {
        if (levelAt(c) < threshold) continue;
        range.LowMHz = std::min(range.LowMHz, ColumnMHz(s, columns, c));
        range.HighMHz = std::max(range.HighMHz, ColumnMHz(s, columns, c));
    }
    return range;
}

TEST(InterferencePictures, NoiseFloorIsTheSimulatedReceiversOwn) {
    for (double rbw : {50.0, 100.0, 300.0, 1000.0}) {
        EXPECT_NEAR(NoiseFloorDbm(rbw), sim::CRfEnvironment::NoiseFloorDbm(rbw), 1e-9) << rbw;
    }
}

TEST(InterferencePictures, PeakHoldCoversWhatTheSimulatedTransmitterReaches) {
    const struct {
        int Page;
        std::function<std::unique_ptr<sim::IEmitter>()> Make;
        double StepS;  // fine enough to catch every position the signal takes
        double SpanS;
        double ToleranceMHz;
    } cases[] = {
        {2, [] { return std::make_unique<sim::CWifiAccessPoint>("6", 2437.0, -40.0, 1.0, 1); },
         0.001, 0.01, 1.0},
        {4, [] { return std::make_unique<sim::CMicrowaveOven>(-30.0, 2); }, 0.0001, 2.0, 2.0},
        {5, [] { return std::make_unique<sim::CBluetoothHopper>(-55.0, 3); }, 625e-6, 4.0, 1.0},
        {6, [] { return std::make_unique<sim::CNarrowHopper>(-45.0, 4); }, 0.05, 60.0, 0.5},
        {8, [] { return std::make_unique<sim::CCarrier>(915.0, -45.0); }, 1.0, 1.0, 0.3},
    };
    for (const auto& c : cases) {
        const CInterferencePage& page = INTERFERENCE_PAGE_TABLE[static_cast<size_t>(c.Page - 1)];
        SCOPED_TRACE(page.Name);
        const CInterferenceSpectrum& s = page.Spectrum;
        constexpr int COLUMNS = 204;
        const std::vector<double> picture = SpectrumLevels(s, true, COLUMNS);
        const COccupied drawn =
            OccupiedBy(s, COLUMNS, [&](int col) { return picture[static_cast<size_t>(col)]; });

        const auto emitter = c.Make();
        std::vector<double> heldMw(COLUMNS, 0.0);
        for (double t = 0.0; t < c.SpanS; t += c.StepS) {
            for (int col = 0; col < COLUMNS; ++col) {
                const double p = emitter->PowerMw(ColumnMHz(s, COLUMNS, col), s.RbwKHz / 1000.0, t);
                heldMw[static_cast<size_t>(col)] = std::max(heldMw[static_cast<size_t>(col)], p);
            }
        }
        const double floorMw = sim::DbmToMw(NoiseFloorDbm(s.RbwKHz));
        const COccupied air = OccupiedBy(s, COLUMNS, [&](int col) {
            return sim::MwToDbm(floorMw + heldMw[static_cast<size_t>(col)]);
        });
        ASSERT_LT(air.LowMHz, air.HighMHz + 1e-9);
        EXPECT_NEAR(drawn.LowMHz, air.LowMHz, c.ToleranceMHz);
        EXPECT_NEAR(drawn.HighMHz, air.HighMHz, c.ToleranceMHz);
    }
}

}  // namespace
}  // namespace tq
