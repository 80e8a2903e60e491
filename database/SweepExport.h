// One log's records into rows: its device and recording, every completed
// sweep (timed by the log's clock stamps) and every time mark, read from the
// header to the last whole record. A damaged log gives its readable part.
// Payloads are used only until the next record, so the reader may stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "database/SweepDatabase.h"
#include "persistence/LogFileReader.h"
#include "persistence/LogTimeline.h"

namespace tq {

struct CSweepExport {
    bool HeaderRead = false;
    uint64_t Sweeps = 0;     // completed sweeps read
    uint64_t TimeMarks = 0;  // time marks read
    CRowsAdded Added;        // of those, the rows that were new
};

// Reads `reader` (its header not read yet) to its end; `timeline` holds the
// clock stamps of the whole log (a first pass), so every sweep is timed from
// both sides. False with a reason when the database failed; what was
// committed before stays.
bool ExportSweeps(CLogFileReader& reader, const CLogTimeline& timeline, const std::string& fileName,
                  ISweepDatabase& db, CSweepExport& result, std::string& error);

}  // namespace tq
