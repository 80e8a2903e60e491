// What tarnquill-record tells while it records: the progress line's fields,
// one line a minute when standard error is no terminal, the line rewritten
// in place on a terminal, and nothing but the faults with --quiet.
#include "tools/RecordProgress.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tq {
namespace {

using namespace std::chrono_literals;

CRecordSnapshot At(std::chrono::seconds elapsed, uint64_t sweeps) {
    CRecordSnapshot s;
    s.Elapsed = elapsed;
    s.Sweeps = sweeps;
    s.Bytes = 1234567;
    s.File = "survey.qz";
    s.Board = "sweeping";
    return s;
}

// Ticks at these seconds, then a close; what stderr got.
std::string Told(bool terminal, bool quiet, const std::vector<int>& seconds) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* err = open_memstream(&text, &size);
    {
        CRecordProgress progress(err, terminal, quiet);
        for (int s : seconds) progress.Tick(At(std::chrono::seconds(s), uint64_t(s) * 13));
        progress.Closed("survey.qz");
    }
    std::fclose(err);
    std::string told(text, size);
    std::free(text);
    return told;
}

TEST(RecordProgress, TheLineAndWhenItIsShown) {
    EXPECT_EQ(CRecordProgress::Line(At(3723s, 48399)), "01:02:03, 48399 sweeps, 1.2 MB, sweeping");
    EXPECT_EQ(Told(false, false, {1, 30, 59, 60, 61, 119, 120}),
              "tarnquill-record: survey.qz: 00:01:00, 780 sweeps, 1.2 MB, sweeping\n"
              "tarnquill-record: survey.qz: 00:02:00, 1560 sweeps, 1.2 MB, sweeping\n"
              "tarnquill-record: survey.qz closed\n");
    EXPECT_EQ(Told(true, false, {1, 2}),
              "\rtarnquill-record: 00:00:01, 13 sweeps, 1.2 MB, sweeping\033[K"
              "\rtarnquill-record: 00:00:02, 26 sweeps, 1.2 MB, sweeping\033[K\n"
              "tarnquill-record: survey.qz closed\n");
    EXPECT_EQ(Told(false, true, {60, 120}), "");
}

}  // namespace
}  // namespace tq
