// The main view at a device pixel ratio of 2 and 3: lines stay one device
// pixel wide and text is drawn at its size in device pixels, not doubled.
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "display/MainViewLayout.h"
#include "display/MainViewPainter.h"
#include "display/PlotMapping.h"
#include "display/PlotPens.h"
#include "display/TracePass.h"
#include "resources/DisplayColours.h"
#include "resources/GridBitmap.h"

namespace tq {
namespace {

using test::Pixel;

class Scaled : public ::testing::TestWithParam<int>, protected test::CPainterRig {
protected:
    void SetUp() override {
        test::SetSweepHeader(*State, 48000, 400, 1, -40);
        State->SweepBins = 400;
        for (int k = 1; k <= 3; ++k) State->TraceRecord[k].Mode = TRACE_BLANK;
        State->TraceRecord[1].Mode = TRACE_FREEZE;
        for (double& v : State->TraceRecord[1].Level) v = -60.0;  // row 103
        State->BGPreset = 1;
        State->PanelSwitches.SetViewChannels(1);  // outlines at columns 30, 76, ...
    }
};

// A horizontal line at view row `row` is lit on device row row x N alone; a
// vertical one at view column `column` on device column column x N alone.
TEST_P(Scaled, LinesAreOneDevicePixelWide) {
    const int n = GetParam();
    const QImage& frame = Painter.DrawMainView(n);
    ASSERT_EQ(frame.size(), QSize(240 * n, 268 * n));
    struct Line {
        const char* What;
        bool Horizontal;
        int At;     // view row or column of the line
        int Along;  // a view column or row on it, away from crossings
        QRgb Colour;
    } lines[] = {
        {"grid row", true, PLOT_IMAGE_RECT.Top + GRID_ROWS[0], 100, qRgb(0, 0, 0)},
        {"grid column", false, PLOT_IMAGE_RECT.Left + GRID_COLUMNS[4], 140, qRgb(0, 0, 0)},
        {"trace", true, LevelToRow(-60, -40), 150, PLOT_PEN_COLOURS[PEN_TRACE1]},
        {"channel outline", false, 76, 130, PLOT_PEN_COLOURS[PEN_YELLOW]},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.What);
        const int along = line.Along * n + n / 2;
        auto at = [&](int across) {
            return line.Horizontal ? Pixel(frame, along, across) : Pixel(frame, across, along);
        };
        EXPECT_EQ(at(line.At * n), line.Colour | 0xff000000u);
        EXPECT_NE(at(line.At * n - 1), line.Colour | 0xff000000u);
        EXPECT_NE(at(line.At * n + 1), line.Colour | 0xff000000u);
    }
}

// Text laid out at its device size has ink edges at any device coordinate;
// text doubled from its view size only at multiples of the scale.
TEST_P(Scaled, TextEdgesFallBetweenTheViewPixels) {
    const int n = GetParam();
    const QImage& frame = Painter.DrawMainView(n);
    const QRgb paper = qRgb(0, 0, 0) | 0xff000000u;
    int edges = 0;
    int offGrid = 0;
    for (int y = STATUS_LINE_RECT.Top * n; y < (STATUS_LINE_RECT.Top + 11) * n; ++y) {
        for (int x = 1; x < frame.width(); ++x) {
            const bool ink = Pixel(frame, x, y) != paper;
            const bool inkBefore = Pixel(frame, x - 1, y) != paper;
            if (ink == inkBefore) continue;
            ++edges;
            if (x % n != 0) ++offGrid;
        }
    }
    EXPECT_GT(edges, 100) << "the status line is written";
    EXPECT_GT(offGrid, edges / 4);
}

INSTANTIATE_TEST_SUITE_P(Ratios, Scaled, ::testing::Values(2, 3));

}  // namespace
}  // namespace tq
