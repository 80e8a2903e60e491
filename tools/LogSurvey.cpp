/*
 * Reads a log file twice for commands that need final times. CSurveyFile::Open makes the first
 * pass and keeps its summary, whose timeline Reread then uses to time the second pass; Finish
 * reports a bad ending once the output is written. CTimedPass sits between SummariseLog and the
 * survey listener, turning file offsets into recorded seconds and moving the progress line. Open
 * has to succeed before the other calls mean anything.
 */
#include "tools/LogSurvey.h"

#include <sys/stat.h>
#include <unistd.h>

#include "engine/ByteOrder.h"
#include "persistence/LogSweeps.h"
#include "persistence/ReadableFile.h"
#include "tools/LogReport.h"

namespace tq {

namespace {

constexpr const char* PROGRAM = "tarnquill-log";

// Times each sweep and time mark of a pass: by the whole timeline when it is
// known, else by the one being read.
class CTimedPass : public ILogPassListener {
public:
    CTimedPass(ISurveyPassListener* listener, const CLogTimeline* whole, CLogProgress& progress)
        : Listener(listener), Whole(whole), Progress(progress) {}
    void OnSweep(const CLogSweep& sweep, const CLogTimeline& timeline) override {
        if (Listener == nullptr) return;
        const CLogTimeline& t = Whole != nullptr ? *Whole : timeline;
        // A sweep is timed by the offset where it began, not by the record that completed it.
        Listener->OnSurveySweep(sweep, t.RecordedAt(sweep.FirstOffset));
    }
    void OnRecord(const CLogRecord& record, const CLogTimeline& timeline) override {
        // Progress comes before the listener check, so the line also moves on a pass without a
        // listener.
        Progress.At(record.Offset);
        if (Listener == nullptr || record.Type != LOG_TIME_MARK) return;
        const CLogTimeline& t = Whole != nullptr ? *Whole : timeline;
        Listener->OnSurveyMark(GetU32(record.Payload), t.RecordedAt(record.Offset));
    }

private:
    ISurveyPassListener* Listener;
    const CLogTimeline* Whole;
    CLogProgress& Progress;
};

int SayUnreadable(const std::string& path, const CLogSummary& summary, std::FILE* err) {
    std::fprintf(err, "%s: cannot read %s at offset %llu: %s\n", PROGRAM, path.c_str(),
                 static_cast<unsigned long long>(summary.FaultOffset), summary.FaultText.c_str());
    return LOG_EXIT_UNREADABLE;
}

// Holds for 0 to 99 only: 7 gives "07", while 100 would give a character beyond '9'.
std::string TwoDigits(int v) {
    return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

bool LooksLikePipe(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

}  // namespace

// Active requires a size above LOG_PROGRESS_BYTES, which also keeps At from dividing by zero when
// the size is unknown and passed as 0.
CLogProgress::CLogProgress(std::FILE* err, uint64_t bytes, int passes)
    : Err(err),
      Bytes(bytes),
      Passes(passes),
      Active(bytes > LOG_PROGRESS_BYTES && err != nullptr && ::isatty(::fileno(err)) == 1) {}

CLogProgress::~CLogProgress() {
    if (Active && Shown >= 0) std::fputs("\r\033[K", Err);
}

void CLogProgress::StartPass(int pass) {
    Pass = pass;
    // -1 matches no percentage, so the new pass draws its line at the first record, even at 0 %.
    Shown = -1;
}

void CLogProgress::At(uint64_t offset) {
    if (!Active) return;
    // Whole percent, rounded down: 150 MiB into a 200 MiB file gives 75. The line is redrawn only
    // when this number changes, not for each record.
    const int percent = static_cast<int>(offset * 100 / Bytes);
    if (percent == Shown) return;
    Shown = percent;
    std::fprintf(Err, "\rreading, pass %d of %d: %3d %%", Pass, Passes, percent);
    std::fflush(Err);
}

int CSurveyFile::Open(const std::string& path, ISurveyPassListener* first, CLogProgress& progress,
                      std::FILE* err) {
    Name = path;
    std::string error;
    if (!File.OpenRegular(path, error)) {
        // A pipe cannot be read twice.
        if (error == NOT_REGULAR_FILE && (path == "-" || LooksLikePipe(path))) {
            error += " (plot and report read the file twice)";
        }
        std::fprintf(err, "%s: cannot read %s: %s\n", PROGRAM, path.c_str(), error.c_str());
        return LOG_EXIT_UNREADABLE;
    }
    progress.StartPass(1);
    CTimedPass pass(first, nullptr, progress);
    CLogFileReader reader(File);
    First = SummariseLog(reader, &pass);
    // A failed read is checked first, since it may also leave the header unread and would then be
    // reported as a damaged log. A torn or damaged file with a good header still returns 0 here;
    // Finish tells of it later.
    if (First.ReadFailed) return SayUnreadable(path, First, err);
    if (!First.HeaderRead) {
        std::fputs(LogCheckText(path, First).c_str(), err);
        return LOG_EXIT_DAMAGED;
    }
    return 0;
}

int CSurveyFile::Reread(ISurveyPassListener& second, CLogProgress& progress, std::FILE* err) {
    if (!File.Rewind()) {
        std::fprintf(err, "%s: cannot read %s again\n", PROGRAM, Name.c_str());
        return LOG_EXIT_UNREADABLE;
    }
    progress.StartPass(2);
    // The timeline of the first pass is complete, so these times no longer depend on how far the
    // reading has come.
    CTimedPass pass(&second, &First.Timeline, progress);
    CLogFileReader reader(File);
    const CLogSummary again = SummariseLog(reader, &pass);
    if (again.ReadFailed) return SayUnreadable(Name, again, err);
    return 0;
}

// A torn file gets a message but still returns 0, a damaged one gets the message and
// LOG_EXIT_DAMAGED, and an unclosed one passes silently.
int CSurveyFile::Finish(std::FILE* err) const {
    if (First.Ending == ELogEnding::Damaged || First.Ending == ELogEnding::Torn) {
        std::fputs(LogCheckText(Name, First).c_str(), err);
    }
    return First.Ending == ELogEnding::Damaged ? LOG_EXIT_DAMAGED : 0;
}

// Recorded seconds are first mapped to clock seconds by the timeline and then split into a civil
// time, so the text follows the clock of the recording.
std::string CSurveyFile::TimeOfDay(double recordedS) const {
    const CCivilTime t = CivilTimeOf(First.Timeline.SecondsAtRecorded(recordedS));
    return TwoDigits(t.Hour) + ":" + TwoDigits(t.Minute) + ":" + TwoDigits(t.Second);
}

std::string CSurveyFile::DateTime(double recordedS) const {
    const CCivilTime t = CivilTimeOf(First.Timeline.SecondsAtRecorded(recordedS));
    return std::to_string(t.Year) + "-" + TwoDigits(t.Month) + "-" + TwoDigits(t.Day) + " " +
           TimeOfDay(recordedS);
}

}  // namespace tq
