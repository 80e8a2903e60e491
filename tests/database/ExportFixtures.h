// For the export tests: tarnquill-log run in-process with its output caught,
// and small logs of known sweeps built byte by byte.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/LogBuilder.h"
#include "tools/LogTool.h"

namespace tq::test {

struct CToolRun {
    int Exit = 0;
    std::string Out;
    std::string Err;
};

inline CToolRun RunLogCommand(const std::vector<std::string>& args) {
    CToolRun run;
    char* text[2] = {nullptr, nullptr};
    size_t size[2] = {0, 0};
    std::FILE* out = open_memstream(&text[0], &size[0]);
    std::FILE* err = open_memstream(&text[1], &size[1]);
    run.Exit = RunLogTool(args, out, err);
    std::fclose(out);
    std::fclose(err);
    run.Out.assign(text[0], size[0]);
    run.Err.assign(text[1], size[1]);
    std::free(text[0]);
    std::free(text[1]);
    return run;
}

constexpr CStampBytes EXPORT_AT(int second) {
    return {3, 9, 26, 14, 30, static_cast<uint8_t>(second)};
}

// The sweeps a survey log holds, as the export must give them back.
struct CKnownSweep {
    uint32_t StartBin;
    uint16_t Stride;
    std::vector<int16_t> Levels;
};

// `sweeps` in order, each as two segments, a status record after each sweep
// one second on, and a time mark (number 5) after the first.
inline CLogBuilder SurveyLog(const std::vector<CKnownSweep>& sweeps, const char* serial,
                             int startSecond = 0) {
    CLogBuilder log(EXPORT_AT(startSecond), "2.41", serial);
    int second = startSecond;
    for (size_t k = 0; k < sweeps.size(); ++k) {
        const CKnownSweep& s = sweeps[k];
        const auto bins = static_cast<uint32_t>(s.Levels.size());
        const size_t half = s.Levels.size() / 2;
        log.Segment(s.StartBin, bins, s.Stride, 1600, s.StartBin,
                    {s.Levels.begin(), s.Levels.begin() + long(half)});
        log.Segment(s.StartBin, bins, s.Stride, 1600, s.StartBin + uint32_t(half) * s.Stride,
                    {s.Levels.begin() + long(half), s.Levels.end()});
        log.Status(EXPORT_AT(++second));
        if (k == 0) log.TimeMark(5);
    }
    return log;
}

// Three sweeps whose levels cover the extremes of the 16-bit range.
inline std::vector<CKnownSweep> ThreeSweeps() {
    return {{48240, 1, {-32768, -1600, -1, 0, 1, 32767}},
            {48240, 1, {-800, -801, -802, -803, -804, -805}},
            {98000, 40, {16, -16, 160, -160}}};
}

}  // namespace tq::test
