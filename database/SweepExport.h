// One log's records into rows: its device and recording, every completed
// sweep (timed by the log's clock stamps) and every time mark, read from the
// header to the last whole record. A damaged log gives its readable part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "database/SweepDatabase.h"
#include "persistence/LogFileReader.h"

namespace tq {

struct CSweepExport {
    bool HeaderRead = false;
    uint64_t Sweeps = 0;     // completed sweeps read
    uint64_t TimeMarks = 0;  // time marks read
    CRowsAdded Added;        // of those, the rows that were new
};

// False with a reason when the database failed; nothing of the file is then
// committed past the last whole batch.
bool ExportSweeps(const uint8_t* data, size_t size, const std::string& fileName, ISweepDatabase& db,
                  CSweepExport& result, std::string& error);

}  // namespace tq
