/*
 * Turns the words of the command line into a board configuration and builds the texts for --help
 * and --describe. One table holds the options that set a configuration field, each with its name,
 * value hint, help text and a setter that checks the value and stores it. A setter answers with an
 * empty string when it took the value and with the reason when it did not. ParseBoardOptions walks
 * the words in order, stops at the first reason and leaves the check that spans several options to
 * the end. BoardHelpText prints the same table, so a new entry shows up in both.
 */
#include "sim/BoardOptions.h"

#include <cstdio>
#include <functional>
#include <string_view>

#include "engine/OptionTable.h"
#include "link/ReplaySource.h"
#include "sim/RfEnvironment.h"

namespace tq::sim {

namespace {

// Passed to OptionsHelp and to the entries written by hand alike, so that the whole option list
// shares one layout.
constexpr size_t HELP_COLUMN = 26;

using CSetter = std::function<std::string(const std::string&, CBoardConfig&)>;
using COption = COptionEntry<CBoardConfig>;

// A path that must not be empty, into one of the config's string fields.
CSetter PathInto(std::string CBoardConfig::*field, const char* ifEmpty) {
    // The field is a pointer to member, applied to whichever config the setter is given later.
    // ifEmpty is kept as a bare pointer, so it must outlive the table, as string literals do. The
    // return type is spelled out because the two returns, a const char* and an empty initializer,
    // would not deduce to a string.
    return [field, ifEmpty](const std::string& v, CBoardConfig& c) -> std::string {
        if (v.empty()) return ifEmpty;
        c.*field = v;
        return {};
    };
}

// `what` is the option's name and opens the message. Both ends are valid: 0, 0.25 and 1 pass,
// while 1.5 given to --junk yields "--junk must be a share between 0 and 1, not '1.5'".
std::string Rate(const std::string& v, double& out, const char* what) {
    // Parsed into a local first, so a rejected value leaves the config field as it was.
    double r = 0.0;
    if (!ParseNumber(v, r) || r < 0.0 || r > 1.0) {
        return std::string(what) + " must be a share between 0 and 1, not '" + v + "'";
    }
    out = r;
    return {};
}

// Built on the first call and kept until the program ends. The setters hold no config of their
// own, so one table serves both parsing and the help text. An entry with nullptr as its value hint
// is a plain switch, and its setter ignores the text it is handed.
const std::vector<COption>& Options() {
    static const std::vector<COption> options = {
        {"--model", "NAME",
         "board to play: 2400 (2.4 GHz), dual (2.4 and 5 GHz), all (900 MHz, 2.4, 4.9 and 5 GHz; "
         "the default)",
         [](const std::string& v, CBoardConfig& c) -> std::string {
             // The config keeps this pointer rather than a copy; it stays valid because
             // BoardModels returns a static table. The names in the message are typed by hand, so
             // a new model has to be added there and in the help text above.
             const CBoardModel* model = FindBoardModel(v);
             if (model == nullptr) return "unknown model '" + v + "' (2400, dual, all)";
             c.Model = model;
             return {};
         }},
        {"--firmware", "TEXT", "firmware version text to report instead of the model's",
         [](const std::string& v, CBoardConfig& c) -> std::string {
             // size() counts bytes, so text with multi-byte UTF-8 characters reaches the limit
             // before 31 characters.
             if (v.empty() || v.size() > 31) return "firmware text must be 1 to 31 characters";
             c.Firmware = v;
             return {};
         }},
        {"--serial", "TEXT", "serial number text to report instead of the model's",
         [](const std::string& v, CBoardConfig& c) -> std::string {
             if (v.empty() || v.size() > 31) return "serial text must be 1 to 31 characters";
             c.Serial = v;
             return {};
         }},
        {"--seed", "N", "seed of the simulated air and of the faults (default 1)",
         [](const std::string& v, CBoardConfig& c) -> std::string {
             if (!ParseNumber(v, c.Seed)) return "seed must be a whole number, not '" + v + "'";
             return {};
         }},
        {"--flood", nullptr,
         "send as fast as the line takes it instead of at the rate the analyzer set",
         [](const std::string&, CBoardConfig& c) -> std::string {
             // The runner then offers the whole rest of a frame in each write and leaves it to the
             // terminal to take less.
             c.Paced = false;
             return {};
         }},
        {"--only-rate", "BPS",
         "understand the analyzer only while the line runs at this bit rate (try 38400 to "
         "exercise the fallback); silent at any other",
         [](const std::string& v, CBoardConfig& c) -> std::string {
             uint64_t r = 0;
             // Checked before the cast to int: 230400 is the largest value that gets through, so
             // the narrowing cannot lose anything.
             if (!ParseNumber(v, r) || (r != 9600 && r != 19200 && r != 38400 && r != 57600 &&
                                        r != 115200 && r != 230400)) {
                 return "line rate must be one of 9600, 19200, 38400, 57600, 115200, 230400, "
                        "not '" +
                        v + "'";
             }
             c.OnlyRate = static_cast<int>(r);
             return {};
         }},
        {"--low-battery-after", "S", "report a low battery from S seconds after start on",
         [](const std::string& v, CBoardConfig& c) -> std::string {
             double s = 0.0;
             if (!ParseNumber(v, s) || s < 0.0) return "seconds must be 0 or more, not '" + v + "'";
             c.LowBatteryAfterS = s;
             return {};
         }},
        {"--boot-delay", "S",
         "ignore everything the analyzer sends for S seconds after it first opens the line, "
         "as a board that powers up with the line does (default 0)",
         [](const std::string& v, CBoardConfig& c) -> std::string {
             double s = 0.0;
             // 0 is accepted and means no boot phase: the runner watches for the line being opened
             // only when the delay is above 0.
             if (!ParseNumber(v, s) || s < 0.0 || s > 600.0) {
                 return "boot delay must be 0 to 600 seconds, not '" + v + "'";
             }
             c.BootDelayS = s;
             return {};
         }},
        {"--bad-check", "SHARE", "share of frames (0 to 1) sent with a wrong check byte",
         [](const std::string& v, CBoardConfig& c) {
             return Rate(v, c.Faults.SpoilRate, "--bad-check");
         }},
        {"--junk", "SHARE", "share of gaps between frames (0 to 1) filled with 1 to 16 junk bytes",
         [](const std::string& v, CBoardConfig& c) {
             return Rate(v, c.Faults.JunkRate, "--junk");
         }},
        {"--drop-replies", "SHARE", "share of command replies (0 to 1) never sent",
         [](const std::string& v, CBoardConfig& c) {
             return Rate(v, c.Faults.DropReplyRate, "--drop-replies");
         }},
        {"--replay", "FILE",
         "play a recording (a .qz sweep log) as the board: the recorded firmware, serial "
         "number and band table, then the recorded sweeps at their recorded pace; commands "
         "that would change the plan are answered but do not change what is played",
         PathInto(&CBoardConfig::ReplayPath, "--replay needs a file")},
        {"--speed", "X", "with --replay: play X times faster (default 1)",
         [](const std::string& v, CBoardConfig& c) { return ReadReplaySpeed(v, c.ReplaySpeed); }},
        {"--from", "SECONDS", "with --replay: start this many seconds into the recording",
         [](const std::string& v, CBoardConfig& c) -> std::string {
             // The recording is not opened while parsing, so an offset past its end is not noticed
             // here.
             double s = 0.0;
             if (!ParseNumber(v, s) || s < 0.0) return "seconds must be 0 or more, not '" + v + "'";
             c.ReplayFromS = s;
             return {};
         }},
        {"--loop", nullptr, "with --replay: start again from the beginning (or --from) at its end",
         [](const std::string&, CBoardConfig& c) -> std::string {
             c.ReplayLoop = true;
             return {};
         }},
        {"--segment-points", "N", "most points in one sweep segment (1 to 4000, default 200)",
         [](const std::string& v, CBoardConfig& c) -> std::string {
             uint64_t n = 0;
             // Compared before narrowing, so a huge number is refused instead of wrapping into the
             // range. The message and the help text repeat the limit as plain text and have to
             // follow if MAX_SEGMENT_POINTS changes.
             if (!ParseNumber(v, n) || n < 1 || n > MAX_SEGMENT_POINTS) {
                 return "segment points must be 1 to 4000, not '" + v + "'";
             }
             c.SegmentPoints = static_cast<int>(n);
             return {};
         }},
        {"--link", "PATH", "also make a symbolic link at PATH to the device (removed at exit)",
         PathInto(&CBoardConfig::LinkPath, "link path is empty")},
        {"--frame-times", "FILE",
         "write one line \"<CLOCK_MONOTONIC ns> <frame type>\" to FILE for every frame as its "
         "last byte goes to the line (for measuring the analyzer's latency)",
         PathInto(&CBoardConfig::FrameTimesPath, "--frame-times needs a file")},
        {"--quiet", nullptr, "no status line every second",
         [](const std::string&, CBoardConfig& c) -> std::string {
             c.Quiet = true;
             return {};
         }},
    };
    return options;
}

}  // namespace

CBoardOptions ParseBoardOptions(const std::vector<std::string>& args) {
    CBoardOptions result;
    // Overrides a Command set earlier, so --describe followed by a bad option ends as Fail. The
    // config then still holds whatever was read before the error.
    auto fail = [&](std::string why) {
        result.Command = EBoardCommand::Fail;
        result.Error = std::move(why);
        return result;
    };
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& name = args[k];
        if (name == "--help" || name == "-h") {
            result.Command = EBoardCommand::Help;
            return result;
        }
        if (name == "--version") {
            result.Command = EBoardCommand::Version;
            return result;
        }
        if (name == "--describe") {
            // Parsing goes on because later options still count: in "--describe --seed 7" the seed
            // reaches the config, and a bad value still fails. A later --help or --version
            // replaces this command.
            result.Command = EBoardCommand::Describe;
            continue;
        }
        if (std::string why = ReadOption(Options(), args, k, result.Config); !why.empty()) {
            return fail(why);
        }
    }
    const CBoardConfig& c = result.Config;
    // Checked after the loop so that --speed may stand before --replay. "Not given" is recognised
    // by the default value, so --speed 1 or --from 0 passes without a recording. If those defaults
    // change in the config, they must change here too, or a run with none of these options would
    // fail.
    if (c.ReplayPath.empty() && (c.ReplaySpeed != 1.0 || c.ReplayFromS != 0.0 || c.ReplayLoop)) {
        return fail("--speed, --from and --loop go with --replay FILE");
    }
    return result;
}

