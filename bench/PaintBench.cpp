// The paint pass that follows one sweep segment in spectrum mode: grid, three
// traces, level axis and the full overlay set, at three sweep sizes; and the
// full redraw after a tap with each control panel open in turn; and finding
// the pixels a pass changed.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <memory>
#include <random>

#include "display/FrameDiff.h"
#include "display/MainViewPainter.h"
#include "display/PanelPainter.h"
#include "display/TracePass.h"
#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "touch/ControlPanel.h"
#include "touch/MeasurementPanels.h"
#include "touch/MenuPages.h"
#include "touch/PanelIds.h"
#include "touch/PanelPaintPass.h"
#include "touch/SoundSink.h"

#include "bench/BenchGui.h"
#include "bench/PaintRig.h"
#include "bench/SegmentFeed.h"
#include "bench/SweepState.h"

namespace {

using tq::bench::CPaintRig;
using tq::bench::GuiApp;

// Every overlay on: markers, averaging, smoothing, both warnings, time
// marker, trigger, log line and the 2.4 GHz channel outlines.
void FillState(tq::CAnalyzerState& state, uint32_t bins) {
    tq::bench::SetSweepPlan(state, bins, 0x03);
    state.SegmentStartBin = bins / 3;
    state.SegmentBins = static_cast<uint16_t>(std::min<uint32_t>(bins / 5 + 7, 65535));
    const int16_t modes[] = {tq::TRACE_LIVE, tq::TRACE_PEAK_HOLD, tq::TRACE_FREEZE};
    for (int k = 1; k <= 3; ++k) state.TraceRecord[k].Mode = modes[k - 1];
    tq::bench::FillNoise(state, {1, 2, 3}, bins);
    state.PlotMarkers.MarkerOn = 1;
    state.PlotMarkers.DeltaOn = 1;
    state.PlotMarkers.MarkerBin = static_cast<uint16_t>(bins / 4);
    state.PlotMarkers.DeltaBin = static_cast<uint16_t>(bins / 2);
    state.ScreenAvg = 10;
    state.AvgCount = 10;
    state.VideoSmoothOn = 1;
    state.PanelSwitches.TimeMarkerShow = 1;
    state.TimeMarkerVal = 42;
    state.TriggerState = 1;
    state.Logging = 1;
    state.BGPreset = 1;
    state.PanelSwitches.SetViewChannels(1);
}

void BM_SpectrumPaintPass(benchmark::State& bench) {
    CPaintRig rig;
    FillState(*rig.State, static_cast<uint32_t>(bench.range(0)));
    rig.Painter.DrawMainView();  // the first pass draws every layer
    for (auto _ : bench) {
        benchmark::DoNotOptimize(rig.Painter.DrawMainView().constBits());
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0) * 3);
}
BENCHMARK(BM_SpectrumPaintPass)->Arg(400)->Arg(2000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// The pass after one segment (an eighth of the sweep) as the program runs
// it: only the columns the segment changed are drawn and compared. The
// markers stay off the segments' bins, so the overlays stand still.
// Arguments: the sweep's bins and the frame's device pixel ratio.
void BM_SpectrumSegmentPass(benchmark::State& bench) {
    CPaintRig rig;
    tq::CAnalyzerState& state = *rig.State;
    const auto bins = static_cast<uint32_t>(bench.range(0));
    FillState(state, bins);
    state.PlotMarkers.MarkerOn = 0;
    state.PlotMarkers.DeltaOn = 0;
    state.Logging = 0;
    state.LevelChanges.Tracked = true;
    tq::bench::CSegmentFeed feed(bins);
    const auto scale = static_cast<qreal>(bench.range(1));
    QImage shown = rig.Painter.DrawMainView(scale).copy();
    for (auto _ : bench) {
        feed.Next(state);
        const QImage& frame = rig.Painter.DrawMainView(scale);
        benchmark::DoNotOptimize(
            tq::TakeChangedRegion(frame, shown, rig.Painter.Touched().Region()).rectCount());
    }
}
BENCHMARK(BM_SpectrumSegmentPass)
    ->ArgNames({"bins", "scale"})
    ->ArgsProduct({{400, 2000, 30000}, {1, 2}})
    ->Unit(benchmark::kMicrosecond);

// Finding what a segment's pass changed and bringing the shown frame up to
// it, done before every repaint: two frames whose traces differ, shown in turn.
void BM_ChangedRegionOfASegment(benchmark::State& bench) {
    CPaintRig rig;
    FillState(*rig.State, 400);
    const QImage before = rig.Painter.DrawMainView().copy();
    for (uint32_t j = 0; j < 400; ++j) rig.State->TraceRecord[1].Level[j] -= 6.0;
    const QImage after = rig.Painter.DrawMainView().copy();
    QImage shown = before.copy();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(tq::TakeChangedRegion(after, shown).rectCount());
        benchmark::DoNotOptimize(tq::TakeChangedRegion(before, shown).rectCount());
    }
    bench.SetItemsProcessed(bench.iterations() * 2);
}
BENCHMARK(BM_ChangedRegionOfASegment)->Unit(benchmark::kMicrosecond);

// The traces alone, for comparison with the pass.
void BM_TracePass(benchmark::State& bench) {
    GuiApp();
    auto state = std::make_unique<tq::CAnalyzerState>();
    FillState(*state, static_cast<uint32_t>(bench.range(0)));
    tq::CSpectrumPlot plot(state->PlotMarkers);
    QImage frame(240, 268, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    for (auto _ : bench) {
        plot.DrawTraces(painter, *state);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TracePass)->Arg(400)->Arg(2000)->Arg(30000)->Unit(benchmark::kMicrosecond);

class CSilentSound : public tq::ISoundSink {
public:
    void ClickCue() override {}
    void PlaySoundCue(const std::string&) override {}
};

// A tap asks for the whole view: panel bitmap with its numbers and frames,
// the plot, the status line and the menu strip. Argument: the panel shown.
void BM_FullRedrawWithPanel(benchmark::State& bench) {
    GuiApp();
    auto state = std::make_unique<tq::CAnalyzerState>();
    FillState(*state, 2000);
    CSilentSound sound;
    tq::CControlPanel panel(*state, sound);
    tq::InstallMeasurementPanels(panel);
    tq::CMenuPages menu(panel);
    tq::CPanelPaintPass panelPass(panel, menu);
    panel.CurrentPanel = static_cast<int16_t>(bench.range(0));
    state->PlotMarkers.MarkerTrace = 2;
    tq::CSpectrumPlot plot(state->PlotMarkers);
    tq::CMainViewPainter painter(*state, plot, panelPass);
    painter.DrawMainView();
    for (auto _ : bench) {
        state->RedrawFlags.RequestFullRedraw();
        benchmark::DoNotOptimize(painter.DrawMainView().constBits());
    }
}
BENCHMARK(BM_FullRedrawWithPanel)
    ->ArgName("panel")
    ->Arg(tq::PANEL_KEYPAD)
    ->Arg(tq::PANEL_RBW)
    ->Arg(tq::PANEL_REF_LEVEL)
    ->Arg(tq::PANEL_SCREEN_AVG)
    ->Arg(tq::PANEL_VIDEO_SMOOTHING)
    ->Arg(tq::PANEL_TRACES)
    ->Arg(tq::PANEL_MARKER)
    ->Arg(tq::PANEL_ZOOM_IN)
    ->Arg(tq::PANEL_ZOOM_OUT)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
