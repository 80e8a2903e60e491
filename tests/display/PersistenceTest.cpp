// The persistence view: each bin's queue of its last N levels, the peak
// recomputed only when a value that could be it leaves, and the line drawn
// through the peaks with the latest segment in white.
#include "display/PersistenceView.h"

#include <QPainter>
#include <vector>

#include "DisplayFixture.h"
#include "display/PlotMapping.h"

namespace tq {
namespace {

using test::Pixel;
using test::Rgb;

std::vector<int16_t> Ints(std::initializer_list<int> values) {
    return std::vector<int16_t>(values.begin(), values.end());
}

TEST(PersistenceQueue, KeepsThePeakOfTheLastN) {
    struct Step {
        double Level;
        int Depth;
        int16_t Peak;
        std::vector<int16_t> Queue;
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
    } cases[] = {
        {"depth 1 shows the latest level",
         {{-50, 1, -50, Ints({-50})}, {-70, 1, -70, Ints({-70})}, {-60, 1, -60, Ints({-60})}}},
        {"the peak leaves and the rest are searched",
         {{-40, 3, -40, Ints({-40})},
          {-60, 3, -40, Ints({-40, -60})},
          {-55, 3, -40, Ints({-40, -60, -55})},
          {-70, 3, -55, Ints({-60, -55, -70})}}},
        {"a value equal to the peak leaving forces the search",
         {{-50, 2, -50, Ints({-50})},
          {-50, 2, -50, Ints({-50, -50})},
          {-80, 2, -50, Ints({-50, -80})},
          {-90, 2, -80, Ints({-80, -90})}}},
        {"levels below -120 show -120",
         {{-130, 5, -120, Ints({-130})}, {-125.5, 5, -120, Ints({-130, -125})}}},
        {"a shallower depth trims at the next update",
         {{-30, 4, -30, Ints({-30})},
          {-60, 4, -30, Ints({-30, -60})},
          {-61, 4, -30, Ints({-30, -60, -61})},
          {-62, 2, -61, Ints({-61, -62})},
          {-63, 3, -61, Ints({-61, -62, -63})}}},
        {"fractions are truncated toward zero",
         {{-50.9, 3, -50, Ints({-50})}, {-49.2, 3, -49, Ints({-50, -49})}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CPersistence persistence(4);
        int n = 0;
        for (const Step& step : c.Steps) {
            SCOPED_TRACE(++n);
            EXPECT_EQ(persistence.UpdateBin(2, step.Level, step.Depth), step.Peak);
            EXPECT_EQ(persistence.BinHistory(2), step.Queue);
        }
        EXPECT_EQ(persistence.PeakLevel(1), -120);
        EXPECT_TRUE(persistence.BinHistory(1).empty());
    }
}

TEST(PersistenceQueue, LoweringTheDepthFromTwentyToFiveDropsSixteen) {
    CPersistence persistence(1);
    // The peak -20 is among the 16 oldest that leave.
    for (int k = 0; k < 20; ++k) persistence.UpdateBin(0, k == 3 ? -20.0 : -60.0 - k, 20);
    EXPECT_EQ(persistence.PeakLevel(0), -20);
    EXPECT_EQ(persistence.UpdateBin(0, -100.0, 5), -76);
    EXPECT_EQ(persistence.BinHistory(0), Ints({-76, -77, -78, -79, -100}));
    // The full depth of 100 holds 100 values, the 101st pushes the first out.
    for (int k = 0; k < 100; ++k) persistence.UpdateBin(0, k == 0 ? -10.0 : -90.0, 100);
    EXPECT_EQ(persistence.BinHistory(0).size(), 100u);
    EXPECT_EQ(persistence.PeakLevel(0), -10);
    EXPECT_EQ(persistence.UpdateBin(0, -95.0, 100), -90);
    // A depth outside 1 to 100 (a damaged setting) is held to it.
    EXPECT_EQ(persistence.UpdateBin(0, -70.0, 0), -70);
    EXPECT_EQ(persistence.BinHistory(0).size(), 1u);
}

class PersistenceViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::SetSweepHeader(*State, 48000, 400, 1, -40);
        State->SweepBins = 400;
        State->PersistSweeps = 20;
    }
    void Segment(uint32_t first, uint16_t bins, double level) {
        State->SegmentStartBin = first;
        State->SegmentBins = bins;
        for (uint32_t i = first; i < first + bins; ++i) State->TraceRecord[0].Level[i] = level;
        Frame.fill(Qt::black);
        QPainter painter(&Frame);
        Persistence.DrawPeakLine(painter, *State);
    }
    // The line's pixel at a bin, on the row of a level.
    QRgb At(uint32_t bin, int16_t level) const {
        return Pixel(Frame, BinToColumn(bin, State->SweepBins), LevelToRow(level, -40));
    }

    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    CPersistence Persistence;
    QImage Frame = test::BlackFrame();
};

TEST_F(PersistenceViewTest, OnlyTheLatestSegmentIsUpdatedAndDrawnWhite) {
    Segment(0, 200, -60.0);
    EXPECT_EQ(At(100, -60), Rgb(255, 255, 255));
    EXPECT_EQ(At(300, -120), Rgb(192, 192, 192));  // never updated
    Segment(200, 200, -70.0);
    EXPECT_EQ(At(100, -60), Rgb(192, 192, 192));
    EXPECT_EQ(At(300, -70), Rgb(255, 255, 255));
    EXPECT_EQ(Persistence.BinHistory(100).size(), 1u);
    // A repaint without new data updates the same bins again.
    Segment(200, 200, -70.0);
    EXPECT_EQ(Persistence.BinHistory(300).size(), 2u);
    EXPECT_EQ(Persistence.BinHistory(100).size(), 1u);
}

TEST_F(PersistenceViewTest, StorageFollowsTheSweepUpToItsLastBin) {
    CPersistence small(100);
    EXPECT_EQ(small.Bins(), 100u);
    Segment(0, 400, -66.0);
    Segment(0, 400, -77.0);
    State->SweepBins = MAX_POINTS;
    PutU32(State->SweepHeader + 4, MAX_POINTS);
    Segment(MAX_POINTS - 10, 10, -50.0);
    // The queues of the shorter sweep survive the storage growing.
    EXPECT_EQ(Persistence.BinHistory(399), Ints({-66, -77}));
    EXPECT_EQ(Persistence.PeakLevel(399), -66);
    EXPECT_EQ(Persistence.PeakLevel(400), -120);

    State->SweepBins = MAX_POINTS;
    PutU32(State->SweepHeader + 4, MAX_POINTS);
    Persistence = CPersistence();
    Segment(MAX_POINTS - 1000, 1000, -45.0);
    EXPECT_EQ(Persistence.Bins(), static_cast<uint32_t>(MAX_POINTS));
    EXPECT_EQ(Persistence.PeakLevel(MAX_POINTS - 1), -45);
    EXPECT_EQ(Persistence.PeakLevel(MAX_POINTS - 1001), -120);
    EXPECT_EQ(At(MAX_POINTS - 500, -45), Rgb(255, 255, 255));
    // A plan the board reports beyond the traces is drawn over the bins there are.
    State->SweepBins = MAX_POINTS + 5000;
    Segment(MAX_POINTS - 10, 10, -50.0);
    EXPECT_EQ(Persistence.Bins(), static_cast<uint32_t>(MAX_POINTS));
    // No bins: nothing drawn, nothing updated.
    State->SweepBins = 0;
    Segment(0, 10, -30.0);
    EXPECT_EQ(test::ColoursIn(Frame, {27, 71, 232, 196}), (std::set<QRgb>{Rgb(0, 0, 0)}));
    EXPECT_EQ(Persistence.PeakLevel(0), -120);
}

}  // namespace
}  // namespace tq
