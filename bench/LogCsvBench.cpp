// tarnquill-log csv throughput: megabytes of log turned into rtl_power and
// hackrf_sweep lines per second on one core, from a recording held in memory
// (400-point sweeps in two 200-point segments, a status record a second).
#include <benchmark/benchmark.h>

#include <random>

#include "support/LogBuilder.h"
#include "tools/LogCsv.h"

namespace {

// Built on the first call and shared by both benchmarks. RunCsv fetches it before its timed loop,
// so building it is not measured.
const std::vector<uint8_t>& Recording() {
    static const std::vector<uint8_t> bytes = [] {
        tq::test::CLogBuilder log({12, 18, 26, 12, 0, 0});
        std::mt19937 random(7);
        std::vector<int16_t> levels(200);
        int second = 0;
        // The size is tested only between whole seconds, so the recording passes 64 MiB by less
        // than one second of records and ends with a status record.
        while (log.Size() < (64u << 20)) {
            for (int sweep = 0; sweep < 14; ++sweep) {
                for (uint32_t half = 0; half < 2; ++half) {
                    // random() is unsigned, so the sum wraps; narrowing to int16_t brings back the
                    // signed level. A remainder of 0 gives -1600 and 1199 gives -401.
                    for (int16_t& v : levels) v = static_cast<int16_t>(-1600 + random() % 1200);
                    log.Segment(48000, 400, 1, 1600, 48000 + 200 * half, levels);
                }
            }
            ++second;
            // Clock time counted from 12:00:00: second 3661 gives 13, 1, 1.
            log.Status({12, 18, 26, static_cast<uint8_t>(12 + second / 3600),
                        static_cast<uint8_t>(second / 60 % 60), static_cast<uint8_t>(second % 60)});
        }
        return log.Bytes;
    }();
    return bytes;
}

void RunCsv(benchmark::State& st, tq::ECsvFormat format) {
    const std::vector<uint8_t>& log = Recording();
    uint64_t out = 0;
    for (auto _ : st) {
        // The callback only adds up lengths, so no output text is stored.
        const tq::CCsvResult result = tq::WriteLogCsv(
            log.data(), log.size(), format, [&](std::string_view text) { out += text.size(); });
        benchmark::DoNotOptimize(result);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * log.size()));
    st.counters["log_MB"] = static_cast<double>(log.size()) / 1e6;
    // The output total covers all iterations, so the input is multiplied by their number too.
    st.counters["csv_bytes_per_log_byte"] =
        static_cast<double>(out) / static_cast<double>(st.iterations() * log.size());
}

void BM_CsvRtlPower(benchmark::State& st) { RunCsv(st, tq::ECsvFormat::RtlPower); }
BENCHMARK(BM_CsvRtlPower)->Unit(benchmark::kMillisecond);

void BM_CsvHackRfSweep(benchmark::State& st) { RunCsv(st, tq::ECsvFormat::HackRfSweep); }
BENCHMARK(BM_CsvHackRfSweep)->Unit(benchmark::kMillisecond);

}  // namespace
