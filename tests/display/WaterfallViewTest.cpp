// The spectrogram: the heat scale's integer arithmetic, the colour bar, and
// the history as completed sweeps push rows into it.
#include "display/WaterfallView.h"

#include <QPainter>

#include "DisplayFixture.h"
#include "display/MainViewPainter.h"
#include "display/TracePass.h"

namespace tq {
namespace {

using test::Pixel;
using test::Rgb;

TEST(LevelToColour, FollowsTheFiveBandsOfTheScale) {
    struct Case {
        int16_t Min, Max, Level;
        QRgb Colour;
    } cases[] = {
        // The initial scale: quarter 17, thresholds -73, -56, -39.
        {-90, -20, -95, Rgb(0, 0, 0)},
        {-90, -20, -90, Rgb(255, 0, 0)},
        {-90, -20, -74, Rgb(255, 240, 0)},
        {-90, -20, -73, Rgb(255, 255, 0)},
        {-90, -20, -57, Rgb(15, 255, 0)},
        {-90, -20, -56, Rgb(0, 255, 0)},
        {-90, -20, -40, Rgb(0, 255, 240)},
        {-90, -20, -39, Rgb(0, 255, 255)},
        {-90, -20, -23, Rgb(240, 255, 255)},
        {-90, -20, -22, Rgb(255, 255, 255)},
        {-90, -20, -5, Rgb(255, 255, 255)},
        // Levels beyond 0 and -120 are taken as those.
        {-90, -20, 5, Rgb(255, 255, 255)},
        {-90, -20, -130, Rgb(0, 0, 0)},
        {-130, -20, -130, Rgb(255, 94, 0)},  // -120 is (10 x 255) / 27 into the first band
        // The narrowest banded scale: a quarter of 1 dB.
        {-60, -56, -60, Rgb(255, 0, 0)},
        {-60, -56, -59, Rgb(255, 255, 0)},
        {-60, -56, -58, Rgb(0, 255, 0)},
        {-60, -56, -57, Rgb(0, 255, 255)},
        {-60, -56, -56, Rgb(255, 255, 255)},
        // Too narrow and inverted scales have no bands: black below Min, white above.
        {-60, -57, -61, Rgb(0, 0, 0)},
        {-60, -57, -60, Rgb(255, 255, 255)},
        {-60, -60, -60, Rgb(255, 255, 255)},
        {-40, -80, -41, Rgb(0, 0, 0)},
        {-40, -80, -40, Rgb(255, 255, 255)},
        {-40, -80, -10, Rgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Min << ".." << c.Max << " at " << c.Level);
        CSpectrogram spectrogram;
        spectrogram.SetScale(c.Min, c.Max);
        EXPECT_EQ(spectrogram.LevelToColour(c.Level) | 0xff000000u, c.Colour);
    }
}

TEST(LevelToColour, ScaleFieldsFollowTheLimits) {
    CSpectrogram spectrogram;
    EXPECT_EQ(spectrogram.ScaleWidth, 70);
    EXPECT_EQ(spectrogram.ScaleQuarter, 17);
    EXPECT_EQ(spectrogram.Threshold1, -73);
    EXPECT_EQ(spectrogram.Threshold2, -56);
    EXPECT_EQ(spectrogram.Threshold3, -39);
    spectrogram.SetScale(-50, -57);
    EXPECT_EQ(spectrogram.ScaleQuarter, -1);  // toward zero
    EXPECT_EQ(spectrogram.GetScale().Min, -50);
    EXPECT_EQ(spectrogram.GetScale().Max, -57);
}

TEST(SpectrogramColourScale, BarRowsRunFromMinToMax) {
    CSpectrogram spectrogram;
    QImage panel = test::BlackFrame();
    {
        QPainter painter(&panel);
        spectrogram.DrawColourScale(painter);
    }
    EXPECT_EQ(Pixel(panel, 80, 65), Rgb(255, 0, 0));
    EXPECT_EQ(Pixel(panel, 109, 65), Rgb(255, 0, 0));
    EXPECT_EQ(Pixel(panel, 95, 64), Rgb(255, 30, 0));
    EXPECT_EQ(Pixel(panel, 95, 21), Rgb(255, 255, 255));
    EXPECT_EQ(Pixel(panel, 79, 40), Rgb(128, 128, 128));
    EXPECT_EQ(Pixel(panel, 110, 40), Rgb(128, 128, 128));
    EXPECT_EQ(Pixel(panel, 95, 20), Rgb(128, 128, 128));
    EXPECT_EQ(Pixel(panel, 95, 66), Rgb(128, 128, 128));
    // Both figures beside the bar, the maximum in white, the minimum in red.
    EXPECT_GT(test::CountColour(panel, {50, 16, 79, 34}, Rgb(255, 255, 255)), 5);
    EXPECT_GT(test::CountColour(panel, {50, 54, 79, 70}, Rgb(255, 0, 0)), 5);
}

class SpectrogramHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        State->SweepBins = 199;
        State->SweepComplete = 1;
    }
    void Sweep(double level) {
        for (uint32_t i = 0; i < MAX_POINTS; ++i) State->TraceRecord[0].Level[i] = level;
    }
    void Pass() {
        QPainter painter(&Frame);
        Spectrogram.DrawHistory(painter, *State);
    }
    // The history's row shown at frame row 73 + r, column 31 + i.
    QRgb Shown(int r, int i = 0) const { return Pixel(Frame, 31 + i, 73 + r); }

    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    CSpectrogram Spectrogram;
    QImage Frame = test::BlackFrame();
};

