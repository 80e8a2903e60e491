/*
 * Chooses the database engine for a URL and gives both engines one text form for row times.
 */
#include "database/SweepDatabase.h"

#include <cstdio>

#include "database/PostgresDatabase.h"
#include "database/SqliteDatabase.h"
#include "persistence/LogTimeline.h"

namespace tq {

std::unique_ptr<ISweepDatabase> OpenSweepDatabase(const CDatabaseUrl& url, std::string& error) {
    // Only Postgres is tested for, so every other engine value opens as SQLite.
    return url.Engine == EDatabaseEngine::Postgres ? OpenPostgresDatabase(url, error)
                                                   : OpenSqliteDatabase(url, error);
}

std::string RowTimeText(double seconds) {
    const CCivilTime t = CivilTimeOf(seconds);
    char text[40];
    // Zero padding keeps the width fixed, so four-digit years sort as text in time order.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%06d", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second, t.Microsecond);
    return text;
}

}  // namespace tq
