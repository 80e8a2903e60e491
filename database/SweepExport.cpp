/*
 * Reads a log once from header to end and feeds it to the database as rows. The header opens the
 * recording, then time marks and completed sweeps go in as the reader meets them, each numbered by
 * the running count in the result. Commits fall after every full batch of sweeps and once at the
 * end.
 */
#include "database/SweepExport.h"

#include "persistence/LogSweeps.h"
#include "persistence/LogTimeline.h"

namespace tq {

namespace {

constexpr uint64_t BIN_HZ = 50000;
// Sweeps per transaction: bounds the journal (and the server's staging
// table) for recordings of days.
constexpr uint64_t SWEEPS_PER_COMMIT = 50000;

// Little-endian: bytes 01 02 00 00 give 513. The casts come before the shifts so a high top byte
// never shifts into an int's sign bit.
uint32_t U32At(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

bool ExportSweeps(CLogFileReader& reader, const CLogTimeline& timeline, const std::string& fileName,
                  ISweepDatabase& db, CSweepExport& result, std::string& error) {
    result = {};
    // No readable header is not a database fault: the result is true with HeaderRead false, and
    // the database is left untouched.
    if (!reader.ReadHeader()) return true;
    result.HeaderRead = true;
    const CLogHeader& header = reader.Header();
    CRecordingRow recording;
    recording.Serial = header.Serial;
    recording.Firmware = header.Firmware;
    recording.FileName = fileName;
    recording.StartSeconds = timeline.SecondsAt(0);
    recording.EndSeconds = recording.StartSeconds;
    if (!db.BeginRecording(recording, error)) return false;

    CLogSweepAssembler sweeps;
    CLogRecord record;
    CRowsAdded added;
    while (reader.Next(record)) {
        if (record.Type == LOG_TIME_MARK) {
            const CTimeMarkRow mark{result.TimeMarks, timeline.SecondsAt(record.Offset),
                                    U32At(record.Payload)};
            if (!db.AddTimeMark(mark, error)) return false;
            ++result.TimeMarks;
            continue;
        }
        // A sweep may span several records; a row is made only once the assembler reports one
        // finished.
        if (!sweeps.Add(record)) continue;
        const CLogSweep& sweep = sweeps.Sweep();
        CSweepRow row;
        row.Index = result.Sweeps;
        row.Seconds = timeline.SecondsAt(sweep.FirstOffset);
        // BIN_HZ is 64 bits wide, so the product is too: bin 100000 gives 5000000000 Hz, which 32
        // bits could not hold.
        row.StartHz = sweep.Plan.StartBin * BIN_HZ;
        row.StepHz = sweep.Plan.Stride * BIN_HZ;
        // Borrowed from the assembler, which is fed again on the next pass, so AddSweep must
        // finish with the levels before it returns.
        row.Levels = sweep.Levels.data();
        row.Points = static_cast<uint32_t>(sweep.Levels.size());
        if (!db.AddSweep(row, error)) return false;
        recording.EndSeconds = row.Seconds;
        // Counts sweeps read, not rows that were new, and time marks alone never trigger a commit.
        if (++result.Sweeps % SWEEPS_PER_COMMIT == 0) {
            if (!db.Commit(recording.EndSeconds, added, error)) return false;
            // Summed per commit: 120000 new sweeps arrive as 50000, 50000 and 20000.
            result.Added.Sweeps += added.Sweeps;
            result.Added.TimeMarks += added.TimeMarks;
        }
    }
    // The recording ends with its last whole record.
    if (!db.Commit(timeline.SecondsAt(reader.WholeBytes()), added, error)) return false;
    result.Added.Sweeps += added.Sweeps;
    result.Added.TimeMarks += added.TimeMarks;
    return true;
}

}  // namespace tq