TEST_F(SpectrogramHistoryTest, NewRowsEnterAtTheBottomAndMoveUp) {
    Sweep(-90.0);
    Pass();
    EXPECT_EQ(Shown(120), Rgb(255, 0, 0));
    EXPECT_EQ(Shown(119), Rgb(0, 0, 0));
    Sweep(-56.0);
    Pass();
    EXPECT_EQ(Shown(120, 198), Rgb(0, 255, 0));
    EXPECT_EQ(Shown(119, 198), Rgb(255, 0, 0));
    EXPECT_EQ(Pixel(Frame, 30, 193), Rgb(0, 0, 0));   // the column left of the history
    EXPECT_EQ(Pixel(Frame, 230, 193), Rgb(0, 0, 0));  // and the one right of it

    // No completed sweep: nothing moves, not even the ring.
    State->SweepComplete = 0;
    Frame.fill(Qt::black);
    Pass();
    EXPECT_EQ(Shown(120), Rgb(0, 0, 0));
    EXPECT_EQ(State->RingIndex, 2);

    // RESET: black history, the next row at the bottom.
    State->SweepComplete = 1;
    Spectrogram.RequestReset();
    Sweep(-73.0);
    Pass();
    EXPECT_FALSE(Spectrogram.ResetPending);
    EXPECT_EQ(Shown(120), Rgb(255, 255, 0));
    EXPECT_EQ(Shown(119), Rgb(0, 0, 0));
    EXPECT_EQ(Shown(118), Rgb(0, 0, 0));
}

TEST_F(SpectrogramHistoryTest, TheTenthSweepOnShowsTheMaximumOfTheLastTen) {
    // A loud first sweep, then quiet ones: rows show the live level until
    // the ring is full, then the loud sweep for as long as it is in the ring.
    const struct {
        double Level;
        QRgb Row;
    } sweeps[] = {
        {-40.0, Rgb(0, 255, 240)}, {-90.0, Rgb(255, 0, 0)}, {-90.0, Rgb(255, 0, 0)},
        {-90.0, Rgb(255, 0, 0)},   {-90.0, Rgb(255, 0, 0)}, {-90.0, Rgb(255, 0, 0)},
        {-90.0, Rgb(255, 0, 0)},   {-90.0, Rgb(255, 0, 0)}, {-90.0, Rgb(255, 0, 0)},
        {-90.0, Rgb(0, 255, 240)},  // tenth: the ring is full, -40 is in it
        {-90.0, Rgb(255, 0, 0)},    // eleventh: the -40 sweep's slot is written again
        {-73.0, Rgb(255, 255, 0)},
    };
    int n = 0;
    for (const auto& sweep : sweeps) {
        SCOPED_TRACE(++n);
        Sweep(sweep.Level);
        Pass();
        EXPECT_EQ(Shown(120, 100), sweep.Row);
    }
    EXPECT_EQ(State->RingFull, 1);
}

