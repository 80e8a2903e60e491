#include "tools/LogCsv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "persistence/LogFileReader.h"
#include "persistence/LogSweeps.h"
#include "persistence/LogTimeline.h"

namespace tq {

namespace {

// The 64-bit type makes the products with bin numbers 64 bits wide: bin 48000 is 2400000000 Hz,
// more than a signed 32-bit integer holds.
constexpr uint64_t BIN_HZ = 50000;
constexpr size_t CHUNK_BYTES = 1 << 16;

// Every level's text with the ", " before it, built once: the levels are
// sixteenths of a dB, so each has an exact decimal value and the rounding to
// hundredths is done here in integers, ties to even as printf does. Each entry
// sits in a 16-byte slot, so a line is built by whole-slot copies.
class CDecibelTable {
public:
    // The longest text, ", -2048.00", takes 10 characters and its terminator, so it fits the 15
    // bytes that the length byte leaves.
    static constexpr size_t SLOT = 16;

    CDecibelTable() {
        // The counter is an int because an int16_t could never pass 32767 and end the loop.
        for (int v = -32768; v <= 32767; ++v) {
            const int magnitude = std::abs(v);
            // A sixteenth is 6.25 hundredths, or 25 quarters of a hundredth. Level 2 gives 50
            // quarters, 12 with rest 2: a tie on an even number, so 0.12. Level 6 gives 150, 37
            // with rest 2: odd, so 0.38.
            const int quarters = magnitude * 25;  // hundredths x 4
            int hundredths = quarters / 4;
            const int rest = quarters % 4;
            if (rest == 3 || (rest == 2 && (hundredths & 1) != 0)) ++hundredths;
            Entry& e = Entries[static_cast<uint16_t>(v)];
            // The sign is written apart from the digits, since the whole part of a level such as
            // -0.50 is 0 and could not carry it.
            const int n = std::snprintf(e.Text, sizeof e.Text, ", %s%d.%02d", v < 0 ? "-" : "",
                                        hundredths / 100, hundredths % 100);
            e.Length = static_cast<uint8_t>(n);
        }
    }
    // Leaves out the leading ", ". The view points into the table, so it stays valid as long as
    // the table does.
    std::string_view Text(int16_t v) const {
        const Entry& e = Entries[static_cast<uint16_t>(v)];
        return {e.Text + 2, static_cast<size_t>(e.Length - 2)};
    }
    // Writes ", " and the level at out, which has room for a whole slot;
    // returns the characters that count.
    size_t Put(char* out, int16_t v) const {
        const Entry& e = Entries[static_cast<uint16_t>(v)];
        // Bytes past the returned length are leftovers: the next Put writes over them, or Commit
        // leaves them out.
        std::memcpy(out, e.Text, SLOT);
        return e.Length;
    }

private:
    struct Entry {
        char Text[SLOT - 1];
        uint8_t Length;
    };
    std::array<Entry, 65536> Entries;
};

const CDecibelTable& Decibels() {
    static const CDecibelTable table;
    return table;
}

class CChunkedText {
public:
    explicit CChunkedText(std::function<void(std::string_view)> write) : Write(std::move(write)) {
        Text.resize(CHUNK_BYTES);
    }
    ~CChunkedText() { Flush(); }
    // Room for at least n characters at Tail().
    char* Reserve(size_t n) {
        if (Used + n > Text.size()) {
            Flush();
            if (n > Text.size()) Text.resize(n);
        }
        return Text.data() + Used;
    }
    void Commit(size_t n) { Used += n; }
    void Add(std::string_view s) {
        std::memcpy(Reserve(s.size()), s.data(), s.size());
        Commit(s.size());
    }
    void Flush() {
        if (Used > 0) Write(std::string_view(Text.data(), Used));
        Used = 0;
    }

private:
    std::function<void(std::string_view)> Write;
    std::string Text;
    size_t Used = 0;
};

// "date, time" of a sweep, as each format writes it.
std::string TimeText(const CCivilTime& t, ECsvFormat format) {
    char text[64];
    if (format == ECsvFormat::RtlPower) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d, %02d:%02d:%02d", t.Year, t.Month, t.Day,
                      t.Hour, t.Minute, t.Second);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d, %02d:%02d:%02d.%06d", t.Year, t.Month,
                      t.Day, t.Hour, t.Minute, t.Second, t.Microsecond);
    }
    return text;
}

// ", number" at p; returns the end.
char* PutNumber(char* p, uint64_t value) {
    *p++ = ',';
    *p++ = ' ';
    return std::to_chars(p, p + 24, value).ptr;
}

// The line's columns before the levels: time, Hz low, Hz high, Hz step, samples.
void AddLineStart(CChunkedText& out, const std::string& time, uint64_t low, uint64_t high,
                  uint64_t step, unsigned samples) {
    char* const start = out.Reserve(time.size() + 4 * 26 + 3);
    char* p = start;
    std::memcpy(p, time.data(), time.size());
    p += time.size();
    p = PutNumber(p, low);
    p = PutNumber(p, high);
    p = PutNumber(p, step);
    *p++ = '.';
    *p++ = '0';
    *p++ = '0';
    p = PutNumber(p, samples);
    out.Commit(static_cast<size_t>(p - start));
}

