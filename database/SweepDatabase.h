// One interface for the two engines that hold exported sweeps. A writer
// opens a recording (its device and file), adds its sweeps and time marks in
// file order, and commits; rows whose key is already there (device,
// recording start, sweep or mark index) are left as they are, so the same
// file exported twice adds nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "database/DatabaseUrl.h"

namespace tq {

// Times are seconds since 2000-01-01 00:00:00 of the recording device's
// clock (local time, as the log's stamps).
struct CRecordingRow {
    std::string Serial;
    std::string Firmware;
    std::string FileName;
    double StartSeconds = 0.0;
    double EndSeconds = 0.0;
};

struct CSweepRow {
    uint64_t Index = 0;  // completed sweeps before it in the recording
    double Seconds = 0.0;
    uint64_t StartHz = 0;
    uint64_t StepHz = 0;
    const int16_t* Levels = nullptr;  // in 1/16 dB; valid for the call only
    uint32_t Points = 0;
};

struct CTimeMarkRow {
    uint64_t Index = 0;  // time marks before it in the recording
    double Seconds = 0.0;
    uint32_t Number = 0;
};

struct CRowsAdded {
    uint64_t Sweeps = 0;
    uint64_t TimeMarks = 0;
};

class ISweepDatabase {
public:
    virtual ~ISweepDatabase() = default;

    // Opens a transaction and the recording's rows (created when missing; its
    // end time only ever grows). False with a reason on a database fault.
    virtual bool BeginRecording(const CRecordingRow& recording, std::string& error) = 0;
    virtual bool AddSweep(const CSweepRow& sweep, std::string& error) = 0;
    virtual bool AddTimeMark(const CTimeMarkRow& mark, std::string& error) = 0;
    // Commits what was added since BeginRecording; `added` counts the rows
    // that were new. The recording stays open for more rows after it.
    virtual bool Commit(double endSeconds, CRowsAdded& added, std::string& error) = 0;
    // Drops what was added since the last commit.
    virtual void Rollback() = 0;
};

// Connects, or opens (creating) the SQLite file with the user's umask, and
// creates the schema where it is missing. Errors never hold the password.
std::unique_ptr<ISweepDatabase> OpenSweepDatabase(const CDatabaseUrl& url, std::string& error);

// "YYYY-MM-DD HH:MM:SS.ffffff" of a row time, as both engines store it.
std::string RowTimeText(double seconds);

}  // namespace tq
