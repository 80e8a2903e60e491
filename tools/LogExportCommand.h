// tarnquill-log export FILE... --db URL: the completed sweeps and time marks
// of each log into a SQLite file or a PostgreSQL database.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tq {

// The database could not be opened or written.
constexpr int LOG_EXIT_DATABASE = 4;

// args: what follows "export" on the command line; usage reports a wrong
// command line and returns its exit code.
int RunLogExport(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
                 const std::function<int(const std::string&)>& usage);

}  // namespace tq
