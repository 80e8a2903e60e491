// tarnquill-log plot and report on a 500 MB synthetic log: megabytes of log
// read per second (both passes counted once, as the file's size) and the
// peak memory of the program, run as people run it. The log: 2400-2500 MHz
// in 2000 points of 50 kHz (four 500-point segments), ten sweeps a second,
// a noise floor with jitter, two carriers and a burst every ten seconds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/LogBuilder.h"

extern char** environ;

namespace {

constexpr uint64_t LOG_BYTES = 500ull << 20;

// Written once per run of the benchmark program, removed at its end.
class CSyntheticLog {
public:
    CSyntheticLog() {
        Path = (std::filesystem::temp_directory_path() /
                ("tq-survey-bench-" + std::to_string(::getpid()) + ".qz"))
                   .string();
        std::ofstream out(Path, std::ios::binary);
        tq::test::CLogBuilder header({12, 18, 26, 9, 0, 0});
        out.write(reinterpret_cast<const char*>(header.Bytes.data()), header.Size());
        uint64_t written = header.Size();
        uint32_t records = 1;
        uint32_t noise = 12345;
        std::vector<int16_t> levels(500);
        for (int second = 1; written < LOG_BYTES; ++second) {
            // One second's records: a builder's bytes after its header.
            tq::test::CLogBuilder chunk({12, 18, 26, 9, 0, 0});
            for (int sweep = 0; sweep < 10; ++sweep) {
                for (uint32_t part = 0; part < 4; ++part) {
                    for (uint32_t i = 0; i < levels.size(); ++i) {
                        noise = noise * 1664525u + 1013904223u;
                        const uint32_t point = part * 500 + i;
                        int16_t v = static_cast<int16_t>(-95 * 16 + (noise >> 27));
                        if (point == 240 || point == 1240) v = -45 * 16;
                        if (second % 10 == 0 && sweep == 0 && point >= 600 && point < 1000) {
                            v = -35 * 16;
                        }
                        levels[i] = v;
                    }
                    chunk.Segment(48000, 2000, 1, 1600, 48000 + 500 * part, levels);
                }
            }
            const int t = 9 * 3600 + second;
            chunk.Status({12, 18, 26, static_cast<uint8_t>(t / 3600 % 24),
                          static_cast<uint8_t>(t / 60 % 60), static_cast<uint8_t>(t % 60)});
            out.write(reinterpret_cast<const char*>(chunk.Bytes.data()) + header.Size(),
                      static_cast<std::streamsize>(chunk.Size() - header.Size()));
            written += chunk.Size() - header.Size();
            records += chunk.Records - 1;
        }
        uint8_t closing[3 + tq::LOG_END_BYTES] = {tq::LOG_END, tq::LOG_END_BYTES, 0};
        tq::PutU32(closing + 3, records + 1);
        out.write(reinterpret_cast<const char*>(closing), sizeof closing);
        Bytes = written + sizeof closing;
    }
    ~CSyntheticLog() { std::filesystem::remove(Path); }
    std::string Path;
    uint64_t Bytes = 0;
};

const CSyntheticLog& Log() {
    static const CSyntheticLog log;
    return log;
}

// Runs tarnquill-log with its output to /dev/null; the child's peak
// resident memory in kB, or -1.
long RunProgram(std::vector<std::string> args) {
    args.insert(args.begin(), TQ_LOGTOOL_PROGRAM);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

void RunSurvey(benchmark::State& st, const std::vector<std::string>& command) {
    const CSyntheticLog& log = Log();
    long peak = 0;
    for (auto _ : st) {
        const long kb = RunProgram(command);
        if (kb < 0) {
            st.SkipWithError("tarnquill-log failed");
            return;
        }
        peak = std::max(peak, kb);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * log.Bytes));
    st.counters["log_MB"] = static_cast<double>(log.Bytes) / 1e6;
    st.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

void BM_Report(benchmark::State& st) { RunSurvey(st, {"report", Log().Path}); }
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_Plot(benchmark::State& st) {
    const std::string out = Log().Path + ".png";
    RunSurvey(st, {"plot", Log().Path, "-o", out});
    std::filesystem::remove(out);
}
BENCHMARK(BM_Plot)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_Check(benchmark::State& st) { RunSurvey(st, {"check", Log().Path}); }
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
