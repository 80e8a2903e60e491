#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display/PlotMapping.h"

namespace tq {
namespace {

TEST(PlotMapping, LevelToRowSpansEightyDbFromTheReference) {
    struct Case {
        int16_t Level;
        int16_t Ref;
        int Row;
    } cases[] = {
        {-40, -40, 73},    // the reference level is the top row
        {-120, -40, 193},  // 80 dB below is the bottom row
        {-119, -40, 192},  // -118.5 rounds toward zero
        {-41, -40, 75},    // -1.5 rounds toward zero
        {-50, -40, 88},    // one division of 15 rows per 10 dB
        {-35, -40, 73},    // above the reference sticks to the top
        {-200, -40, 193},  // far below sticks to the bottom
        {-1600, -20, 193}, {INT16_MAX, -70, 73}, {INT16_MIN, -20, 193}, {-90, -70, 103},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelToRow(c.Level, c.Ref), c.Row) << c.Level << " dBm at " << c.Ref;
    }
}

TEST(PlotMapping, BinToColumnSpreadsTheSweepOverTwoHundredColumns) {
    struct Case {
        uint32_t Bin;
        uint32_t Bins;
        int Column;
    } cases[] = {
        {0, 400, 29},        {2, 400, 30},     {399, 400, 228},  {200, 400, 129},
        {29999, 30000, 228}, {150, 30000, 30}, {149, 30000, 29}, {0, 1, 29},
        {99, 100, 227},      {7, 0, 29},  // no sweep yet
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BinToColumn(c.Bin, c.Bins), c.Column) << c.Bin << " of " << c.Bins;
    }
}

TEST(PlotMapping, ColumnToBinIsLimitedToTheSweep) {
    struct Case {
        int X;
        uint32_t Bins;
        uint32_t Bin;
    } cases[] = {
        {27, 400, 0},    {28, 400, 0},    {29, 400, 0},    {30, 400, 2},
        {129, 400, 200}, {229, 400, 400}, {239, 400, 400}, {100, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnToBin(c.X, c.Bins), c.Bin) << "column " << c.X << " of " << c.Bins;
    }
    for (uint32_t bin = 0; bin < 400; bin += 2) {
        EXPECT_EQ(ColumnToBin(BinToColumn(bin, 400), 400), bin);
    }
}

TEST(PlotMapping, LevelsTruncateTowardZeroAndPinBeyondSixteenBits) {
    struct Case {
        double Level;
        int16_t Whole;
    } cases[] = {
        {-45.9, -45},
        {-45.0, -45},
        {0.7, 0},
        {-0.7, 0},
        {1e9, INT16_MAX},
        {-1e9, INT16_MIN},
        {std::numeric_limits<double>::quiet_NaN(), INT16_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(TruncateLevel(c.Level), c.Whole) << c.Level;
}

}  // namespace
}  // namespace tq
