/*
 * Converts byte offsets in a log to clock seconds or elapsed recording seconds, and converts
 * between those two scales. AddStamp builds a list of anchors, each tying an offset to both
 * scales, plus a list of clock steps; the queries only read them. Lookups by offset or recorded
 * time use binary search, so stamps must arrive in ascending offset order; clock time can jump
 * back, so it is scanned from the start. CivilTimeOf stands apart, splitting a seconds value into
 * date and time.
 */
#include "persistence/LogTimeline.h"

#include <algorithm>
#include <cmath>

#include "persistence/LogFileReader.h"

namespace tq {

bool IsClockStep(int64_t earlierS, int64_t laterS) {
    const int64_t gap = laterS - earlierS;
    return gap < 0 || gap > LOG_CLOCK_STEP_S;
}

double RecordedSecondsBetween(int64_t earlierS, int64_t laterS) {
    // Equal stamps are no step and add 0 seconds; a gap of 2 adds 2, while 3 or -1 adds 1.
    return IsClockStep(earlierS, laterS) ? 1.0 : static_cast<double>(laterS - earlierS);
}

void CLogTimeline::AddStamp(uint64_t offset, const CLogStamp& stamp, uint32_t record) {
    if (!stamp.Valid()) return;
    const int64_t seconds = stamp.Seconds();
    if (Anchors.empty()) {
        Anchors.push_back({offset, static_cast<double>(seconds), 0.0, false});
        return;
    }
    const CAnchor& last = Anchors.back();
    const auto lastSeconds = static_cast<int64_t>(last.Seconds);
    const bool step = IsClockStep(lastSeconds, seconds);
    if (step) StepList.push_back({record, offset, seconds - lastSeconds});
    // The added seconds are never negative, so Recorded stays sorted even when the clock goes
    // back, as the search in SecondsAtRecorded requires.
    Anchors.push_back({offset, static_cast<double>(seconds),
                       last.Recorded + RecordedSecondsBetween(lastSeconds, seconds), step});
}

int CLogTimeline::RunAt(uint64_t offset) const {
    // An offset equal to a step's own offset already belongs to the new run.
    return static_cast<int>(std::upper_bound(StepList.begin(), StepList.end(), offset,
                                             [](uint64_t value, const CLogClockStep& step) {
                                                 return value < step.Offset;
                                             }) -
                            StepList.begin());
}

double CLogTimeline::SecondsAt(uint64_t offset) const { return At(offset, false); }

double CLogTimeline::RecordedAt(uint64_t offset) const { return At(offset, true); }

double CLogTimeline::At(uint64_t offset, bool recorded) const {
    if (Anchors.empty()) return 0.0;
    auto value = [recorded](const CAnchor& a) { return recorded ? a.Recorded : a.Seconds; };
    // The first anchor after the offset.
    const auto after =
        std::upper_bound(Anchors.begin(), Anchors.end(), offset,
                         [](uint64_t v, const CAnchor& anchor) { return v < anchor.Offset; });
    if (after == Anchors.begin()) return value(Anchors.front());
    const CAnchor& before = *(after - 1);
    if (after != Anchors.end()) {
        // The search leaves before.Offset <= offset < after->Offset, so the divisor is never zero,
        // even with duplicate offsets.
        const double share = static_cast<double>(offset - before.Offset) /
                             static_cast<double>(after->Offset - before.Offset);
        // Across a step the clock says nothing: the second between two
        // status records passed.
        const double span = after->StepBefore ? 1.0 : after->Recorded - before.Recorded;
        // Within a run both scales advance equally, so the recorded span also serves clock
        // seconds.
        return value(before) + share * span;
    }
    const CAnchor& first = Anchors.front();
    const double bytes = static_cast<double>(before.Offset - first.Offset);
    const double seconds = before.Recorded - first.Recorded;
    // A single stamp gives no byte rate, so the time stays at that stamp.
    if (bytes <= 0.0 || seconds <= 0.0) return value(before);
    return value(before) + static_cast<double>(offset - before.Offset) * seconds / bytes;
}

double CLogTimeline::SecondsAtRecorded(double recorded) const {
    if (Anchors.empty()) return 0.0;
    const auto after =
        std::upper_bound(Anchors.begin(), Anchors.end(), recorded,
                         [](double v, const CAnchor& anchor) { return v < anchor.Recorded; });
    const CAnchor& before = after == Anchors.begin() ? Anchors.front() : *(after - 1);
    // With clock stamps 100, 101, 200 recorded at 0, 1, 2, the instant 1.5 gives 101.5 and 2 gives
    // 200.
    return before.Seconds + (recorded - before.Recorded);
}

double CLogTimeline::RecordedAtSeconds(double seconds) const {
    for (size_t i = 0; i < Anchors.size(); ++i) {
        const CAnchor& a = Anchors[i];
        // A run that starts at or after the time passed it there.
        if ((i == 0 || a.StepBefore) && a.Seconds >= seconds) return a.Recorded;
        if (i + 1 < Anchors.size() && !Anchors[i + 1].StepBefore && a.Seconds <= seconds &&
            seconds < Anchors[i + 1].Seconds) {
            return a.Recorded + (seconds - a.Seconds);
        }
    }
    return Anchors.empty() ? 0.0 : Anchors.back().Recorded;
}

CCivilTime CivilTimeOf(double secondsSince2000) {
    // Rounding down keeps the fraction non-negative before 2000: -0.25 becomes -1 and 750000
    // microseconds.
    const double whole = std::floor(secondsSince2000);
    int micro = static_cast<int>(std::llround((secondsSince2000 - whole) * 1e6));
    int64_t total = static_cast<int64_t>(whole);
    if (micro >= 1000000) {
        micro -= 1000000;
        ++total;
    }
    int64_t days = total / 86400;
    int64_t rest = total % 86400;
    // Division truncates toward zero, so -1 second must become day -1, second 86399.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days since 2000-01-01.
    const int64_t z = days + 730425;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year,
            month,
            day,
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60),
            micro};
}

}  // namespace tq