std::string BoardHelpText() {
    std::string text =
        "Usage: tarnquill-board [options]\n"
        "\n"
        "Plays the Tarnquill receiver board on a pseudo-terminal. Prints the device\n"
        "path on the first line of standard output; point the analyzer at it with\n"
        "TARNQUILL_PORT=<path>. Runs until interrupted (Ctrl+C) or terminated; a status\n"
        "line on standard error every second shows what it is doing.\n"
        "\n"
        "Options:\n";
    text += OptionsHelp(Options(), HELP_COLUMN);
    // ParseBoardOptions handles these three itself, outside the table, so their help lines are
    // added by hand.
    text +=
        HelpEntry("  --describe", "list the models and the simulated air, then exit", HELP_COLUMN);
    text += HelpEntry("  --version", "print the program's version and exit", HELP_COLUMN);
    text += HelpEntry("  --help", "this text", HELP_COLUMN);
    text += "\nValues may also be given as --option=value.\n";
    return text;
}

std::string BoardDescription(uint64_t seed) {
    std::string text = "Models (bands in 50 kHz bins):\n";
    for (const CBoardModel& model : BoardModels()) {
        // Reused for the model line and then for each band. snprintf cuts off whatever exceeds the
        // buffer, so a very long description would lose its end.
        char line[160];
        std::snprintf(line, sizeof line,
                      "  %-5s %s, firmware \"%s\", serial \"%s\", bands:", model.Name,
                      model.Description, model.Firmware, model.Serial);
        text += line;
        // Bands are appended one at a time, so their number is not bound by the buffer. Model 2400
        // gives " 48000-49000 49000-50000".
        for (const CBand& band : model.Bands) {
            std::snprintf(line, sizeof line, " %u-%u", band.Start, band.Stop);
            text += line;
        }
        text += "\n";
    }
    text += "Simulated air:\n";
    for (const std::string& line : CRfEnvironment(seed).Describe()) text += "  " + line + "\n";
    return text;
}

}  // namespace tq::sim
