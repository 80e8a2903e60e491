/*
 * Turns a log held in memory into comma-separated lines, reading the same bytes twice. The first
 * pass gathers the clock stamps, because the stamp that follows a sweep is needed to time it; the
 * second assembles the sweeps and prints them. Level texts come from a table built on first use.
 * Lines collect in a buffer that goes to the caller's function when it is full and once more when
 * the buffer object is destroyed.
 */
#include "tools/LogCsv.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
    explicit CChunkedText(const std::function<void(std::string_view)>& write) : Write(write) {
        Text.resize(CHUNK_BYTES);
    }
    ~CChunkedText() { Flush(); }
    // Room for at least n characters at Tail().
    char* Reserve(size_t n) {
        // Committed text is handed out before any resize. The pointer returned holds only until
        // the next Reserve, and nothing counts as written until Commit.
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
    // Only a reference is kept, and the destructor still calls through it, so the function must
    // outlive this object.
    const std::function<void(std::string_view)>& Write;
    std::string Text;
    size_t Used = 0;
};

// Ends without a separator, because each level's text brings its own ", ".
std::string LineStart(const CCivilTime& t, ECsvFormat format, uint64_t low, uint64_t high,
                      uint64_t step, unsigned samples) {
    char text[160];
    if (format == ECsvFormat::RtlPower) {
        std::snprintf(text, sizeof text,
                      "%04d-%02d-%02d, %02d:%02d:%02d, %" PRIu64 ", %" PRIu64 ", %" PRIu64
                      ".00, %u",
                      t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, low, high, step, samples);
    } else {
        std::snprintf(text, sizeof text,
                      "%04d-%02d-%02d, %02d:%02d:%02d.%06d, %" PRIu64 ", %" PRIu64 ", %" PRIu64
                      ".00, %u",
                      t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, t.Microsecond, low, high,
                      step, samples);
    }
    return text;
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

}  // namespace

std::string_view DecibelText(int16_t sixteenths) { return Decibels().Text(sixteenths); }

CCsvResult WriteLogCsv(const uint8_t* data, size_t size, ECsvFormat format,
                       const std::function<void(std::string_view)>& write) {
    CCsvResult result;
    // First the clock stamps, so every sweep can be timed from both sides.
    CLogTimeline timeline;
    {
        CLogFileReader reader(data, size);
        if (!reader.ReadHeader()) return result;
        timeline.AddStamp(0, reader.Header().Stamp);
        CLogRecord record;
        while (reader.Next(record)) {
            if (record.Type == LOG_STATUS) {
                timeline.AddStamp(record.Offset, CLogFileReader::StampAt(record.Payload));
            }
        }
    }
    CLogFileReader reader(data, size);
    // A new reader must get past the header again before Next; the first pass has already shown
    // that it reads.
    reader.ReadHeader();
    CLogSweepAssembler sweeps;
    CChunkedText out(write);
    CLogRecord record;
    while (reader.Next(record)) {
        // Add returns true only for a record that completes a sweep, so one cut off by the end of
        // the log is not printed.
        if (!sweeps.Add(record)) continue;
        const CLogSweep& sweep = sweeps.Sweep();
        const CLogSweepPlan& plan = sweep.Plan;
        const CCivilTime time = CivilTimeOf(timeline.SecondsAt(sweep.FirstOffset));
        const uint64_t step = plan.Stride * BIN_HZ;
        const uint64_t low = plan.StartBin * BIN_HZ;
        const size_t bins = sweep.Levels.size();
        // Stride 1 gives 5000000 / 50000 = 100 levels a line, stride 20 gives 5. A step above 5
        // MHz would give 0 and the loop below would never advance, hence the minimum of 1.
        const size_t perLine =
            format == ECsvFormat::RtlPower ? bins : std::max<size_t>(1, HACKRF_LINE_HZ / step);
        for (size_t first = 0; first < bins; first += perLine) {
            // The last line may be shorter: 250 bins at 100 a line give 100, 100 and 50, and its
            // upper frequency follows the real count.
            const size_t n = std::min(perLine, bins - first);
            const uint64_t lineLow = low + first * step;
            out.Add(LineStart(time, format, lineLow, lineLow + n * step, step, plan.Samples));
            AddLevels(out, sweep.Levels.data() + first, n);
            ++result.Lines;
        }
        ++result.Sweeps;
    }
    return result;
}

}  // namespace tq
