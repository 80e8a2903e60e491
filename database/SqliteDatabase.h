// The SQLite engine: one file, prepared statements inside transactions.
// The file is created by SQLite with its default 0644 less the user's umask.
#pragma once

#include <memory>
#include <string>

#include "database/SweepDatabase.h"

namespace tq {

std::unique_ptr<ISweepDatabase> OpenSqliteDatabase(const CDatabaseUrl& url, std::string& error);

}  // namespace tq
