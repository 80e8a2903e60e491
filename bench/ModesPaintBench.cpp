// One paint pass of the spectrogram, persistence and histogram views after
// a completed sweep, at three sweep sizes. Each benchmark also reports the
// heap allocations of one warm pass (the pass's own painter takes 3 with no
// view at all) and the bytes the view's storage takes.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "display/MainViewPainter.h"
#include "display/ModeViews.h"
#include "display/PanelPainter.h"
#include "display/TracePass.h"
#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"

#include "bench/BenchGui.h"
#include "bench/PaintRig.h"
#include "bench/SegmentFeed.h"
#include "bench/SweepState.h"

#include "bench/AllocationCount.h"
namespace {

using tq::bench::CPaintRig;

// A completed sweep of noise in the live trace and trace 1, the whole sweep
// as the latest segment, and no board warnings (their text adds some 50 us
// and a dozen allocations, as in every view).
void FillState(tq::CAnalyzerState& state, uint32_t bins) {
    tq::bench::SetSweepPlan(state, bins, 0);
    state.SegmentStartBin = 0;
    state.SegmentBins = static_cast<uint16_t>(bins);
    state.SweepComplete = 1;
    tq::bench::FillNoise(state, {0, 1}, bins);
}

size_t StorageBytes(const tq::CModeViews& views, int16_t mode) {
    switch (mode) {
        case tq::DISPLAY_SPECTROGRAM:
            // The history image; the ring lives in the analyzer state's traces.
            return static_cast<size_t>(views.Spectrogram.History().sizeInBytes());
        case tq::DISPLAY_PERSISTENCE:
            return views.Persistence.StorageBytes();
        default:
            return views.Histogram.StorageBytes();
    }
}

void PaintPass(benchmark::State& bench, int16_t mode) {
    CPaintRig rig;
    FillState(*rig.State, static_cast<uint32_t>(bench.range(0)));
    auto views = std::make_unique<tq::CModeViews>();
    views->PlugInto(rig.Painter);
    rig.State->DisplayMode = mode;
    for (int k = 0; k < 3; ++k) rig.Painter.DrawMainView();  // first passes draw every layer

    const uint64_t before = tq::bench::theAllocations.load();
    rig.Painter.DrawMainView();
    const uint64_t warmAllocations = tq::bench::theAllocations.load() - before;

    for (auto _ : bench) {
        benchmark::DoNotOptimize(rig.Painter.DrawMainView().constBits());
    }
    bench.counters["allocs_per_pass"] = static_cast<double>(warmAllocations);
    bench.counters["storage_bytes"] = static_cast<double>(StorageBytes(*views, mode));
}

void BM_SpectrogramPass(benchmark::State& bench) { PaintPass(bench, tq::DISPLAY_SPECTROGRAM); }
void BM_PersistencePass(benchmark::State& bench) { PaintPass(bench, tq::DISPLAY_PERSISTENCE); }
void BM_HistogramPass(benchmark::State& bench) { PaintPass(bench, tq::DISPLAY_HISTOGRAM); }

// The persistence view's share: one sweep's levels into the queues, no drawing.
void BM_PersistenceUpdate(benchmark::State& bench) {
    const auto bins = static_cast<uint32_t>(bench.range(0));
    tq::CPersistence persistence(bins);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> noise(-125, -35);
    std::vector<double> levels(bins);
    for (double& level : levels) level = noise(random);
    for (auto _ : bench) {
        for (uint32_t i = 0; i < bins; ++i) {
            benchmark::DoNotOptimize(persistence.UpdateBin(i, levels[i], 20));
        }
    }
}

// The persistence pass after one segment (an eighth of the sweep): the
// segment's bins into their queues and the line drawn in its columns.
void BM_PersistenceSegmentPass(benchmark::State& bench) {
    CPaintRig rig;
    const auto bins = static_cast<uint32_t>(bench.range(0));
    FillState(*rig.State, bins);
    rig.State->LevelChanges.Tracked = true;
    auto views = std::make_unique<tq::CModeViews>();
    views->PlugInto(rig.Painter);
    rig.State->DisplayMode = tq::DISPLAY_PERSISTENCE;
    tq::bench::CSegmentFeed feed(bins);
    for (int k = 0; k < 3; ++k) rig.Painter.DrawMainView();
    for (auto _ : bench) {
        feed.Next(*rig.State);
        benchmark::DoNotOptimize(rig.Painter.DrawMainView().constBits());
    }
}

BENCHMARK(BM_PersistenceSegmentPass)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PersistenceUpdate)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpectrogramPass)->Arg(400)->Arg(2000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PersistencePass)->Arg(400)->Arg(2000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistogramPass)->Arg(400)->Arg(2000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
