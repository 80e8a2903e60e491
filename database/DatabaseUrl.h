// Where the sweeps go: "sqlite:PATH" (or a bare path) for a SQLite file,
// "postgresql://..." or "postgres://..." for a PostgreSQL server, handed to
// libpq as it is so its own means (PGPASSFILE, ~/.pgpass, PGSSLMODE, service
// files) work as usual. A password in the URL is never shown: every text
// about a database names it by ShownUrl.
#pragma once

#include <string>

namespace tq {

enum class EDatabaseEngine { Sqlite, Postgres };

struct CDatabaseUrl {
    EDatabaseEngine Engine = EDatabaseEngine::Sqlite;
    std::string Target;    // the SQLite file, or the URL as libpq takes it
    std::string Password;  // as it appears in the URL, to keep it out of messages
};

// False with a reason (which never holds the password) when the text names
// no engine this program has.
bool ParseDatabaseUrl(const std::string& text, CDatabaseUrl& out, std::string& error);

// The URL with any password left out: "postgresql://ann@host/db".
std::string ShownUrl(const std::string& text);

// `text` with every occurrence of the password (raw or percent-encoded)
// replaced by "***", for messages that come from the engines.
std::string WithoutPassword(std::string text, const CDatabaseUrl& url);

}  // namespace tq
