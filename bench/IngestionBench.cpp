// Points per second through sweep ingestion, and heap allocations per sweep
// once screen averaging is warm (every point's history at its depth).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "link/Dispatch.h"
#include "link/Ingestion.h"
#include "support/InboundFrame.h"

#include "bench/AllocationCount.h"
namespace {

constexpr uint32_t SWEEP_POINTS = 1000;
constexpr uint32_t SEGMENT_POINTS = 200;
constexpr int DISTINCT_SWEEPS = 8;

void Append16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first, and low byte first within each half: 48000 is 0x0000BB80 and becomes 80 BB 00
// 00.
void Append32(std::vector<uint8_t>& out, uint32_t v) {
    Append16(out, static_cast<uint16_t>(v));
    Append16(out, static_cast<uint16_t>(v >> 16));
}

// Segment payloads of a few different sweeps, so the averages keep moving.
std::vector<std::vector<uint8_t>> Segments() {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> level(-1600, -320);  // -100 to -20 dBm
    std::vector<std::vector<uint8_t>> out;
    for (int sweep = 0; sweep < DISTINCT_SWEEPS; ++sweep) {
        // Five segments make a sweep, so the result holds 40 payloads in sweep order. RunIngestion
        // relies on that order when it computes an index during warm-up.
        for (uint32_t first = 0; first < SWEEP_POINTS; first += SEGMENT_POINTS) {
            std::vector<uint8_t> p;
            Append32(p, 48000);
            Append32(p, SWEEP_POINTS);
            Append16(p, 1);
            Append16(p, 1600);
            // The cast keeps the two's complement bits: -40 becomes 0xFFD8, stored as D8 FF.
            Append16(p, static_cast<uint16_t>(-40));
            p.push_back(0);
            // Start of this segment: 48000, 48200 and so on up to 48800. With the count after it,
            // the fields before the levels take 21 bytes.
            Append32(p, 48000 + first);
            Append16(p, SEGMENT_POINTS);
            for (uint32_t k = 0; k < SEGMENT_POINTS; ++k) {
                Append16(p, static_cast<uint16_t>(level(random)));
            }
            out.push_back(std::move(p));
        }
    }
    return out;
}

// Feeds prepared segments to a fresh analyzer state, first untimed until the averages are warm,
// then one segment per timed iteration. The feed argument decides how much of the receive path is
// measured: ingestion alone or the whole dispatch.
template <typename Feed>
void RunIngestion(benchmark::State& bench, uint16_t screenAvg, bool smoothing, Feed feed) {
    const auto segments = Segments();
    auto state = std::make_unique<tq::CAnalyzerState>();
    state->ScreenAvg = screenAvg;
    state->VideoSmoothOn = smoothing ? 1 : 0;
    state->VideoSmoothVal = 21;
    state->PaintAllowed = 0;
    const size_t perSweep = SWEEP_POINTS / SEGMENT_POINTS;
    // Warm: every point's history reaches its depth before timing starts. The
    // histories grow in blocks of ten, so this allocates about points x depth / 10.
    const uint64_t coldAllocations = tq::bench::theAllocations.load();
    // The bound is inclusive, so a depth of 100 gets 101 sweeps, or 505 segments. Sweep 9, segment
    // 2 reads index (9 % 8) * 5 + 2 = 7.
    for (uint32_t sweep = 0; sweep <= screenAvg; ++sweep) {
        for (size_t s = 0; s < perSweep; ++s) {
            feed(*state, segments[(sweep % DISTINCT_SWEEPS) * perSweep + s]);
        }
    }

    // Read after the warm-up, so growth of the histories counts as warmup_allocs and not against
    // the timed sweeps.
    const uint64_t allocationsBefore = tq::bench::theAllocations.load();
    size_t next = 0;
    for (auto _ : bench) {
        feed(*state, segments[next]);
        // Wraps after the last of the 40 payloads without a division inside the timed loop.
        next = next + 1 == segments.size() ? 0 : next + 1;
    }
    const uint64_t allocations = tq::bench::theAllocations.load() - allocationsBefore;
    benchmark::DoNotOptimize(state->TraceRecord[1].Level[0]);
    bench.SetItemsProcessed(bench.iterations() * SEGMENT_POINTS);
    // An iteration is one segment, a fifth of a sweep: 1000 iterations are 200 sweeps. Converting
    // to double first keeps the fraction when the count is not a multiple of five.
    const double sweeps = static_cast<double>(bench.iterations()) / perSweep;
    bench.counters["allocs_per_sweep"] = sweeps > 0 ? allocations / sweeps : 0.0;
    bench.counters["warmup_allocs"] = static_cast<double>(allocationsBefore - coldAllocations);
}

void Ingest(tq::CAnalyzerState& state, const std::vector<uint8_t>& payload) {
    tq::IngestSweepSegment(state, payload.data(), static_cast<int>(payload.size()));
}

void BM_IngestAverage1SmoothingOff(benchmark::State& bench) {
    RunIngestion(bench, 1, false, Ingest);
}
BENCHMARK(BM_IngestAverage1SmoothingOff);

void BM_IngestAverage100Smoothing21(benchmark::State& bench) {
    RunIngestion(bench, 100, true, Ingest);
}
BENCHMARK(BM_IngestAverage100Smoothing21);

// The whole frame path: check byte, lock, ingestion, reply pulse.
void BM_DispatchAverage1SmoothingOff(benchmark::State& bench) {
    RunIngestion(bench, 1, false, [](tq::CAnalyzerState& state, const std::vector<uint8_t>& p) {
        // Keeps its capacity between calls. Once the warm-up has grown it, copying the payload and
        // appending the check byte need no new storage and add nothing to the allocation count.
        thread_local std::vector<uint8_t> body;
        body = p;
        body.push_back(tq::test::CheckByte(6, p));
        tq::DispatchFrame(state, 6, body.data(), static_cast<int>(body.size()));
    });
}
BENCHMARK(BM_DispatchAverage1SmoothingOff);

}  // namespace
