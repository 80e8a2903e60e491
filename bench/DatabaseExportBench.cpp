// Export rate of a log's sweeps into SQLite (a file in a temporary folder)
// and into a PostgreSQL server the benchmark starts itself (skipped where no
// server is installed): sweeps a second for 400- and 2,000-point sweeps, a
// fresh database each round. The target for SQLite is 20,000 sweeps of 400
// points a second on one core.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <map>
#include <random>

#include "database/PostgresServer.h"
#include "database/SweepExport.h"
#include "support/LogBuilder.h"
#include "support/LogFiles.h"
#include "tools/LogSummary.h"

namespace {

constexpr int SWEEPS = 20000;

// SWEEPS sweeps of `points` in 200-point segments, 20 sweeps a status record.
const std::vector<uint8_t>& Recording(int points) {
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count, so each log is built once per point count and kept. An empty entry means not built
    // yet, and references into the map stay valid when another size is added.
    static std::map<int, std::vector<uint8_t>> logs;
    std::vector<uint8_t>& bytes = logs[points];
    if (!bytes.empty()) return bytes;
    tq::test::CLogBuilder log({1, 2, 27, 12, 0, 0});
    // The fixed seed gives the same levels in every run, so rates can be compared.
    std::mt19937 random(7);
    std::vector<int16_t> levels(200);
    for (int sweep = 0; sweep < SWEEPS; ++sweep) {
        // 400 points make two segments a sweep and 2,000 make ten, each starting `first` points
        // after 48000.
        for (int first = 0; first < points; first += 200) {
            for (int16_t& v : levels) v = static_cast<int16_t>(-1600 + random() % 1200);
            log.Segment(48000, static_cast<uint32_t>(points), 1, 1600,
                        48000 + static_cast<uint32_t>(first), levels);
        }
        // Sweep 19 closes second 0 and sweep 19999 closes second 999, so the status clock runs
        // from 12:00:00 to 12:16:39.
        if (sweep % 20 == 19) {
            const int second = sweep / 20;
            log.Status({1, 2, 27, static_cast<uint8_t>(12 + second / 3600),
                        static_cast<uint8_t>(second / 60 % 60), static_cast<uint8_t>(second % 60)});
        }
    }
    bytes = log.Bytes;
    return bytes;
}

void Export(benchmark::State& st, const std::function<tq::CDatabaseUrl()>& freshDatabase) {
    const std::vector<uint8_t>& log = Recording(static_cast<int>(st.range(0)));
    const tq::CLogTimeline timeline = tq::SummariseLog(log.data(), log.size()).Timeline;
    for (auto _ : st) {
        // Preparing and opening the database stay off the clock. `db` is destroyed at the end of
        // the loop body with timing on, so closing it counts.
        st.PauseTiming();
        const tq::CDatabaseUrl url = freshDatabase();
        std::string error;
        std::unique_ptr<tq::ISweepDatabase> db = tq::OpenSweepDatabase(url, error);
        if (!db) {
            st.SkipWithError(error.c_str());
            return;
        }
        st.ResumeTiming();
        tq::CSweepExport result;
        tq::CLogFileReader reader(log.data(), log.size());
        // A short export ends the run with an error, as its rate would be worked out for sweeps
        // that were never stored.
        if (!tq::ExportSweeps(reader, timeline, "bench.qz", *db, result, error) ||
            result.Added.Sweeps != SWEEPS) {
            st.SkipWithError(error.empty() ? "sweeps missing" : error.c_str());
            return;
        }
    }
    st.SetItemsProcessed(st.iterations() * SWEEPS);
}

void BM_ExportSqlite(benchmark::State& st) {
    tq::test::CTempFolder folder;
    int round = 0;
    Export(st, [&] {
        tq::CDatabaseUrl url;
        url.Target = folder.File("bench-" + std::to_string(round++) + ".db");
        return url;
    });
}
BENCHMARK(BM_ExportSqlite)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportPostgres(benchmark::State& st) {
    // Statics let both sweep sizes share one server, and a failed start is remembered with its
    // reason instead of being retried.
    static tq::test::CPostgresServer server;
    static std::string why;
    static const bool running = server.Start(why);
    if (!running) {
        st.SkipWithError(("no PostgreSQL server: " + why).c_str());
        return;
    }
    Export(st, [&] {
        PGconn* c = PQconnectdb(server.Conninfo().c_str());
        // On an empty database IF EXISTS raises notices, which libpq would print to stderr.
        PQsetNoticeProcessor(
            c, [](void*, const char*) {}, nullptr);
        PQclear(PQexec(c,
                       "DROP VIEW IF EXISTS sweep_points; DROP TABLE IF EXISTS time_marks, "
                       "sweeps, recordings, devices"));
        PQfinish(c);
        tq::CDatabaseUrl url;
        std::string error;
        tq::ParseDatabaseUrl(server.Url(), url, error);
        return url;
    });
}
// Wall time is needed here because the server works in other processes, whose CPU time this one
// doesn't see.
BENCHMARK(BM_ExportPostgres)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
