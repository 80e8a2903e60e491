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
#include "link/CommandLink.h"
#include "link/DispatchSink.h"
#include "link/ReceiverThread.h"
#include "link/SerialLine.h"
#include "persistence/LogWriter.h"
#include "sim/BoardRunner.h"
#include "support/LogFiles.h"
#include "support/LogWriteRequests.h"
#include "support/RecordingMessageBox.h"

namespace {

using namespace std::chrono_literals;

// A byte takes ten bits on the line with its start and stop bits, and 115200 / 10 = 11520.
constexpr double LINE_BYTES_PER_S = 11520.0;
constexpr auto TRAFFIC = 4s;

void BM_LogWriterUnderFlood(benchmark::State& st) {
    for (auto _ : st) {
        tq::sim::CBoardConfig config;
        config.Paced = false;
        tq::sim::CBoardRunner board(config);
        std::string error;
        if (!board.Open(error)) {
            st.SkipWithError(error.c_str());
            return;
        }
        tq::test::CTempFolder folder;
        auto state = std::make_unique<tq::CAnalyzerState>();
        tq::test::CLogWriteRequests requests;
        state->MainWindow = &requests;
        tq::test::CRecordingMessageBox messages;
        tq::CLogWriter writer(folder.File("flood.qz"));
        if (writer.Open(*state, messages) != 0) {
            st.SkipWithError("cannot open the log");
            return;
        }
        tq::CDispatchSink sink(*state);
        tq::CReceiverThread receiver(sink);
        tq::CCommandLink link(*state, receiver);
        board.Start();
        tq::CSerialLine line(tq::LINE_RATE_FAST, board.DevicePath(), messages);
        state->Transport = &link;
        {
            // Both fields change under the sweep lock and before the receiver starts, so logging
            // is already on when the first frame arrives.
            tq::CStateLockGuard hold(state->SweepLock);
            state->LogWriter = &writer;
            state->Logging = 1;
        }
        receiver.Start(&line);
        tq::RequestFirmware(*state);

        std::atomic<uint64_t> uiNanoseconds{0};
        std::atomic<uint64_t> written{0};
        std::thread ui([&] {
            for (;;) {
                const uint64_t n = requests.Take(100ms);
                // Leaves only when the queue is stopped and nothing was taken, so requests still
                // waiting at the stop are written first.
                if (n == 0 && requests.IsStopped()) break;
                for (uint64_t k = 0; k < n; ++k) {
                    // The clock starts before the lock is taken, so the time per record includes
                    // waiting for the receiver thread. Locking anew for each record lets that
                    // thread in between two writes.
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
        // Baselines after half a second of streaming, which keep the start-up records out of the
        // rates.
        const uint64_t records0 = writer.RecordCount();
        const uint64_t bytes0 = writer.GetLength();
        std::this_thread::sleep_for(TRAFFIC);
        board.Quiesce(5s);
        // Taken after Quiesce, so FramesWritten is a settled target for the loop below. That loop
        // also ends 14 s after t0, since a frame lost on the way would never be counted.
        const tq::sim::CBoardSnapshot last = board.Snapshot();
        while (sink.FramesDispatched() + sink.FramesRejected() < last.FramesWritten &&
               std::chrono::steady_clock::now() - t0 < TRAFFIC + 10s) {
            std::this_thread::sleep_for(1ms);
        }
        // The order matters: with the receiver stopped first, no new requests come in while the UI
        // thread drains the rest and exits. The join comes before the results are read.
        receiver.Stop();
        requests.Stop();
        ui.join();
        // Includes the time to drain the backlog, so the rates are for records actually written.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        st.SetIterationTime(seconds);
        {
            // Detaches the writer under the lock before it is closed, so the state keeps no
            // pointer to a closed log.
            tq::CStateLockGuard hold(state->SweepLock);
            state->Logging = 0;
            state->LogWriter = nullptr;
        }
        const double records = static_cast<double>(writer.RecordCount() - records0);
        const double bytes = static_cast<double>(writer.GetLength() - bytes0);
        writer.Close();
        board.Stop();

        // Every dispatched frame must be a message record of the file.
        const tq::test::CReadBack back = tq::test::ReadBack(folder.File("flood.qz"));
        double messageRecords = 0;
        for (const tq::CLogRecord& record : back.Records) {
            // The end record does not come from a frame: 1000 dispatched frames and a file of 1001
            // records, one of them LOG_END, give a loss of 0.
            if (record.Type != tq::LOG_END) ++messageRecords;
        }
        st.counters["records_per_s"] = records / seconds;
        st.counters["times_line"] = bytes / seconds / LINE_BYTES_PER_S;
        // Both numbers cover the whole run, start-up included, so no baseline is subtracted here.
        st.counters["records_lost"] = static_cast<double>(sink.FramesDispatched()) - messageRecords;
        st.counters["ui_us_per_record"] =
            written > 0 ? static_cast<double>(uiNanoseconds.load()) / 1000.0 / written : 0.0;
    }
}
BENCHMARK(BM_LogWriterUnderFlood)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
