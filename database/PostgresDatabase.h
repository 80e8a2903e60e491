// The PostgreSQL engine over libpq: the URL goes to libpq as it is, so its
// password file, service files and SSL settings apply; sweeps go in by COPY
// into a temporary table and from there into the sweeps table, skipping
// rows already there.
#pragma once

#include <memory>
#include <string>

#include "database/SweepDatabase.h"

namespace tq {

std::unique_ptr<ISweepDatabase> OpenPostgresDatabase(const CDatabaseUrl& url, std::string& error);

}  // namespace tq
