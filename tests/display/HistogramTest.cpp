// The histogram: per bin, how many of the last 100 completed sweeps of
// trace 1 lay above the count level, kept as one bit per bin and sweep.
#include "display/Histogram.h"

#include <QPainter>

#include "DisplayFixture.h"
#include "display/MainViewPainter.h"
#include "display/TracePass.h"

namespace tq {
namespace {

using test::Pixel;
using test::Rgb;

class HistogramTest : public ::testing::Test {
protected:
    void SetUp() override {
        State->SweepBins = 400;
        State->SweepComplete = 1;
    }
    // Bin 0 and 1 at `level`, the rest far below.
    void Sweeps(int n, double level) {
        for (uint32_t i = 0; i < MAX_POINTS; ++i) State->TraceRecord[1].Level[i] = -150.0;
        State->TraceRecord[1].Level[0] = level;
        State->TraceRecord[1].Level[1] = level;
        for (int k = 0; k < n; ++k) {
            QPainter painter(&Frame);
            Histogram.DrawCountLine(painter, *State);
        }
    }

    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    CHistogram Histogram;
    QImage Frame = test::BlackFrame();
};

TEST_F(HistogramTest, CountsTheLastHundredSweepsAboveTheLevel) {
    Sweeps(50, -89.0);
    EXPECT_EQ(Histogram.SeenCount(0), 50u);
    EXPECT_EQ(Histogram.SeenCount(2), 0u);
    // The line's first point: count 50 is row 132, at column 30.
    EXPECT_EQ(Pixel(Frame, 30, 132), Rgb(255, 255, 255));
    Sweeps(1, -90.0);  // exactly at the level does not count
    EXPECT_EQ(Histogram.SeenCount(0), 50u);
    Sweeps(49, -80.0);
    EXPECT_EQ(Histogram.SeenCount(0), 99u);
    EXPECT_TRUE(Histogram.HistRingFull());
    EXPECT_EQ(Histogram.HistRingIndex(), 0);
    // The 101st sweep: the first one (above) leaves, this one (above) enters.
    Sweeps(1, -80.0);
    EXPECT_EQ(Histogram.SeenCount(0), 99u);
    // Sweeps 2 to 50 were above too; sweep 51 was not, and leaves without a trace.
    Sweeps(49, -150.0);
    EXPECT_EQ(Histogram.SeenCount(0), 50u);
    Sweeps(1, -80.0);
    EXPECT_EQ(Histogram.SeenCount(0), 51u);
    Sweeps(100, -80.0);
    EXPECT_EQ(Histogram.SeenCount(0), 100u);
    EXPECT_EQ(Pixel(Frame, 30, 72), Rgb(255, 255, 255));
}

TEST_F(HistogramTest, TheLevelJudgesOnlyLaterSweepsAndClearStartsAfresh) {
    Sweeps(10, -60.0);
    Histogram.StepCountLevel(+1);
    EXPECT_EQ(Histogram.GetCountLevel(), -89);
    EXPECT_EQ(Histogram.SeenCount(0), 10u);
    Sweeps(1, -89.0);
    EXPECT_EQ(Histogram.SeenCount(0), 10u);
    Histogram.ClearCounts();
    EXPECT_EQ(Histogram.SeenCount(0), 0u);
    EXPECT_EQ(Histogram.HistRingIndex(), 0);
    Sweeps(1, -60.0);
    EXPECT_EQ(Histogram.SeenCount(0), 1u);

    const struct {
        int16_t From;
        int Step;
        int16_t To;
    } steps[] = {{-21, +1, -20}, {-20, +1, -20}, {-99, -1, -100}, {-100, -1, -100}, {-50, -1, -51}};
    for (const auto& s : steps) {
        CHistogram histogram;
        histogram.StepCountLevel(s.From - histogram.GetCountLevel());
        ASSERT_EQ(histogram.GetCountLevel(), s.From);
        histogram.StepCountLevel(s.Step);
        EXPECT_EQ(histogram.GetCountLevel(), s.To) << s.From << " " << s.Step;
    }
}

TEST_F(HistogramTest, AnEmptySweepStillAdvancesTheRingAndLongSweepsFit) {
    State->SweepBins = 0;
    Sweeps(1, -60.0);
    EXPECT_EQ(Histogram.HistRingIndex(), 1);
    EXPECT_EQ(test::ColoursIn(Frame, {27, 71, 232, 196}), (std::set<QRgb>{Rgb(0, 0, 0)}));

    State->SweepBins = MAX_POINTS;
    State->TraceRecord[1].Level[MAX_POINTS - 1] = -10.0;
    for (int k = 0; k < 101; ++k) {
        QPainter painter(&Frame);
        Histogram.DrawCountLine(painter, *State);
    }
    EXPECT_EQ(Histogram.Bins(), static_cast<uint32_t>(MAX_POINTS));
    EXPECT_EQ(Histogram.SeenCount(MAX_POINTS - 1), 100u);
    // The counts of the short sweeps before survive the storage growing.
    CHistogram growing;
    State->SweepBins = 8;
    for (int k = 0; k < 3; ++k) {
        QPainter painter(&Frame);
        State->TraceRecord[1].Level[7] = -30.0;
        growing.DrawCountLine(painter, *State);
    }
    State->SweepBins = 20000;
    for (int k = 0; k < 97; ++k) {
        QPainter painter(&Frame);
        growing.DrawCountLine(painter, *State);
    }
    State->TraceRecord[1].Level[7] = -150.0;
    {
        QPainter painter(&Frame);
        growing.DrawCountLine(painter, *State);  // the 101st: the first -30 leaves
    }
    EXPECT_EQ(growing.SeenCount(7), 99u);
    EXPECT_EQ(growing.SeenCount(MAX_POINTS - 1), 0u);
}

TEST(HistogramView, BackgroundAndLineOnlyAfterACompletedSweep) {
    test::CPainterRig rig;
    CHistogram histogram;
    rig.Painter.SetMeasurementView(DISPLAY_HISTOGRAM, &histogram);
    rig.State->DisplayMode = DISPLAY_HISTOGRAM;
    QImage frame = rig.Painter.DrawMainView();
    EXPECT_EQ(Pixel(frame, 100, 120), Rgb(0, 0, 0));  // no sweep yet: the erased frame
    EXPECT_GT(test::CountColour(frame, {0, 70, 26, 197}, Rgb(255, 255, 255)), 30);  // labels

    rig.State->SweepBins = 400;
    rig.State->SweepComplete = 1;
    for (uint32_t i = 0; i < 400; ++i) rig.State->TraceRecord[1].Level[i] = -50.0;
    frame = rig.Painter.DrawMainView();
    EXPECT_EQ(Pixel(frame, 100, 120), Rgb(0, 0, 128));
    EXPECT_EQ(Pixel(frame, 100, 85), Rgb(0, 128, 192));     // the 90 % line
    EXPECT_EQ(Pixel(frame, 100, 191), Rgb(255, 255, 255));  // count 1
    EXPECT_EQ(histogram.SeenCount(399), 1u);
    rig.State->SweepComplete = 0;
    frame = rig.Painter.DrawMainView();
    EXPECT_EQ(histogram.SeenCount(399), 1u);
    EXPECT_EQ(Pixel(frame, 100, 191), Rgb(255, 255, 255));
}

}  // namespace
}  // namespace tq
