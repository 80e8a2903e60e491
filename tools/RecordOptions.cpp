/*
 * Turns the arguments of tarnquill-record into one CRecordOptions value, touching neither the
 * board nor a log. ParseRecordOptions looks each name up in a table whose entries check the text,
 * store it and return a problem, empty when the value was taken. Rules between options are checked
 * after the loop, so --start and --stop may come in either order. The first fault ends the parsing
 * and comes back as a Fail command, so the caller has to look at Command before it uses the rest.
 */
#include "tools/RecordOptions.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "database/DatabaseUrl.h"
#include "engine/SettingRanges.h"

namespace tq {

namespace {

struct CUnit {
    char Suffix;
    uint64_t Factor;
};
constexpr CUnit DURATION_UNITS[] = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
constexpr CUnit SIZE_UNITS[] = {
    {'k', 1ull << 10}, {'K', 1ull << 10}, {'M', 1ull << 20}, {'G', 1ull << 30}};

// Takes plain digits with at most one unit letter from the table: "15m" has its m cut off and
// gives 15 * 60 = 900, "90" keeps the factor 1. A sign, a space, a fraction or a second letter
// makes the whole text invalid, because from_chars has to consume all that is left.
template <size_t N>
std::optional<uint64_t> NumberWithUnit(const std::string& text, const CUnit (&units)[N]) {
    if (text.empty()) return std::nullopt;
    uint64_t factor = 1;
    std::string digits = text;
    for (const CUnit& unit : units) {
        if (text.back() == unit.Suffix) {
            factor = unit.Factor;
            digits.pop_back();
        }
    }
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    // Tested by division, since the product itself would wrap: with the factor 1024 the largest
    // value let through is 18014398509481983.
    if (value > UINT64_MAX / factor) return std::nullopt;
    return value * factor;
}

// from_chars does not depend on the locale, so the decimal sign is a point. It also reads inf and
// nan, which isfinite turns away before they reach a plan.
std::optional<double> Number(const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

CRecordOptions Fail(std::string error) {
    CRecordOptions options;
    options.Command = ERecordCommand::Fail;
    options.Error = std::move(error);
    return options;
}

}  // namespace

std::optional<uint64_t> ParseDuration(const std::string& text) {
    return NumberWithUnit(text, DURATION_UNITS);
}

// The case of the letter counts: M is a size and m a time, which --rotate relies on to tell the
// two apart.
std::optional<uint64_t> ParseSize(const std::string& text) {
    return NumberWithUnit(text, SIZE_UNITS);
}

CRecordOptions ParseRecordOptions(const std::vector<std::string>& args) {
    CRecordOptions options;
    using CValueOption = std::function<std::string(CRecordOptions&, const std::string&)>;
    // Makes the handler for one of the four frequency options; the member pointer says which field
    // of the plan it fills. Zero and negative values are refused, so a field that is set is above
    // 0.
    const auto mhz = [](std::optional<double> CRecordPlan::*field) -> CValueOption {
        return [field](CRecordOptions& o, const std::string& v) -> std::string {
            const std::optional<double> value = Number(v);
            if (!value || *value <= 0) return "not a frequency in MHz";
            o.Plan.*field = value;
            return {};
        };
    };
    // Each option here takes a value. A handler returns the end of the sentence that the loop
    // starts, as in --span: 'x' is not a frequency in MHz.
    const struct {
        const char* Name;
        CValueOption Apply;
    } valued[] = {
        {"--port",
         [](CRecordOptions& o, const std::string& v) {
             o.Port = v;
             return std::string();
         }},
        {"--center", mhz(&CRecordPlan::CenterMHz)},
        {"--span", mhz(&CRecordPlan::SpanMHz)},
        {"--start", mhz(&CRecordPlan::StartMHz)},
        {"--stop", mhz(&CRecordPlan::StopMHz)},
        {"--rbw",
         [](CRecordOptions& o, const std::string& v) -> std::string {
             const std::optional<double> value = Number(v);
             if (!value || *value <= 0) return "not a bandwidth in kHz";
             o.Plan.RbwKHz = value;
             return {};
         }},
        {"--ref-level",
         [](CRecordOptions& o, const std::string& v) -> std::string {
             const std::optional<double> value = Number(v);
             // The reference level panel's steps.
             if (!value || *value < REF_LEVEL_MIN_DBM || *value > REF_LEVEL_MAX_DBM ||
                 std::fmod(*value, REF_LEVEL_STEP_DB) != 0) {
                 return "not a level of -70 to -20 dBm in 10 dB steps";
             }
             // The fmod test has let through only multiples of the step, so the cast loses
             // nothing: -40 passes, -45 and -40.5 do not.
             o.Plan.RefLevelDbm = static_cast<int>(*value);
             return {};
         }},
        {"--output",
         [](CRecordOptions& o, const std::string& v) -> std::string {
             if (v.empty()) return "an empty file name";
             o.Output = v;
             return {};
         }},
        {"--duration",
         [](CRecordOptions& o, const std::string& v) -> std::string {
             const std::optional<uint64_t> value = ParseDuration(v);
             if (!value || *value == 0) return "not a duration (90s, 15m, 1h, 2d)";
             o.DurationS = *value;
             return {};
         }},
        {"--rotate",
         [](CRecordOptions& o, const std::string& v) -> std::string {
             // A size ends in k, M or G; a duration in s, m, h or d.
             const std::optional<uint64_t> bytes = ParseSize(v);
             const std::optional<uint64_t> seconds = ParseDuration(v);
             // The last letter decides between the two readings. 100M counts as 104857600 bytes
             // and 1h as 3600 s; a bare 3600 fits both and is refused. The v.back() further down
             // is reached only with a parsed duration, so not on an empty text.
             const bool sized = !v.empty() && (v.back() == 'k' || v.back() == 'K' ||
                                               v.back() == 'M' || v.back() == 'G');
             if (sized && bytes && *bytes >= 4096) {
                 o.RotateBytes = *bytes;
             } else if (!sized && seconds && *seconds >= 10 &&
                        !(v.back() >= '0' && v.back() <= '9')) {
                 o.RotateS = *seconds;
             } else {
                 return "not a size (from 4k: 100M) or a time (from 10s: 1h)";
             }
             return {};
         }},
        {"--db",
         [](CRecordOptions& o, const std::string& v) -> std::string {
             if (v.empty()) return "an empty database URL";
             CDatabaseUrl url;
             std::string error;
             if (!ParseDatabaseUrl(v, url, error)) return "refused: " + error;
             o.Database = v;
             return {};
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // --help and --version return at once and win over whatever comes after them, faults
        // included; a fault before them wins instead.
        if (arg == "--help" || arg == "-h") {
            options.Command = ERecordCommand::Help;
            return options;
        }
        if (arg == "--version") {
            options.Command = ERecordCommand::Version;
            return options;
        }
        if (arg == "--quiet" || arg == "-q") {
            options.Quiet = true;
            continue;
        }
        std::optional<std::string> inlineValue;
        // Splits --span=20 at the first =, so a value may itself contain one, as a database URL
        // can. Only arguments starting with -- are split.
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        bool known = false;
        for (const auto& option : valued) {
            if (arg != option.Name) continue;
            known = true;
            if (!inlineValue && i + 1 >= args.size()) return Fail(arg + " needs a value");
            // ++i skips the value, so it is not taken for an option in the next round, even when
            // it starts with a dash: --ref-level -40 works.
            const std::string value = inlineValue ? *inlineValue : args[++i];
            const std::string problem = option.Apply(options, value);
            // The database URL may hold a password: never repeated.
            const std::string shown = arg == "--db" ? std::string("the URL") : "'" + value + "'";
            if (!problem.empty()) return Fail(arg + ": " + shown + " is " + problem);
        }
        if (!known) return Fail("unknown option '" + arg + "'");
    }
    const CRecordPlan& plan = options.Plan;
    // One of --center and --span is enough, as the other keeps its factory value.
    const bool centred = plan.CenterMHz || plan.SpanMHz;
    const bool edged = plan.StartMHz || plan.StopMHz;
    if (centred && edged) return Fail("give --center and --span, or --start and --stop");
    if (plan.StartMHz.has_value() != plan.StopMHz.has_value()) {
        return Fail("--start and --stop go together");
    }
    // Both are set here: edged means at least one is, and the test above returns when only one is.
    if (edged && *plan.StopMHz <= *plan.StartMHz) return Fail("--stop must lie above --start");
    return options;
}

// The defaults named here are text only: the file name has to match RECORD_DEFAULT_OUTPUT, and
// those of the plan come from the factory settings.
std::string RecordHelpText() {
    return "Usage: tarnquill-record [OPTIONS]\n"
           "Records the Tarnquill receiver board's sweeps without a display, in the\n"
           "analyzer's log format (.qz), until the duration is over or a signal ends it.\n"
           "\n"
           "  --port PATH          the board's serial device (else TARNQUILL_PORT, else\n"
           "                       the card search, as the analyzer does)\n"
           "  --center MHZ --span MHZ | --start MHZ --stop MHZ\n"
           "                       the sweep plan (default: the factory 2410 MHz, 20 MHz)\n"
           "  --rbw KHZ            resolution bandwidth (default 50)\n"
           "  --ref-level DBM      reference level (default -40)\n"
           "  --output FILE        the log; strftime fields take the start time\n"
           "                       (default tarnquill-%Y%m%d-%H%M%S.qz); an existing\n"
           "                       file is never overwritten: -2, -3... is added\n"
           "  --duration TIME      stop after TIME (90s, 15m, 1h, 2d)\n"
           "  --rotate SIZE|TIME   close the file and go on in the next one after SIZE\n"
           "                       (100M) or TIME (1h), between two sweeps\n"
           "  --db URL             write the sweeps' rows live as well (sqlite:PATH or\n"
           "                       postgresql://...); the file stays the record\n"
           "  --quiet              no progress, only faults\n"
           "  --help, --version\n"
           "\n"
           "SIGINT and SIGTERM close the file with its closing record; SIGUSR1 writes\n"
           "a time mark. On a terminal one progress line is shown; otherwise one line\n"
           "a minute goes to standard error.\n"
           "\n"
           "A board that is not there yet, or goes away, is waited for.\n"
           "\n"
           "Exit status: 0 ended by the duration or a signal, every file closed; 1 the\n"
           "program could not set itself up; 2 a log file could not be opened; 64 wrong\n"
           "command line.\n";
}

}  // namespace tq
