// A pass after a segment redraws only the columns the segment changed (and
// what the moved overlays need): after every step of a table of segments its
// frame must equal one composed whole, and everything that differs from the
// frame before must lie in the region the pass says it touched.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <tuple>

#include "DisplayFixture.h"
#include "display/FrameDiff.h"
#include "display/MainViewPainter.h"
#include "display/PersistenceView.h"
#include "display/TracePass.h"

namespace tq {
namespace {

// One painter as the program runs it (levels tracked, passes limited to what
// changed) and one that is made to draw everything on every pass, each over
// its own state; every step is done to both states alike.
class SegmentPass : public ::testing::TestWithParam<std::tuple<int16_t, qreal>> {
protected:
    struct CSide : test::CPainterRig {
        explicit CSide(bool tracked) {
            State->LevelChanges.Tracked = tracked;
            State->DisplayMode = 1;
            Painter.SetMeasurementView(DISPLAY_PERSISTENCE, &Persistence);
        }
        CPersistence Persistence;
    };

    void Both(const std::function<void(CAnalyzerState&)>& step) {
        step(*Limited.State);
        step(*Whole.State);
    }

    void Plan(uint32_t bins, int16_t refLvl) {
        Both([&](CAnalyzerState& s) {
            test::SetSweepHeader(s, 48000, bins, 1, refLvl);
            s.SweepBins = bins;
        });
    }

    // A segment as the ingestion stores it: levels of the live trace and of
    // the shown traces, recorded as changed.
    void Segment(uint32_t first, uint32_t count) {
        std::uniform_real_distribution<double> level(-125.0, -30.0);
        std::vector<double> levels(count);
        for (double& v : levels) v = level(Random);
        Both([&](CAnalyzerState& s) {
            s.SegmentStartBin = first;
            s.SegmentBins = static_cast<uint16_t>(count);
            for (uint32_t j = 0; j < count && first + j < MAX_POINTS; ++j) {
                s.TraceRecord[0].Level[first + j] = levels[j];
                for (int k = 1; k <= 3; ++k) {
                    if (s.TraceRecord[k].Mode == TRACE_LIVE ||
                        (s.TraceRecord[k].Mode == TRACE_PEAK_HOLD &&
                         levels[j] > s.TraceRecord[k].Level[first + j])) {
                        s.TraceRecord[k].Level[first + j] = levels[j];
                    }
                }
            }
            s.LevelChanges.Add(first, std::min<uint32_t>(first + count, MAX_POINTS));
        });
    }

    // Both passes; the limited one against the whole one and against what it
    // said it touched.
    void Pass(const std::string& step) {
        SCOPED_TRACE(step);
        const QImage before = Limited.Painter.Frame().copy();
        const qreal scale = std::get<1>(GetParam());
        const QImage& limited = Limited.Painter.DrawMainView(scale);
        Whole.State->RedrawFlags.RequestFullRedraw();
        const QImage& whole = Whole.Painter.DrawMainView(scale);
        ASSERT_EQ(limited.size(), whole.size());
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (limited.pixel(x, y) != whole.pixel(x, y) && ++differing <= 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " differs from the whole pass";
                }
            }
        }
        EXPECT_EQ(Limited.State->PlotMarkers.PeakBin, Whole.State->PlotMarkers.PeakBin);
        if (before.size() != limited.size()) return;
        QRegion touched;  // in the frame's pixels, as the comparison maps it
        for (const QRect& rect : Limited.Painter.Touched()) touched += DeviceRect(rect, scale);
        int outside = 0;
        for (int y = 0; y < limited.height(); ++y) {
            for (int x = 0; x < limited.width(); ++x) {
                if (before.pixel(x, y) != limited.pixel(x, y) && !touched.contains(QPoint(x, y)) &&
                    ++outside <= 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y
                                  << " changed outside the touched region";
                }
            }
        }
    }

    CSide Limited{true};
    CSide Whole{false};
    std::mt19937 Random{7};
};

TEST_P(SegmentPass, LimitedPassesShowWhatAWholePassShows) {
    const int16_t mode = std::get<0>(GetParam());
    Both([mode](CAnalyzerState& s) {
        s.DisplayMode = mode;
        s.TraceRecord[1].Mode = TRACE_LIVE;
        s.TraceRecord[2].Mode = TRACE_PEAK_HOLD;
        s.TraceRecord[3].Mode = TRACE_FREEZE;
        for (int k = 0; k <= 3; ++k) {
            for (double& v : s.TraceRecord[k].Level) v = -150.0;
        }
    });
    Plan(400, -40);
    Pass("no sweep yet");
    for (uint32_t first = 0; first < 400; first += 100) {
        Segment(first, 100);
        Pass("first sweep, segment from " + std::to_string(first));
    }
    Segment(0, 37);
    Pass("first segment of a sweep, ending mid-column");
    Segment(173, 51);
    Pass("middle segment");
    Segment(380, 20);
    Pass("last segment");
    Segment(100, 10);
    Segment(300, 10);
    Pass("two segments between passes");
    Segment(200, 0);
    Pass("an empty segment");
    Both([](CAnalyzerState& s) {
        s.PlotMarkers.MarkerOn = 1;
        s.PlotMarkers.DeltaOn = 1;
        s.PlotMarkers.MarkerBin = 120;
        s.PlotMarkers.DeltaBin = 330;
    });
    Pass("markers on");
    Segment(110, 20);
    Pass("the marker moves with its segment");
    Segment(10, 20);
    Pass("a segment away from the markers");
    Both([](CAnalyzerState& s) { s.Logging = 1; });
    Pass("the log line shows");
    Plan(2000, -40);
    Segment(0, 500);
    Pass("a plan change: more bins");
    for (uint32_t first = 500; first < 2000; first += 300) {
        Segment(first, std::min<uint32_t>(300, 2000 - first));
        Pass("2000 bins, segment from " + std::to_string(first));
    }
    Plan(2000, -20);
    Segment(900, 90);
    Pass("a new reference level");
    Plan(150, -20);
    Segment(0, 150);
    Pass("fewer bins than columns");
    Segment(75, 3);
    Pass("three bins of a sparse sweep");
    Plan(MAX_POINTS, -40);
    Segment(0, 1000);
    Pass("the longest sweep");
    Segment(14500, 1000);
    Pass("a segment of the longest sweep");
    Both([](CAnalyzerState& s) { s.TraceRecord[3].Mode = TRACE_LIVE; });
    Segment(29000, 1000);
    Pass("a trace's mode changes");
    Both([](CAnalyzerState& s) { s.ClearTraceLevels(2); });
    Segment(5000, 100);
    Pass("a trace cleared");
}

INSTANTIATE_TEST_SUITE_P(
    Views, SegmentPass,
    ::testing::Combine(::testing::Values(DISPLAY_SPECTRUM, DISPLAY_PERSISTENCE),
                       ::testing::Values(1.0, 2.0, 1.5)),
    [](const auto& param) {
        return std::string(std::get<0>(param.param) == DISPLAY_SPECTRUM ? "Spectrum"
                                                                        : "Persistence") +
               "AtScale" + std::to_string(qRound(std::get<1>(param.param) * 10) / 10) + "_" +
               std::to_string(qRound(std::get<1>(param.param) * 10) % 10);
    });

}  // namespace
}  // namespace tq
