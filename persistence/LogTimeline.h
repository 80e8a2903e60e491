// When each record of a log was written, as far as the file can tell: message
// records carry no time, so times are interpolated by byte offset between the
// header's and the status records' clock stamps (one second resolution), and
// carried on at the recording's mean byte rate after the last stamp.
//
// Status records are written once a second, so they are the recording's own
// clock: two consecutive stamps more than LOG_CLOCK_STEP_S apart, or going
// backwards, are a step of the clock (summer time, the clock set), not time
// that passed. A step splits the recording into runs; times are never
// interpolated across a step, and the recorded seconds count it as one.
// Stamps may be added while a file is streamed: times before the last stamp
// are final.
#pragma once

#include <cstdint>
#include <vector>

namespace tq {

struct CLogRecord;
struct CLogStamp;

constexpr int LOG_CLOCK_STEP_S = 2;

// Whether the clock was stepped between two consecutive stamps (seconds
// since 2000-01-01): more than LOG_CLOCK_STEP_S apart, or going backwards.
bool IsClockStep(int64_t earlierS, int64_t laterS);

// Recorded seconds between two consecutive clock stamps: their difference,
// or the one second the status records mark when the clock was stepped.
double RecordedSecondsBetween(int64_t earlierS, int64_t laterS);

struct CLogClockStep {
    uint32_t Record = 0;  // the stamp's record, the header counted as 1 (0: not given)
    uint64_t Offset = 0;  // of that record
    int64_t Seconds = 0;  // from the stamp before: negative when the clock was set back
};

class CLogTimeline {
public:
    // Stamps come in file order; a stamp that is no valid date is skipped.
    void AddStamp(uint64_t offset, const CLogStamp& stamp, uint32_t record = 0);

    bool Empty() const { return Anchors.empty(); }
    // Seconds since 2000-01-01 00:00:00 of the recording's clock; never goes
    // back within a run.
    double SecondsAt(uint64_t offset) const;
    // The recording's own seconds since its first stamp, steps of the clock
    // counted as the second between two status records; never goes back.
    double RecordedAt(uint64_t offset) const;
    // The clock's seconds at an instant of the recording's own seconds.
    double SecondsAtRecorded(double recorded) const;
    // The first instant of the recording's own seconds at which the clock
    // showed `seconds` (or passed it); the end of the recording if it never did.
    double RecordedAtSeconds(double seconds) const;
    // The seconds recorded from the first stamp to the last.
    double SpanSeconds() const { return Anchors.empty() ? 0.0 : Anchors.back().Recorded; }
    int Stamps() const { return static_cast<int>(Anchors.size()); }
    const std::vector<CLogClockStep>& Steps() const { return StepList; }
    // Which run holds the offset: the number of steps at or before it.
    int RunAt(uint64_t offset) const;
    // Times at offsets before this one will not change as stamps are added.
    uint64_t SettledBefore() const { return Anchors.empty() ? 0 : Anchors.back().Offset; }

private:
    struct CAnchor {
        uint64_t Offset;
        double Seconds;   // of the clock
        double Recorded;  // of the recording
        bool StepBefore;  // this stamp starts a new run
    };
    double At(uint64_t offset, bool recorded) const;

    std::vector<CAnchor> Anchors;
    std::vector<CLogClockStep> StepList;
};

// Date and time of day of a timeline value, for printing.
struct CCivilTime {
    int Year, Month, Day, Hour, Minute, Second, Microsecond;
};
CCivilTime CivilTimeOf(double secondsSince2000);

}  // namespace tq
