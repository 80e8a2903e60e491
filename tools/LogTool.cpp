#include "tools/LogTool.h"

#include "persistence/LogFileMapping.h"
#include "tools/LogCsv.h"
#include "tools/LogExportCommand.h"
#include "tools/LogReport.h"
#include "tools/LogSummary.h"

namespace tq {

namespace {

constexpr const char* PROGRAM = "tarnquill-log";

int Usage(std::FILE* err, const std::string& problem) {
    std::fprintf(err, "%s: %s\nTry '%s --help'.\n", PROGRAM, problem.c_str(), PROGRAM);
    return LOG_EXIT_USAGE;
}

bool Map(CLogFileMapping& file, const std::string& path, std::FILE* err) {
    std::string error;
    if (file.Open(path, error)) return true;
    std::fprintf(err, "%s: cannot read %s: %s\n", PROGRAM, path.c_str(), error.c_str());
    return false;
}

}  // namespace

std::string LogToolHelpText() {
    return "Usage: tarnquill-log COMMAND FILE [OPTIONS]\n"
           "Reads a Tarnquill sweep log (.qz), as the analyzer records it.\n"
           "\n"
           "Commands:\n"
           "  info FILE     the header (signature, version, firmware, serial number, start\n"
           "                date and time, band table, marker stamp), the duration from\n"
           "                the status records, the records by type, the completed sweeps,\n"
           "                and how the file ends\n"
           "  check FILE    whether the file is sound; names the offset and the fault\n"
           "  csv FILE [--format rtl_power|hackrf_sweep]\n"
           "                every completed sweep as comma-separated lines on standard\n"
           "                output: date, time, Hz low, Hz high, Hz step, samples, then\n"
           "                one dB value per point; rtl_power (the default) writes one\n"
           "                line per sweep, hackrf_sweep one line per 5 MHz\n"
           "  export FILE... --db URL\n"
           "                every completed sweep and time mark into a database:\n"
           "                sqlite:PATH (the default kind; a bare path is a SQLite file)\n"
           "                or postgresql://[USER@]HOST[:PORT]/DB; exporting a file\n"
           "                again adds nothing. Put a password in ~/.pgpass, not the URL\n"
           "\n"
           "Sweep times are interpolated: message records carry no time, so each sweep\n"
           "is placed by its position in the file between the clock stamps of the header\n"
           "and of the status records, which the analyzer writes once a second. The\n"
           "stamps are the recording device's local time, to the second.\n"
           "\n"
           "Exit status of check (and of info for a file that is no log):\n"
           "  0  sound: ends with a closing record whose count matches\n"
           "  1  incomplete: no closing record (the recording was not stopped), or the\n"
           "     last record is torn (the program ended while writing it); every\n"
           "     record before that offset is whole\n"
           "  2  damaged: not a Tarnquill log, or a fault before the end\n"
           "  3  the file cannot be read\n"
           "  4  export: the database could not be opened or written\n"
           " 64  wrong command line\n";
}

int RunLogTool(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    if (args.empty()) return Usage(err, "no command given");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(LogToolHelpText().c_str(), out);
        return 0;
    }
    if (command == "export") {
        return RunLogExport(std::vector<std::string>(args.begin() + 1, args.end()), out, err,
                            [err](const std::string& problem) { return Usage(err, problem); });
    }
    if (command != "info" && command != "check" && command != "csv") {
        return Usage(err, "unknown command '" + command + "'");
    }
    std::string path;
    ECsvFormat format = ECsvFormat::RtlPower;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(LogToolHelpText().c_str(), out);
            return 0;
        }
        if (command == "csv" && (arg == "--format" || arg.rfind("--format=", 0) == 0)) {
            std::string value;
            if (arg == "--format") {
                if (i + 1 >= args.size()) return Usage(err, "--format needs a value");
                value = args[++i];
            } else {
                value = arg.substr(9);
            }
            if (value == "rtl_power") {
                format = ECsvFormat::RtlPower;
            } else if (value == "hackrf_sweep") {
                format = ECsvFormat::HackRfSweep;
            } else {
                return Usage(err, "unknown format '" + value + "' (rtl_power or hackrf_sweep)");
            }
            continue;
        }
        if (!arg.empty() && arg[0] == '-') return Usage(err, "unknown option '" + arg + "'");
        if (!path.empty()) return Usage(err, "one file at a time");
        path = arg;
    }
    if (path.empty()) return Usage(err, "no file given");

    CLogFileMapping file;
    if (!Map(file, path, err)) return LOG_EXIT_UNREADABLE;
    if (command == "csv") {
        const CLogSummary summary = SummariseLog(file.Data(), file.Size());
        if (!summary.HeaderRead) {
            std::fputs(LogCheckText(path, summary).c_str(), err);
            return LOG_EXIT_DAMAGED;
        }
        WriteLogCsv(file.Data(), file.Size(), format, [out](std::string_view text) {
            std::fwrite(text.data(), 1, text.size(), out);
        });
        if (std::fflush(out) != 0 || std::ferror(out)) {
            std::fprintf(err, "%s: could not write the output\n", PROGRAM);
            return LOG_EXIT_UNREADABLE;
        }
        // The sweeps up to a fault are written; say where the rest was lost.
        if (summary.Ending == ELogEnding::Damaged || summary.Ending == ELogEnding::Torn) {
            std::fputs(LogCheckText(path, summary).c_str(), err);
        }
        return summary.Ending == ELogEnding::Damaged ? LOG_EXIT_DAMAGED : 0;
    }
    const CLogSummary summary = SummariseLog(file.Data(), file.Size());
    if (command == "info") {
        std::fputs(LogInfoText(path, summary).c_str(), summary.HeaderRead ? out : err);
        return summary.HeaderRead ? 0 : LogCheckExit(summary);
    }
    std::fputs(LogCheckText(path, summary).c_str(), out);
    return LogCheckExit(summary);
}

}  // namespace tq
