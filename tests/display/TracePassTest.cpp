/*
 * Checks how traces 1 to 3 are painted into a frame of 240 by 268 view pixels, and what the same
 * pass records on the way: the peak bin and the marker and delta points. A test changes State,
 * calls Draw, then reads pixels from the frame, marker and delta results from Plot, and the peak
 * from State->PlotMarkers. The two comparison tests paint the same state a second time with a
 * simple line-per-bin reference and demand equal pixels. Plot and State outlive a call to Draw, so
 * results of one pass are still there when the next begins.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <random>

#include "DisplayFixture.h"
#include "display/PlotMapping.h"
#include "display/PlotPens.h"
#include "display/TracePass.h"

namespace tq {
namespace {

using test::Pixel;
using test::Rgb;

class TracePass : public ::testing::Test {
protected:
    // Each test starts with the three traces blank and 400 bins, two for each of the 200 columns.
    // At a reference of -40 the plot ends at -120, so the resting level of -150 lies on the bottom
    // row.
    void SetUp() override {
        for (int k = 1; k <= 3; ++k) {
            State->TraceRecord[k].Mode = TRACE_BLANK;
            for (double& level : State->TraceRecord[k].Level) level = -150.0;
        }
        test::SetSweepHeader(*State, 48000, 400, 1, -40);
        // Set apart from the header because the two are read separately: the reference drawing
        // below takes its bin count from here and the reference level through RefLvl().
        State->SweepBins = 400;
    }

    // The frame is new and black on each call, so no pixel of an earlier pass can satisfy a check.
    QImage Draw() {
        QImage frame = test::BlackFrame();
        QPainter painter(&frame);
        Plot.DrawTraces(painter, *State);
        return frame;
    }

    // Fills the whole level array, so single bins have to be set after this call, not before.
    void Trace(int k, int16_t mode, double level) {
        State->TraceRecord[k].Mode = mode;
        for (double& v : State->TraceRecord[k].Level) v = level;
    }

    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    // Must stay below State: members are initialised in the order of declaration, and this
    // initialiser already dereferences State.
    CSpectrumPlot Plot{State->PlotMarkers};
};

// The trace as the plain polyline through every bin: one line per bin, in the
// pen selected at that bin. A line to where the pen already is paints nothing,
// as a line leaves out its end point.
void DrawPlainTraces(QPainter& painter, const CAnalyzerState& state, const CSpectrumPlot& plot) {
    const uint32_t n = state.SweepBins;
    for (int k = 1; k <= 3; ++k) {
        const CTraceRecord& trace = state.TraceRecord[k];
        if (trace.Mode == 0) continue;
        painter.setPen(plot.Pen(TracePen(k)));
        QPoint previous;
        for (uint32_t j = 0; j < n; ++j) {
            // Modes above 2 switch to the bright pen at the first fresh bin. The line is drawn
            // after the switch, so the one leading into that bin is already bright.
            if (j == state.SegmentStartBin && trace.Mode > 2) {
                painter.setPen(plot.Pen(FreshTracePen(k)));
            }
            // This test has to follow the one above. For an empty segment both match at the same
            // bin, and the normal pen must win. A segment that reaches the end of the sweep never
            // gets here; the next trace sets its own pen anyway.
            if (j == state.SegmentStartBin + state.SegmentBins) {
                painter.setPen(plot.Pen(TracePen(k)));
            }
            // The level is cut to a whole number before it is mapped. With 400 bins and a
            // reference of -40, bin 200 at -60.9 becomes -60 and lands on column 129, row 103.
            const QPoint point(BinToColumn(j, n),
                               LevelToRow(TruncateLevel(trace.Level[j]), state.RefLvl()));
            if (j > 0 && point != previous) painter.drawLine(previous, point);
            previous = point;
        }
    }
}

// With 30000 bins a column stands for 150 of them, and joining them must not change a pixel. The
// segments are placed at awkward spots: bin 10007 lies inside a column, 151 bins from 0 end one
// bin into the second column, and bin 14999 is the last of its column.
TEST_F(TracePass, ColumnReductionPaintsThePlainPolylinesPixels) {
    struct Sweep {
        const char* Name;
        uint32_t Bins;
        uint32_t FreshStart;
        uint16_t FreshBins;
        int Shape;  // 0 noise, 1 plateaus with repeats, 2 spikes, 3 rail to rail
    } sweeps[] = {
        {"noise 30000, fresh mid-column", 30000, 10007, 4001, 0},
        {"plateaus 2000, fresh to the end", 2000, 1333, 667, 1},
        {"spikes 400", 400, 1, 3, 2},
        {"rails 30000, fresh from 0", 30000, 0, 151, 3},
        {"noise 150, fewer bins than columns", 150, 40, 7, 0},
        {"plateaus 201", 201, 100, 0, 1},
        {"noise 1999, fresh start beyond the sweep", 1999, 2500, 10, 0},
        {"spikes 30000, one fresh bin", 30000, 14999, 1, 2},
    };
    // A fixed seed gives the same levels on each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (const Sweep& sweep : sweeps) {
        SCOPED_TRACE(sweep.Name);
        State->SweepBins = sweep.Bins;
        State->SegmentStartBin = sweep.FreshStart;
        State->SegmentBins = sweep.FreshBins;
        // The frozen trace sits between two that take the bright pen, so each sweep also covers
        // switching pens from trace to trace.
        const int16_t modes[] = {TRACE_LIVE, TRACE_FREEZE, TRACE_PEAK_HOLD};
        for (int k = 1; k <= 3; ++k) {
            State->TraceRecord[k].Mode = modes[k - 1];
            double* level = State->TraceRecord[k].Level;
            std::uniform_real_distribution<double> noise(-125.0, -35.0);
            std::uniform_int_distribution<int> chance(0, 99);
            double held = -80.0;
            for (uint32_t j = 0; j < sweep.Bins; ++j) {
                switch (sweep.Shape) {
                    case 0:
                        level[j] = noise(random);
                        break;
                    case 1:
                        // About one bin in seven picks a new level between -40 and -119.2; the
                        // others repeat the last one, giving runs of equal points.
                        if (chance(random) < 15) held = -40.0 - chance(random) * 0.8;
                        level[j] = held;
                        break;
                    case 2:
                        // The spikes at -38.5 lie above the reference and stick to the top row,
                        // over a floor that steps through three nearby levels.
                        level[j] = chance(random) < 3 ? -38.5 : -110.2 + (j % 3);
                        break;
                    default:
                        // Both levels are off the scale, so the line jumps between rows 73 and
                        // 193, the full height of the plot.
                        level[j] = chance(random) < 50 ? 10.0 : -400.0;
                        break;
                }
            }
        }
        QImage plain = test::BlackFrame();
        {
            QPainter painter(&plain);
            // The pens come from the same Plot as in the other drawing, so a difference points to
            // the lines or to where the pen changes, not to the colour table.
            DrawPlainTraces(painter, *State, Plot);
        }
        const QImage reduced = Draw();
        // Three pixels are reported one by one; the count goes on so that the final check gives
        // the full extent.
        int differing = 0;
        for (int y = 0; y < 268; ++y) {
            for (int x = 0; x < 240; ++x) {
                if (Pixel(plain, x, y) != Pixel(reduced, x, y) && ++differing <= 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// At a device pixel ratio the fast path draws what the painter draws for the
// same polylines in view coordinates on a frame of that ratio: lines one
// device pixel wide between the device pixels where the points start.
TEST_F(TracePass, ColumnReductionPaintsThePlainPolylinesPixelsAtEachScale) {
    struct Case {
        qreal Scale;
        uint32_t Bins;
    } cases[] = {{2.0, 30000}, {2.0, 150}, {3.0, 2000}, {3.0, 201}};
    std::mt19937 random(3);
    std::uniform_real_distribution<double> noise(-125.0, -35.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.Scale << ", " << c.Bins << " bins");
        State->SweepBins = c.Bins;
        State->SegmentStartBin = c.Bins / 3;
        State->SegmentBins = static_cast<uint16_t>(c.Bins / 4);
        const int16_t modes[] = {TRACE_LIVE, TRACE_FREEZE, TRACE_PEAK_HOLD};
        for (int k = 1; k <= 3; ++k) {
            State->TraceRecord[k].Mode = modes[k - 1];
            for (uint32_t j = 0; j < c.Bins; ++j) State->TraceRecord[k].Level[j] = noise(random);
        }
        // The ratio makes the painter work in view coordinates while the image has more pixels: at
        // scale 2 it is 480 by 536, yet both drawings still use 240 by 268. The comparison below
        // therefore walks over device pixels.
        auto frame = [&] {
            QImage image(qRound(240 * c.Scale), qRound(268 * c.Scale), QImage::Format_RGB32);
            image.setDevicePixelRatio(c.Scale);
            image.fill(Qt::black);
            return image;
        };
        QImage plain = frame();
        {
            QPainter painter(&plain);
            DrawPlainTraces(painter, *State, Plot);
        }
        QImage reduced = frame();
        {
            QPainter painter(&reduced);
            Plot.DrawTraces(painter, *State);
        }
        int differing = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                if (Pixel(plain, x, y) != Pixel(reduced, x, y) && ++differing <= 3) {
                    ADD_FAILURE() << "device pixel " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(TracePass, FreshBinsOfLiveAndPeakHoldTracesTakeTheBrightPen) {
    struct Case {
        int16_t Mode;
        uint32_t FreshStart;
        uint16_t FreshBins;
        QRgb AtBin100;
        QRgb AtBin396;
    } cases[] = {
        {TRACE_LIVE, 80, 40, Rgb(0, 255, 128), Rgb(0, 192, 128)},
        {TRACE_PEAK_HOLD, 80, 40, Rgb(0, 255, 128), Rgb(0, 192, 128)},
        {TRACE_FREEZE, 80, 40, Rgb(0, 192, 128), Rgb(0, 192, 128)},
        {TRACE_LIVE, 200, 200, Rgb(0, 192, 128), Rgb(0, 255, 128)},  // fresh to the end
        {TRACE_LIVE, 100, 0, Rgb(0, 192, 128), Rgb(0, 192, 128)},    // an empty segment
    };
    // Bin 100 is column 79 and bin 396 is column 227, the last one painted. Column 79 is left by
    // the line into bin 102, which is fresh for a segment of 80 to 119; column 227 by the line
    // into bin 398, fresh only when the segment runs to the end.
    for (const Case& c : cases) {
        Trace(1, c.Mode, -60.0);  // row 103
        State->SegmentStartBin = c.FreshStart;
        State->SegmentBins = c.FreshBins;
        const QImage frame = Draw();
        EXPECT_EQ(Pixel(frame, BinToColumn(100, 400), 103), c.AtBin100) << c.Mode;
        // A flat trace paints a column with the line that leaves it, drawn in
        // the pen of the next column's first bin.
        EXPECT_EQ(Pixel(frame, BinToColumn(396, 400), 103), c.AtBin396) << c.Mode;
    }
}

TEST_F(TracePass, TracesTakeTheirPensAndTraceThreeLiesOnTop) {
    // -50 falls on row 88 and -70 on row 118. Traces 2 and 3 share a row, so the colour found
    // there is that of the trace drawn last.
    Trace(1, TRACE_FREEZE, -50.0);
    Trace(2, TRACE_FREEZE, -70.0);
    Trace(3, TRACE_FREEZE, -70.0);
    State->SweepBins = 200;  // one bin per column
    const QImage frame = Draw();
    EXPECT_EQ(Pixel(frame, 100, 88), Rgb(0, 192, 128));
    EXPECT_EQ(Pixel(frame, 100, 118), Rgb(128, 128, 0));
    // The line runs from the first column up to, not including, the last.
    EXPECT_EQ(Pixel(frame, 29, 88), Rgb(0, 192, 128));
    EXPECT_EQ(Pixel(frame, 227, 88), Rgb(0, 192, 128));
    EXPECT_EQ(Pixel(frame, 228, 88), Rgb(0, 0, 0));
}

TEST_F(TracePass, NothingIsDrawnOrCapturedBeforeTheFirstSweep) {
    Trace(1, TRACE_LIVE, -50.0);
    State->SweepBins = 0;
    // Leftovers of an earlier pass are planted here. A pass without bins has to reset them, not
    // just return early.
    Plot.MarkerFound = true;
    State->PlotMarkers.PeakBin = 77;
    const QImage frame = Draw();
    EXPECT_EQ(test::ColoursIn(frame, {0, 0, 240, 268}), std::set<QRgb>{Rgb(0, 0, 0)});
    EXPECT_FALSE(Plot.MarkerFound);
    EXPECT_FALSE(Plot.DeltaFound);
    EXPECT_EQ(State->PlotMarkers.PeakBin, 0);
}

// Levels are compared as whole numbers, trace by trace and from the lowest bin up, and only a
// higher one replaces the peak. -44.9, -44.2 and -44.0 all count as -44, so bin 120 of trace 1
// keeps it.
TEST_F(TracePass, PeakIsTheFirstBinToReachTheHighestLevel) {
    Trace(1, TRACE_LIVE, -90.0);
    Trace(2, TRACE_LIVE, -90.0);
    State->TraceRecord[1].Level[120] = -44.9;  // truncates to -44
    State->TraceRecord[1].Level[300] = -44.2;  // the same whole level, later
    State->TraceRecord[2].Level[50] = -44.0;   // a later trace, earlier bin
    Draw();
    EXPECT_EQ(State->PlotMarkers.PeakBin, 120);

    State->TraceRecord[2].Level[50] = -43.0;
    Draw();
    EXPECT_EQ(State->PlotMarkers.PeakBin, 50);

    Trace(1, TRACE_BLANK, -20.0);  // a blank trace takes no part
    // Trace 2 is flat again, and the first of its equal bins is the peak.
    State->TraceRecord[2].Level[50] = -90.0;
    Draw();
    EXPECT_EQ(State->PlotMarkers.PeakBin, 0);
}

// Trace 1 lies at -60 in the same bins, so a reading from the wrong trace would show. The level is
// kept as the whole number: -45.6 is captured as -45.
TEST_F(TracePass, MarkersAreCapturedFromTheMarkerTraceOnly) {
    Trace(1, TRACE_LIVE, -60.0);
    Trace(2, TRACE_LIVE, -80.0);
    State->TraceRecord[2].Level[100] = -45.6;
    State->TraceRecord[2].Level[300] = -70.0;
    CPlotMarkers& markers = State->PlotMarkers;
    markers.MarkerTrace = 2;
    markers.MarkerBin = 100;
    markers.DeltaBin = 300;
    Draw();
    EXPECT_TRUE(Plot.MarkerFound);
    EXPECT_EQ(Plot.MarkerX, 79);
    EXPECT_EQ(Plot.MarkerY, LevelToRow(-45, -40));
    EXPECT_EQ(Plot.MarkerLevel, -45.0);
    EXPECT_TRUE(Plot.DeltaFound);
    EXPECT_EQ(Plot.DeltaX, 179);
    EXPECT_EQ(Plot.DeltaLevel, -70.0);

    // The old coordinates are still there after a pass that found nothing, so MarkerX and its
    // companions mean something only while the matching Found flag is set.
    markers.MarkerTrace = 3;  // blank: neither is captured, the points stay
    Draw();
    EXPECT_FALSE(Plot.MarkerFound);
    EXPECT_FALSE(Plot.DeltaFound);
    EXPECT_EQ(Plot.MarkerX, 79);

    markers.MarkerTrace = 1;
    // The bins end at 399, so the delta is not found while the marker still is: each has its own
    // flag.
    markers.DeltaBin = 400;  // beyond the sweep
    Draw();
    EXPECT_TRUE(Plot.MarkerFound);
    EXPECT_FALSE(Plot.DeltaFound);
}

// The pass carries out the request and clears it. 0x10000 + 200 is 65736, whose low 16 bits are
// 200. Reading -41 instead of the -60 at bin 5 proves that the marker moved before the bins were
// scanned.
TEST_F(TracePass, RecentreRequestMovesTheMarkerBeforeTheScan) {
    Trace(1, TRACE_LIVE, -60.0);
    State->TraceRecord[1].Level[200] = -41.0;
    State->PlotMarkers.MarkerBin = 5;
    State->MarkerRecentre = 1;
    State->MarkerRecentreBin = 0x10000 + 200;  // only the low 16 bits count
    Draw();
    EXPECT_EQ(State->MarkerRecentre, 0);
    EXPECT_EQ(State->PlotMarkers.MarkerBin, 200);
    EXPECT_TRUE(Plot.MarkerFound);
    EXPECT_EQ(Plot.MarkerLevel, -41.0);
}

}  // namespace
}  // namespace tq