TEST_F(SpectrogramHistoryTest, AfterANewBinCountRowsShowTheSweepsTheRingHolds) {
    // A full ring of 199-bin sweeps, then a plan of 400 bins: half the bins
    // sampled now were never in the ring; they add nothing to the maximum.
    for (int n = 0; n < 12; ++n) {
        Sweep(-90.0);
        Pass();
    }
    State->SweepBins = 400;
    for (int n = 0; n < 9; ++n) {
        SCOPED_TRACE(n);
        Sweep(-90.0);
        Pass();
        EXPECT_EQ(test::ColoursIn(Frame, {31, 193, 230, 194}), (std::set<QRgb>{Rgb(255, 0, 0)}));
    }
}

TEST_F(SpectrogramHistoryTest, TwoPassesOfOneSweepAddTwoRows) {
    Sweep(-60.0);
    Pass();
    Pass();
    EXPECT_EQ(Shown(120), Shown(119));
    EXPECT_NE(Shown(119), Rgb(0, 0, 0));
    EXPECT_EQ(Shown(118), Rgb(0, 0, 0));
    EXPECT_EQ(State->RingIndex, 2);
}

TEST_F(SpectrogramHistoryTest, ShortAndEmptySweepsSampleTheBinsThereAre) {
    // 50 bins: column i shows bin (50 x i) / 199.
    State->SweepBins = 50;
    for (uint32_t e = 0; e < 50; ++e) State->TraceRecord[0].Level[e] = e % 2 == 0 ? -90.0 : -20.0;
    for (uint32_t e = 50; e < MAX_POINTS; ++e) State->TraceRecord[0].Level[e] = -56.0;
    Pass();
    for (int i : {0, 3, 4, 5, 8, 100, 198}) {
        SCOPED_TRACE(i);
        const uint32_t e = 50u * static_cast<uint32_t>(i) / 199u;
        EXPECT_EQ(Shown(120, i), e % 2 == 0 ? Rgb(255, 0, 0) : Rgb(255, 255, 255));
    }
    // No bins: every column is bin 0.
    State->SweepBins = 0;
    State->TraceRecord[0].Level[0] = -39.0;
    Pass();
    EXPECT_EQ(test::ColoursIn(Frame, {31, 193, 230, 194}), (std::set<QRgb>{Rgb(0, 255, 255)}));
    // The largest sweep samples up to its last bin.
    State->SweepBins = MAX_POINTS;
    State->TraceRecord[0].Level[MAX_POINTS * 198 / 199] = -90.0;
    Pass();
    EXPECT_EQ(Shown(120, 198), Rgb(255, 0, 0));
}

TEST(SpectrogramView, DrawsItsBackgroundOnlyWhenAsked) {
    test::CPainterRig rig;
    CSpectrogram spectrogram;
    rig.Painter.SetMeasurementView(DISPLAY_SPECTROGRAM, &spectrogram);
    rig.State->DisplayMode = DISPLAY_SPECTROGRAM;
    QImage frame = rig.Painter.DrawMainView();  // the first pass asks for everything
    EXPECT_EQ(Pixel(frame, 27, 71), Rgb(255, 255, 255));
    EXPECT_EQ(Pixel(frame, 100, 120), Rgb(0, 0, 0));
    EXPECT_GT(test::CountColour(frame, {0, 70, 26, 85}, Rgb(255, 255, 255)), 5);    // "-120"
    EXPECT_GT(test::CountColour(frame, {0, 184, 26, 197}, Rgb(255, 255, 255)), 3);  // "0"

    rig.State->SweepBins = 400;
    rig.State->SweepComplete = 1;
    for (uint32_t i = 0; i < 400; ++i) rig.State->TraceRecord[0].Level[i] = -90.0;
    frame = rig.Painter.DrawMainView();
    EXPECT_EQ(Pixel(frame, 100, 193), Rgb(255, 0, 0));
    EXPECT_EQ(Pixel(frame, 100, 192), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace tq
