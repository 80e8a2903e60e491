// Completed sweeps of a log as the comma-separated lines of the two common
// sweep tools, so scripts written for them read a Tarnquill survey unchanged:
//
//   rtl_power:    date, time, Hz low, Hz high, Hz step, samples, dB, dB, ...
//                 one line per sweep, time to the second
//   hackrf_sweep: the same columns, one line per 5 MHz of the sweep, time to
//                 the microsecond
//
// Message records carry no time: a sweep's time is interpolated by byte
// offset between the clock stamps of the header and the status records,
// within a run of the clock (never across a step of it). The file is read
// once: sweeps wait for the next stamp, at most a bounded amount of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "tools/LogSummary.h"

namespace tq {

enum class ECsvFormat { RtlPower, HackRfSweep };

constexpr uint64_t HACKRF_LINE_HZ = 5000000;

struct CCsvResult {
    uint64_t Sweeps = 0;
    uint64_t Lines = 0;
};

// Rides along on a pass over the log (SummariseLog) and hands the text out in
// chunks to `write`; Finish() writes the sweeps still waiting for a stamp.
class CLogCsvWriter : public ILogPassListener {
public:
    CLogCsvWriter(ECsvFormat format, const std::function<void(std::string_view)>& write);
    ~CLogCsvWriter() override;
    void OnSweep(const CLogSweep& sweep, const CLogTimeline& timeline) override;
    void OnRecord(const CLogRecord& record, const CLogTimeline& timeline) override;
    void Finish(const CLogTimeline& timeline);
    const CCsvResult& Result() const { return Done; }

private:
    class CPending;
    std::unique_ptr<CPending> Pending;
    CCsvResult Done;
};

// The whole log in memory, from its header to its last whole record; a file
// that is no log gives nothing.
CCsvResult WriteLogCsv(const uint8_t* data, size_t size, ECsvFormat format,
                       const std::function<void(std::string_view)>& write);

// One level in 1/16 dB as "%.2f" writes it, for every 16-bit value.
std::string_view DecibelText(int16_t sixteenths);

}  // namespace tq
