/*
 * Copies the sweeps and time marks of one or more log files into a database, as a command that
 * returns an exit code. The command line is checked in full and the database opened before the
 * first file is touched. Each file is then read twice through the same source, first for its
 * timeline and then for its rows. A file that cannot be read is reported and passed over, while a
 * database failure ends the run.
 */
#include "tools/LogExportCommand.h"

#include <filesystem>

#include "database/SweepExport.h"
#include "persistence/LogByteSource.h"
#include "tools/LogReport.h"
#include "tools/LogSummary.h"
#include "tools/LogTool.h"

namespace tq {

namespace {
constexpr const char* PROGRAM = "tarnquill-log";
}  // namespace

int RunLogExport(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
                 const std::function<int(const std::string&)>& usage) {
    std::vector<std::string> paths;
    std::string urlText;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(LogToolHelpText().c_str(), out);
            return 0;
        }
        if (arg == "--db") {
            if (i + 1 >= args.size()) return usage("--db needs a URL");
            // The next argument is the value whatever it looks like, and a later --db replaces an
            // earlier one.
            urlText = args[++i];
        } else if (arg.rfind("--db=", 0) == 0) {
            urlText = arg.substr(5);
        } else if (!arg.empty() && arg[0] == '-') {
            return usage("unknown option '" + arg + "'");
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) return usage("no file given");
    if (urlText.empty()) return usage("export needs --db URL");
    // Messages print this form of the URL; the text as typed goes only to the parser.
    const std::string shown = ShownUrl(urlText);
    CDatabaseUrl url;
    std::string error;
    if (!ParseDatabaseUrl(urlText, url, error)) return usage(shown + ": " + error);
    const std::unique_ptr<ISweepDatabase> db = OpenSweepDatabase(url, error);
    if (!db) {
        std::fprintf(err, "%s: %s: %s\n", PROGRAM, shown.c_str(), error.c_str());
        return LOG_EXIT_DATABASE;
    }

    int exit = 0;
    for (const std::string& path : paths) {
        // Read twice: the clock stamps first, so every sweep is timed from
        // both sides, then the sweeps; never held whole in memory.
        CLogFdSource file;
        if (!file.OpenRegular(path, error)) {
            std::fprintf(err, "%s: cannot read %s: %s\n", PROGRAM, path.c_str(), error.c_str());
            // The highest code so far is kept, so a good file after a bad one does not turn the
            // result back to 0.
            exit = std::max(exit, LOG_EXIT_UNREADABLE);
            continue;
        }
        CLogSummary summary;
        {
            CLogFileReader first(file);
            // The first reader is gone before the second pass, but the source stays where it
            // stopped, hence the Rewind below.
            summary = SummariseLog(first);
        }
        CLogFileReader reader(file);
        CSweepExport result;
        const std::string name = std::filesystem::path(path).filename().string();
        if (!file.Rewind() || summary.ReadFailed) {
            std::fprintf(
                err, "%s: cannot read %s: %s\n", PROGRAM, path.c_str(),
                summary.ReadFailed ? summary.FaultText.c_str() : "it cannot be read twice");
            exit = std::max(exit, LOG_EXIT_UNREADABLE);
            continue;
        }
        if (!ExportSweeps(reader, summary.Timeline, name, *db, result, error)) {
            std::fprintf(err, "%s: %s: %s\n", PROGRAM, shown.c_str(), error.c_str());
            // The remaining files would go to the same database, so they are not tried, and this
            // code replaces what earlier files left in exit.
            return LOG_EXIT_DATABASE;
        }
        // The readable part is in; say where the rest was lost.
        if (!summary.HeaderRead || summary.Ending == ELogEnding::Damaged ||
            summary.Ending == ELogEnding::Torn) {
            std::fputs(LogCheckText(path, summary).c_str(), err);
        }
        // A torn ending gets its message above but leaves the exit code alone; damage or a missing
        // header raises it.
        if (!summary.HeaderRead || summary.Ending == ELogEnding::Damaged) {
            exit = std::max(exit, LOG_EXIT_DAMAGED);
        }
        if (!result.HeaderRead) continue;
        std::fprintf(out, "%s: %llu sweeps, %llu time marks; %llu sweeps and %llu time marks new\n",
                     path.c_str(), static_cast<unsigned long long>(result.Sweeps),
                     static_cast<unsigned long long>(result.TimeMarks),
                     static_cast<unsigned long long>(result.Added.Sweeps),
                     static_cast<unsigned long long>(result.Added.TimeMarks));
    }
    return exit;
}

}  // namespace tq
