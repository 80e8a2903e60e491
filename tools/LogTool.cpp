/*
 * Turns one command line of tarnquill-log into a pass over a log and an exit code. RunLogTool
 * answers version and help itself, hands report, export and plot to their own runners, and parses
 * the arguments of info, check and csv here. Those three open the file with OpenLog and read it
 * once with ReadLog; csv hangs its writer into that pass as a listener, while info and check need
 * just the summary that comes back. SayReadFailure has to be asked before the summary is judged,
 * since a failed read says nothing about whether the log is sound.
 */
#include "tools/LogTool.h"

#include <algorithm>

#include "persistence/LogByteSource.h"
#include "tools/LogCsv.h"
#include "tools/LogExportCommand.h"
#include "tools/LogReport.h"
#include "tools/LogSummary.h"
#include "tools/LogSurveyReport.h"
#ifdef TQ_LOGTOOL_PLOT
#include "tools/LogPlot.h"
#endif

namespace tq {

namespace {

constexpr const char* PROGRAM = "tarnquill-log";

int Usage(std::FILE* err, const std::string& problem) {
    std::fprintf(err, "%s: %s\nTry '%s --help'.\n", PROGRAM, problem.c_str(), PROGRAM);
    return LOG_EXIT_USAGE;
}

// The open error is told here, so the caller only has to pick the exit code.
bool OpenLog(CLogFdSource& file, const std::string& path, std::FILE* err) {
    std::string error;
    if (file.Open(path, error)) return true;
    std::fprintf(err, "%s: cannot read %s: %s\n", PROGRAM, path.c_str(), error.c_str());
    return false;
}

// One pass over the file, read once from its start.
CLogSummary ReadLog(CLogFdSource& file, ILogPassListener* listener) {
    // The listener is served during the same pass that fills the summary, which is what lets csv
    // work on a pipe; a null listener leaves just the summary.
    CLogFileReader reader(file);
    CLogSummary summary = SummariseLog(reader, listener);
    // A fault stops the reading early: the file is longer than what was seen.
    if (summary.Ending == ELogEnding::Damaged && file.OpenedBytes() > summary.FileBytes) {
        // Raised, never lowered: with a fault after 4,000 bytes of a file opened at 10,000, the
        // summary reports 10,000.
        summary.FileBytes = file.OpenedBytes();
    }
    return summary;
}

// True means the failure has been told and the caller has to leave. This is about input that could
// not be read; wrong content shows in Ending instead.
bool SayReadFailure(const std::string& path, const CLogSummary& summary, std::FILE* err) {
    if (!summary.ReadFailed) return false;
    std::fprintf(err, "%s: cannot read %s at offset %llu: %s\n", PROGRAM, path.c_str(),
                 static_cast<unsigned long long>(summary.FaultOffset), summary.FaultText.c_str());
    return true;
}

}  // namespace

// The text repeats values that are set in code: rtl_power as the default is the initial format in
// RunLogTool, and the 10 dB of report is REPORT_THRESHOLD_ABOVE_FLOOR_DB. A change of either has
// to be made in both places.
std::string LogToolHelpText() {
    return "Usage: tarnquill-log COMMAND FILE [OPTIONS]\n"
           "       tarnquill-log --help | --version\n"
           "Reads a Tarnquill sweep log (.qz), as the analyzer records it. FILE may be\n"
           "- (standard input) or a pipe: the log is read once, in order. Anything else\n"
           "that is not a regular file (a FIFO, a device, a socket) is refused.\n"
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
           "  plot FILE -o OUT.png|OUT.svg|- [--from HH:MM:SS] [--to HH:MM:SS]\n"
           "       [--start MHZ] [--stop MHZ] [--width N] [--height N]\n"
           "       [--min-dbm DBM] [--max-dbm DBM]\n"
           "                one picture of the recording: a waterfall (time downwards,\n"
           "                each pixel the highest level that falls in it) in the\n"
           "                spectrogram's colours, the max-hold (red) and average (green)\n"
           "                spectrum above it, time marks, clock steps, and gaps (no\n"
           "                sweep for over 2 s) in grey; the colour scale defaults to\n"
           "                the data's 1st to 99.9th percentile. Plans that change are\n"
           "                placed on one frequency axis. An SVG holds the PNG.\n"
           "  report FILE [--json] [--threshold DBM]\n"
           "                the recording (span, sweeps, plans, gaps, clock steps, time\n"
           "                marks, noise floor) and, per Wi-Fi channel (2.4 GHz 1-14;\n"
           "                5 GHz FCC/IC and ETSI) and per 1 MHz of the 900 MHz and\n"
           "                4.9 GHz bands: occupancy (share of sweeps whose strongest\n"
           "                point is above the threshold, default 10 dB above the noise\n"
           "                floor), peak and when, average (of power); the ten strongest\n"
           "                distinct peaks. plot and report read FILE twice, so it must\n"
           "                be a regular file.\n"
           "  export FILE... --db URL\n"
           "                every completed sweep and time mark into a database:\n"
           "                sqlite:PATH (the default kind; a bare path is a SQLite file)\n"
           "                or postgresql://[USER@]HOST[:PORT]/DB; exporting a file\n"
           "                again adds nothing. Put a password in ~/.pgpass, not the URL\n"
           "\n"
           "Sweep times are interpolated: message records carry no time, so each sweep\n"
           "is placed by its position in the file between the clock stamps of the header\n"
           "and of the status records, which the analyzer writes once a second. The\n"
           "stamps are the recording device's local time, to the second. Stamps more\n"
           "than 2 s apart, or going back, are a step of the clock (summer time, the\n"
           "clock set): times are never interpolated across one, and the duration\n"
           "counts the seconds recorded.\n"
           "\n"
           "The noise floor is the level 10 % of all points stay at or below.\n"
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

// For info, check and csv the first wrong argument decides the message, and the file is not opened
// until the whole line has been accepted.
int RunLogTool(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    if (args.empty()) return Usage(err, "no command given");
    const std::string& command = args[0];
    if (command == "--version") {
        std::fprintf(out, "%s %s\n", PROGRAM, TQ_LOGTOOL_VERSION);
        return 0;
    }
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(LogToolHelpText().c_str(), out);
        return 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    const bool help = std::find(rest.begin(), rest.end(), "--help") != rest.end();
    if (command == "report" && !help) return RunLogSurveyReport(rest, out, err);
    if (command == "export") {
        // export gets its --help too, unlike report and plot. The callback lets it report a wrong
        // command line in this program's form and with its exit code.
        return RunLogExport(rest, out, err,
                            [err](const std::string& problem) { return Usage(err, problem); });
    }
    if (command == "plot" && !help) {
#ifdef TQ_LOGTOOL_PLOT
        return RunLogPlot(rest, out, err);
#else
        return Usage(err, "plot is not built into this tarnquill-log");
#endif
    }
    // report and plot come this far only with --help among their arguments, so they have to count
    // as known here.
    if (command != "info" && command != "check" && command != "csv" && command != "report" &&
        command != "plot") {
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
        // Both spellings are taken: --format hackrf_sweep uses up the next argument,
        // --format=hackrf_sweep carries the value after its first 9 characters. Given twice, the
        // last one counts. With another command it falls through to the unknown option below.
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
        // A lone - has size 1 and passes as the path, which stands for standard input.
        if (arg.size() > 1 && arg[0] == '-') return Usage(err, "unknown option '" + arg + "'");
        if (!path.empty()) return Usage(err, "one file at a time");
        path = arg;
    }
    if (path.empty()) return Usage(err, "no file given");

    CLogFdSource file;
    if (!OpenLog(file, path, err)) return LOG_EXIT_UNREADABLE;
    if (command == "csv") {
        // The result of fwrite is not looked at for each piece: the stream keeps its error flag,
        // and ferror below finds it after the last one.
        CLogCsvWriter csv(format, [out](std::string_view text) {
            std::fwrite(text.data(), 1, text.size(), out);
        });
        const CLogSummary summary = ReadLog(file, &csv);
        // The timeline is complete only after the pass, so the writer gets it here. This comes
        // before the failure checks, so a pass that was cut short is finished as well.
        csv.Finish(summary.Timeline);
        if (SayReadFailure(path, summary, err)) return LOG_EXIT_UNREADABLE;
        if (!summary.HeaderRead) {
            std::fputs(LogCheckText(path, summary).c_str(), err);
            return LOG_EXIT_DAMAGED;
        }
        // Flushed first, because buffered text can still fail on its way out, for instance on a
        // full disk, and would otherwise go unnoticed behind an exit code of 0.
        if (std::fflush(out) != 0 || std::ferror(out)) {
            std::fprintf(err, "%s: could not write the output\n", PROGRAM);
            return LOG_EXIT_UNREADABLE;
        }
        // The sweeps up to a fault are written; say where the rest was lost.
        if (summary.Ending == ELogEnding::Damaged || summary.Ending == ELogEnding::Torn) {
            std::fputs(LogCheckText(path, summary).c_str(), err);
        }
        // A torn end is told on err but still gives 0 here; only damage changes the exit code.
        return summary.Ending == ELogEnding::Damaged ? LOG_EXIT_DAMAGED : 0;
    }
    const CLogSummary summary = ReadLog(file, nullptr);
    if (SayReadFailure(path, summary, err)) return LOG_EXIT_UNREADABLE;
    if (command == "info") {
        std::fputs(LogInfoText(path, summary).c_str(), summary.HeaderRead ? out : err);
        return summary.HeaderRead ? 0 : LogCheckExit(summary);
    }
    // For check the verdict is the result, so it goes to out even when the log is damaged.
    std::fputs(LogCheckText(path, summary).c_str(), out);
    return LogCheckExit(summary);
}

}  // namespace tq
