/*
 * Turns a finished CLogSummary into the texts of check and info, the exit code of check, and
 * phrases about clock steps. LogCheckExit maps the ending to a code, and LogCheckText picks its
 * verdict word from that code, so the two cannot disagree. LogInfoText hands over to LogCheckText
 * when no header was read; otherwise both finish with the same EndingText. No state is kept
 * between calls: each text is built from the arguments alone.
 */
#include "tools/LogReport.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

namespace tq {

// The buffer holds 511 characters and the terminator, and vsnprintf cuts off the rest. Text
// without a length limit, such as a path, is therefore appended by the callers outside this call.
std::string LogFormat(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string LogPrintable(const std::string& text) {
    std::string out;
    // The unsigned type matters: where char is signed, byte 0xE9 would be passed on as a negative
    // int and print as FFFFFFE9 instead of E9.
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += LogFormat("\\x%02X", c);
        }
    }
    return out;
}

namespace {

std::string StampText(const CLogStamp& stamp) {
    if (!stamp.Valid()) {
        // An invalid stamp still shows its raw fields, month first, so the reader can see what the
        // log holds instead of a date.
        return LogFormat("not set (%u/%u/%u %u:%u:%u)", stamp.Month, stamp.Day, stamp.Year,
                         stamp.Hour, stamp.Minute, stamp.Second);
    }
    // The year is stored as an offset from 2000: 24 prints as 2024.
    return LogFormat("%04d-%02u-%02u %02u:%02u:%02u", 2000 + stamp.Year, stamp.Month, stamp.Day,
                     stamp.Hour, stamp.Minute, stamp.Second);
}

std::string EndingText(const CLogSummary& s) {
    switch (s.Ending) {
        case ELogEnding::Closed:
            return LogFormat("closed: the closing record counts %" PRIu32
                             " records, as the file holds",
                             s.ClosingCount);
        case ELogEnding::Unclosed:
            return LogFormat("no closing record: the recording was not stopped; %" PRIu32
                             " whole records, %" PRIu64 " bytes",
                             s.RecordsRead, s.WholeBytes);
        case ELogEnding::Torn:
            return LogFormat("torn at offset %" PRIu64 ": %s; readable up to there (%" PRIu32
                             " whole records)",
                             s.FaultOffset, s.FaultText.c_str(), s.RecordsRead);
        case ELogEnding::Damaged:
        case ELogEnding::Reading:
            break;
    }
    // Reached for Damaged and for Reading, which is also the value a summary starts with.
    return LogFormat("damaged at offset %" PRIu64 ": %s; %" PRIu32 " whole records before it",
                     s.FaultOffset, s.FaultText.c_str(), s.RecordsRead);
}

}  // namespace

std::string ClockStepText(const CLogClockStep& step) {
    // The sign becomes a word and the number its magnitude: -3600 reads "back 3600 s", 3600 reads
    // "forward 3600 s".
    const int64_t seconds = step.Seconds < 0 ? -step.Seconds : step.Seconds;
    return LogFormat("clock set %s %" PRId64 " s at record %" PRIu32,
                     step.Seconds < 0 ? "back" : "forward", seconds, step.Record);
}

std::string ClockStepsText(const CLogTimeline& timeline, const char* separator) {
    if (timeline.Steps().empty()) return "none";
    std::string out;
    for (const CLogClockStep& step : timeline.Steps()) {
        if (!out.empty()) out += separator;
        out += ClockStepText(step);
    }
    return out;
}

int LogCheckExit(const CLogSummary& summary) {
    switch (summary.Ending) {
        case ELogEnding::Closed:
            return LOG_EXIT_SOUND;
        case ELogEnding::Unclosed:
        case ELogEnding::Torn:
            return LOG_EXIT_INCOMPLETE;
        // Any ending not listed above counts as damaged, so an ending added later is not reported
        // as sound by accident.
        default:
            return LOG_EXIT_DAMAGED;
    }
}

