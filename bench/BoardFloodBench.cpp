// The analyzer's link against the simulated board flooding a pseudo-terminal:
// frames and points per second dispatched with nothing lost, and how many
// times a 115200 bit/s line that is (5,760 points per second at two bytes a
// point). Once through the program's dispatcher with ingestion, once into a
// sink that only checks frames, to show what the link alone carries.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "link/DispatchSink.h"
#include "link/FrameFormat.h"
#include "sim/BoardRunner.h"

#include "bench/FloodRig.h"

namespace {

using namespace std::chrono_literals;

constexpr double LINE_POINTS_PER_S = 5760.0;
constexpr auto TRAFFIC = 4s;

// Checks each frame and wakes the sender waiting for its reply type, as the
// dispatcher does, and nothing more.
class CCheckingSink : public tq::IFrameSink {
public:
    explicit CCheckingSink(tq::CAnalyzerState& state) : State(state) {}
    void OnFrame(uint8_t type, const uint8_t* body, int length) override {
        if (!tq::FrameIsValid(type, body, length)) {
            Rejected.fetch_add(1);
            return;
        }
        if (type < tq::MAX_TYPES) State.ReplyEvent[type].Pulse();
        Dispatched.fetch_add(1);
    }
    uint64_t FramesDispatched() const { return Dispatched.load(); }
    uint64_t FramesRejected() const { return Rejected.load(); }

private:
    tq::CAnalyzerState& State;
    std::atomic<uint64_t> Dispatched{0};
    std::atomic<uint64_t> Rejected{0};
};

template <typename Sink>
void RunFlood(benchmark::State& st, bool chainRunsItself) {
    for (auto _ : st) {
        tq::bench::CFloodRig<Sink> rig;
        std::string error;
        if (!rig.Open(error)) {
            st.SkipWithError(error.c_str());
            return;
        }
        tq::CAnalyzerState& state = *rig.State;
        rig.Connect();

        tq::RequestFirmware(state);
        if (!chainRunsItself) {
            tq::RequestSerial(state);
            tq::RequestBands(state);
            tq::SetAcqMode(state, tq::ACQ_NORMAL);
        }
        std::this_thread::sleep_for(500ms);  // streaming is under way

        const auto t0 = std::chrono::steady_clock::now();
        const tq::sim::CBoardSnapshot first = rig.Board.Snapshot();
        const uint64_t dispatched0 = rig.Sink.FramesDispatched();
        std::this_thread::sleep_for(TRAFFIC);
        const tq::sim::CBoardSnapshot last = rig.Drain(t0 + TRAFFIC + 10s);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        st.SetIterationTime(seconds);

        const Sink& sink = rig.Sink;
        const double frames = static_cast<double>(sink.FramesDispatched() - dispatched0);
        const double points = static_cast<double>(last.Counters.Points - first.Counters.Points);
        const double lost = static_cast<double>(last.FramesWritten) -
                            static_cast<double>(sink.FramesDispatched() + sink.FramesRejected());
        st.counters["frames_per_s"] = frames / seconds;
        st.counters["points_per_s"] = points / seconds;
        st.counters["times_line"] = points / seconds / LINE_POINTS_PER_S;
        st.counters["frames_lost"] = lost;
        st.counters["frames_rejected"] = static_cast<double>(sink.FramesRejected());
        rig.Receiver.Stop();
        rig.Board.Stop();
    }
}

void BM_BoardFloodThroughDispatcher(benchmark::State& st) { RunFlood<tq::CDispatchSink>(st, true); }
BENCHMARK(BM_BoardFloodThroughDispatcher)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_BoardFloodLinkOnly(benchmark::State& st) { RunFlood<CCheckingSink>(st, false); }
BENCHMARK(BM_BoardFloodLinkOnly)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
