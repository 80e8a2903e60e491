// Bytes per second through the frame assembler for sweep-like traffic.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "support/InboundFrame.h"

namespace {

// The fixed seed gives the same 50 frames in each run. A payload is 21 zero bytes followed by 200
// two-byte levels, 421 bytes in all.
std::vector<uint8_t> SweepTraffic() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> level(-1600, -320);  // -100 to -20 dBm in 1/16 dB
    std::vector<uint8_t> stream;
    for (int segment = 0; segment < 50; ++segment) {
        std::vector<uint8_t> payload(21, 0);
        for (int p = 0; p < 200; ++p) {
            const auto v = static_cast<uint16_t>(level(random));
            // Low byte first: a level of -320 is 0xFEC0 as 16 bits and goes out as C0, FE.
            payload.push_back(static_cast<uint8_t>(v));
            payload.push_back(static_cast<uint8_t>(v >> 8));
        }
        const auto frame = tq::test::InboundFrame(6, payload);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

void BM_AssemblerPush(benchmark::State& state) {
    const std::vector<uint8_t> stream = SweepTraffic();
    // One assembler serves all iterations, so it has to be reset after each complete frame before
    // the next frame's bytes go in.
    auto assembler = std::make_unique<tq::CFrameAssembler>();
    int64_t frames = 0;
    for (auto _ : state) {
        for (uint8_t b : stream) {
            assembler->Push(b);
            if (assembler->IsComplete()) {
                ++frames;
                assembler->Reset();
            }
        }
    }
    // Gives the count a use, so the compiler cannot drop it.
    benchmark::DoNotOptimize(frames);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_AssemblerPush);

}  // namespace
