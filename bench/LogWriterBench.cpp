// The sweep log writer under the simulated board's flood (no pacing): the
// receiver thread dispatches every frame and hands it to the writer, a stand-in
// UI thread takes the state lock and writes one record per posted request, as
// the main frame does. Reports records written per second, how many the file
// lost (frames dispatched but not in the file), how many times the 115200
// bit/s line that is, and the UI thread's time per record.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "engine/MainWindowPoster.h"
#include "link/DispatchSink.h"
#include "persistence/LogWriter.h"
#include "support/LogFiles.h"
#include "support/LogWriteRequests.h"

#include "bench/FloodRig.h"

namespace {

using namespace std::chrono_literals;

// A byte takes ten bits on the line with its start and stop bits, and 115200 / 10 = 11520.
constexpr double LINE_BYTES_PER_S = 11520.0;
constexpr auto TRAFFIC = 4s;

void BM_LogWriterUnderFlood(benchmark::State& st) {
    for (auto _ : st) {
        tq::test::CLogWriteRequests requests;
        tq::bench::CFloodRig<tq::CDispatchSink> rig;
        std::string error;
        if (!rig.Open(error)) {
            st.SkipWithError(error.c_str());
            return;
        }
        tq::test::CTempFolder folder;
        tq::CAnalyzerState* state = rig.State.get();
        state->MainWindow = &requests;
        tq::CLogWriter writer(folder.File("flood.qz"));
        if (writer.Open(*state, rig.Messages) != 0) {
            st.SkipWithError("cannot open the log");
            return;
        }
        {
            tq::CStateLockGuard hold(state->SweepLock);
            state->LogWriter = &writer;
            state->Logging = 1;
        }
        rig.Connect();
        tq::RequestFirmware(*state);

        std::atomic<uint64_t> uiNanoseconds{0};
        std::atomic<uint64_t> written{0};
        std::thread ui([&] {
            for (;;) {
                const uint64_t n = requests.Take(100ms);
                if (n == 0 && requests.IsStopped()) break;
                for (uint64_t k = 0; k < n; ++k) {
                    const auto t0 = std::chrono::steady_clock::now();
                    {
                        tq::CStateLockGuard hold(state->SweepLock);
                        writer.WritePending();
                    }
                    uiNanoseconds +=
                        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                  std::chrono::steady_clock::now() - t0)
                                                  .count());
                    ++written;
                }
            }
        });

        std::this_thread::sleep_for(500ms);
        const auto t0 = std::chrono::steady_clock::now();
        const uint64_t records0 = writer.RecordCount();
        const uint64_t bytes0 = writer.GetLength();
        std::this_thread::sleep_for(TRAFFIC);
        rig.Drain(t0 + TRAFFIC + 10s);
        rig.Receiver.Stop();
        requests.Stop();
        ui.join();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        st.SetIterationTime(seconds);
        {
            tq::CStateLockGuard hold(state->SweepLock);
            state->Logging = 0;
            state->LogWriter = nullptr;
        }
        const double records = static_cast<double>(writer.RecordCount() - records0);
        const double bytes = static_cast<double>(writer.GetLength() - bytes0);
        writer.Close();
        rig.Board.Stop();

        // Every dispatched frame must be a message record of the file.
        const tq::test::CReadBack back = tq::test::ReadBack(folder.File("flood.qz"));
        double messageRecords = 0;
        for (const tq::CLogRecord& record : back.Records) {
            if (record.Type != tq::LOG_END) ++messageRecords;
        }
        st.counters["records_per_s"] = records / seconds;
        st.counters["times_line"] = bytes / seconds / LINE_BYTES_PER_S;
        st.counters["records_lost"] =
            static_cast<double>(rig.Sink.FramesDispatched()) - messageRecords;
        st.counters["ui_us_per_record"] =
            written > 0 ? static_cast<double>(uiNanoseconds.load()) / 1000.0 / written : 0.0;
    }
}
BENCHMARK(BM_LogWriterUnderFlood)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
