// When each record of a log was written, as far as the file can tell: message
// records carry no time, so times are interpolated by byte offset between the
// header's and the status records' clock stamps (one second resolution), and
// carried on at the recording's mean byte rate after the last stamp.
#pragma once

#include <cstdint>
#include <vector>

namespace tq {

struct CLogRecord;
struct CLogStamp;

class CLogTimeline {
public:
    // Stamps come in file order; a stamp that is no valid date is skipped.
    void AddStamp(uint64_t offset, const CLogStamp& stamp);

    bool Empty() const { return Anchors.empty(); }
    // Seconds since 2000-01-01 00:00:00 of the recording's clock.
    double SecondsAt(uint64_t offset) const;
    // From the first stamp to the last, in seconds.
    double SpanSeconds() const;
    int Stamps() const { return static_cast<int>(Anchors.size()); }

private:
    struct CAnchor {
        uint64_t Offset;
        double Seconds;
    };
    std::vector<CAnchor> Anchors;
};

// Date and time of day of a timeline value, for printing.
struct CCivilTime {
    int Year, Month, Day, Hour, Minute, Second, Microsecond;
};
CCivilTime CivilTimeOf(double secondsSince2000);

}  // namespace tq