std::string LogCheckText(const std::string& path, const CLogSummary& summary) {
    // Without a header there are no counts to tell of, so the fault text stands alone. A header
    // that was cut short ends as Torn and goes on to the "incomplete" verdict below.
    if (!summary.HeaderRead && summary.Ending != ELogEnding::Torn) {
        return LogPrintable(path) + ": " + summary.FaultText + "\n";
    }
    const char* verdict = LogCheckExit(summary) == LOG_EXIT_SOUND        ? "sound"
                          : LogCheckExit(summary) == LOG_EXIT_INCOMPLETE ? "incomplete"
                                                                         : "damaged";
    return LogPrintable(path) + ": " + verdict + ", " + EndingText(summary) + "\n";
}

std::string LogInfoText(const std::string& path, const CLogSummary& s) {
    if (!s.HeaderRead) return LogCheckText(path, s);
    const CLogHeader& h = s.Header;
    std::string out =
        "File:            " + LogPrintable(path) + LogFormat(" (%" PRIu64 " bytes)\n", s.FileBytes);
    out += "Signature:       " + LogPrintable(h.Signature) +
           LogFormat(", format version %u\n", h.Version);
    out += "Firmware:        " + LogPrintable(h.Firmware) + "\n";
    out += "Serial number:   " + LogPrintable(h.Serial) + "\n";
    out += "Started:         " + StampText(h.Stamp) + "\n";
    out += LogFormat("Bands:           %u\n", h.BandCount);
    // The count comes from the file and may exceed the slots. It is printed as recorded above,
    // while the loop stops at LOG_BAND_SLOTS to keep its index in range.
    const int shown = h.BandCount < LOG_BAND_SLOTS ? h.BandCount : LOG_BAND_SLOTS;
    for (int i = 0; i < shown; ++i) {
        // Band edges are stored in steps of 0.05 MHz: 48000 prints as 2400.00 MHz.
        out += LogFormat("  %.2f MHz to %.2f MHz\n", h.BandStart[i] * 0.05, h.BandStop[i] * 0.05);
    }
    out += LogFormat("Markers:         marker %s at bin %" PRIu32 ", delta %s at bin %" PRIu32 "\n",
                     h.Markers.MarkerOn ? "on" : "off", h.Markers.MarkerBin,
                     h.Markers.DeltaOn ? "on" : "off", h.Markers.DeltaBin);
    out += LogFormat("Duration:        %.0f s (from %d clock stamps)\n", s.Timeline.SpanSeconds(),
                     s.Timeline.Stamps());
    out += "Clock steps:     " + ClockStepsText(s.Timeline, "\n                 ") + "\n";
    uint64_t messages = 0;
    std::string types;
    for (int t = 0; t < 256; ++t) {
        // Types for which LogPayloadBytes gives a negative result are the ones listed as messages.
        // Two such types with 3 and 2 records give a total of 5 and two entries joined by a comma.
        if (LogPayloadBytes(static_cast<uint8_t>(t)) >= 0 || s.ByType[t] == 0) continue;
        messages += s.ByType[t];
        types += LogFormat("%s%d: %" PRIu64, types.empty() ? "" : ", ", t, s.ByType[t]);
    }
    out += LogFormat("Records:         %" PRIu32 " (header 1, status %" PRIu64
                     ", time mark %" PRIu64 ", closing %" PRIu64 ", messages %" PRIu64 ")\n",
                     s.RecordsRead, s.ByType[LOG_STATUS], s.ByType[LOG_TIME_MARK],
                     s.ByType[LOG_END], messages);
    out += "Messages (type): " + (types.empty() ? std::string("none") : types) + "\n";
    out += LogFormat("Sweeps:          %" PRIu64 " completed (%" PRIu64 " triggered)\n", s.Sweeps,
                     s.TriggeredSweeps);
    out += "Ending:          " + EndingText(s) + "\n";
    return out;
}

}  // namespace tq