void AddLevels(CChunkedText& out, const int16_t* levels, size_t n) {
    const CDecibelTable& table = Decibels();
    // Put copies a full slot even for a short text, so the room is a slot per level plus the
    // newline; only what was really used is committed.
    char* p = out.Reserve(n * CDecibelTable::SLOT + 1);
    char* const start = p;
    for (size_t i = 0; i < n; ++i) p += table.Put(p, levels[i]);
    *p++ = '\n';
    out.Commit(static_cast<size_t>(p - start));
}

// Levels held while sweeps wait for the stamp after them; a log without
// status records for that long is stamped from the byte rate instead.
constexpr size_t PENDING_LEVELS_MAX = size_t{4} << 20;

}  // namespace

std::string_view DecibelText(int16_t sixteenths) { return Decibels().Text(sixteenths); }

// Sweeps read but not yet written, in file order.
class CLogCsvWriter::CPending {
public:
    CPending(ECsvFormat format, const std::function<void(std::string_view)>& write)
        : Format(format), Out(write) {}

    void Add(const CLogSweep& sweep) {
        if (Count == Sweeps.size()) Sweeps.emplace_back();
        CLogSweep& kept = Sweeps[Count++];
        kept.Plan = sweep.Plan;
        kept.FirstOffset = sweep.FirstOffset;
        kept.LastOffset = sweep.LastOffset;
        kept.Levels.assign(sweep.Levels.begin(), sweep.Levels.end());
        Levels += sweep.Levels.size();
    }
    bool Full() const { return Levels > PENDING_LEVELS_MAX; }

    void WriteAll(const CLogTimeline& timeline, CCsvResult& result) {
        for (size_t i = 0; i < Count; ++i) Write(Sweeps[i], timeline, result);
        Count = 0;
        Levels = 0;
    }
    void Flush() { Out.Flush(); }

private:
    void Write(const CLogSweep& sweep, const CLogTimeline& timeline, CCsvResult& result) {
        const CLogSweepPlan& plan = sweep.Plan;
        double seconds = timeline.SecondsAt(sweep.FirstOffset);
        // Within a run the stamps never go back, even where the byte rate
        // had to stand in for a stamp that came later.
        const int run = timeline.RunAt(sweep.FirstOffset);
        if (run == LastRun && seconds < LastSeconds) seconds = LastSeconds;
        LastRun = run;
        LastSeconds = seconds;
        const std::string time = TimeText(CivilTimeOf(seconds), Format);
        const uint64_t step = plan.Stride * BIN_HZ;
        const uint64_t low = plan.StartBin * BIN_HZ;
        const size_t bins = sweep.Levels.size();
        const size_t perLine =
            Format == ECsvFormat::RtlPower ? bins : std::max<size_t>(1, HACKRF_LINE_HZ / step);
        for (size_t first = 0; first < bins; first += perLine) {
            const size_t n = std::min(perLine, bins - first);
            const uint64_t lineLow = low + first * step;
            AddLineStart(Out, time, lineLow, lineLow + n * step, step, plan.Samples);
            AddLevels(Out, sweep.Levels.data() + first, n);
            ++result.Lines;
        }
        ++result.Sweeps;
    }

    ECsvFormat Format;
    CChunkedText Out;
    std::vector<CLogSweep> Sweeps;  // the first Count are waiting; the rest keep their memory
    size_t Count = 0;
    size_t Levels = 0;
    int LastRun = -1;
    double LastSeconds = 0.0;
};

CLogCsvWriter::CLogCsvWriter(ECsvFormat format, const std::function<void(std::string_view)>& write)
    : Pending(std::make_unique<CPending>(format, write)) {}

CLogCsvWriter::~CLogCsvWriter() = default;

void CLogCsvWriter::OnSweep(const CLogSweep& sweep, const CLogTimeline& timeline) {
    Pending->Add(sweep);
    if (Pending->Full()) Pending->WriteAll(timeline, Done);
}

void CLogCsvWriter::OnRecord(const CLogRecord& record, const CLogTimeline& timeline) {
    // Every waiting sweep lies before this stamp, so its time is final.
    if (record.Type == LOG_STATUS) Pending->WriteAll(timeline, Done);
}

void CLogCsvWriter::Finish(const CLogTimeline& timeline) {
    Pending->WriteAll(timeline, Done);
    Pending->Flush();
}

CCsvResult WriteLogCsv(const uint8_t* data, size_t size, ECsvFormat format,
                       const std::function<void(std::string_view)>& write) {
    CLogFileReader reader(data, size);
    CLogCsvWriter csv(format, write);
    const CLogSummary summary = SummariseLog(reader, &csv);
    csv.Finish(summary.Timeline);
    return csv.Result();
}

}  // namespace tq
