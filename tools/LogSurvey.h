// The passes of plot and report over a log file, which is read twice: the
// first pass learns the whole timeline (every clock stamp and step), so that
// the second can hand each sweep on with its final time in the recording's
// own seconds. A progress line goes to a terminal for large files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "persistence/LogByteSource.h"
#include "tools/LogSummary.h"

namespace tq {

// Files larger than this show their progress on a terminal.
constexpr uint64_t LOG_PROGRESS_BYTES = 100u << 20;

class CLogProgress {
public:
    // Shows nothing unless `err` is a terminal and the file is large.
    CLogProgress(std::FILE* err, uint64_t bytes, int passes);
    ~CLogProgress();
    CLogProgress(const CLogProgress&) = delete;
    CLogProgress& operator=(const CLogProgress&) = delete;
    void StartPass(int pass);
    void At(uint64_t offset);

private:
    std::FILE* Err;
    uint64_t Bytes;
    int Passes;
    int Pass = 0;
    int Shown = -1;
    bool Active;
};

// Sweeps and time marks of a pass, with their times in recorded seconds.
class ISurveyPassListener {
public:
    virtual ~ISurveyPassListener() = default;
    virtual void OnSurveySweep(const CLogSweep& sweep, double recordedS) = 0;
    virtual void OnSurveyMark(uint32_t number, double recordedS) {
        (void)number;
        (void)recordedS;
    }
};

class CSurveyFile {
public:
    // Opens a regular file (it is read twice) and reads it once; sweeps go
    // to `first` timed by the stamps seen so far (the last ones estimated).
    // Returns 0, or the exit code after a message on `err`.
    int Open(const std::string& path, ISurveyPassListener* first, CLogProgress& progress,
             std::FILE* err);
    // Reads it again, with every time final.
    int Reread(ISurveyPassListener& second, CLogProgress& progress, std::FILE* err);
    // After the output: where a torn or damaged file stopped, on `err`; the
    // command's exit code.
    int Finish(std::FILE* err) const;

    const CLogSummary& Summary() const { return First; }
    const CLogTimeline& Timeline() const { return First.Timeline; }
    const std::string& Path() const { return Name; }
    uint64_t Bytes() const { return File.OpenedBytes(); }
    // "HH:MM:SS" and "YYYY-MM-DD HH:MM:SS" of a recorded instant.
    std::string TimeOfDay(double recordedS) const;
    std::string DateTime(double recordedS) const;

private:
    CLogFdSource File;
    std::string Name;
    CLogSummary First;
};

}  // namespace tq
