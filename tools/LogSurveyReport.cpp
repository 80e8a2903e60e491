/*
 * Writes the survey report of one recording, as text or as JSON. The first pass over the file
 * gathers levels, from which the noise floor and the default threshold are derived; the second
 * applies that threshold to count occupancy and collects plans, gaps and marks. The results are
 * bundled in a CReport that both output forms read, so they describe the same numbers. The passes
 * cannot be merged, because the threshold must be known before the first sweep is judged.
 */
#include "tools/LogSurveyReport.h"

#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <optional>

#include "persistence/LogSweeps.h"
#include "survey/SurveyChannels.h"
#include "survey/SurveyOccupancy.h"
#include "survey/SurveyScan.h"
#include "tools/LogOptions.h"
#include "tools/LogReport.h"
#include "tools/LogSurvey.h"

namespace tq {

namespace {

constexpr const char* PROGRAM = "tarnquill-log";

// First pass: only the scan is fed. Its level distribution gives the noise floor, and its
// frequency limits set the range of the second pass.
class CLevelsPass : public ISurveyPassListener {
public:
    void OnSurveySweep(const CLogSweep& sweep, double recordedS) override {
        Scan.AddSweep(sweep, recordedS);
    }
    CSurveyScan Scan;
};

// Second pass: a new scan is filled beside the occupancy, so its plans, gaps and marks carry the
// final times instead of those estimated during the first pass. The threshold and frequency range
// are fixed at construction and apply to every sweep.
class CReportPass : public ISurveyPassListener {
public:
    CReportPass(int16_t threshold, double lowMHz, double highMHz)
        : Occupancy(threshold, lowMHz, highMHz) {}
    void OnSurveySweep(const CLogSweep& sweep, double recordedS) override {
        Scan.AddSweep(sweep, recordedS);
        Occupancy.AddSweep(sweep, recordedS);
    }
    void OnSurveyMark(uint32_t number, double recordedS) override {
        Scan.AddTimeMark(recordedS, number);
    }
    CSurveyScan Scan;
    CSurveyOccupancy Occupancy;
};

// Both bits set give "FCC/IC ETSI"; no bits give "-", so the column is not left blank.
std::string SetsText(uint8_t sets) {
    if (sets == 0) return "-";
    std::string text;
    if ((sets & SURVEY_SET_FCC_IC) != 0) text = "FCC/IC";
    if ((sets & SURVEY_SET_ETSI) != 0) text += text.empty() ? "ETSI" : " ETSI";
    return text;
}

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            out += LogFormat("\\u%04x", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Everything the report says, gathered once for both forms.
struct CReport {
    // The references point at objects owned by RunLogSurveyReport, which must outlive the report.
    // Only the peaks and the two levels are held by value.
    const CSurveyFile& File;
    const CSurveyScan& Scan;
    const CSurveyOccupancy& Occupancy;
    double NoiseDbm;
    double ThresholdDbm;
    std::vector<CSurveyPeak> Peaks;
};

// Stride counts bins of SURVEY_BIN_MHZ between neighbouring points; the factor 1000 turns the MHz
// into kHz.
std::string PlanText(const CSurveyPlan& p) {
    return LogFormat("%.2f-%.2f MHz, %" PRIu32 " points %.0f kHz apart", p.LowMHz(), p.HighMHz(),
                     p.Bins, p.Stride * SURVEY_BIN_MHZ * 1000.0);
}

// Formats one row for a channel or a slice; a slice leaves the sets column empty and gets "MHz"
// after its name. A row that no sweep covered says "not swept", so that missing data is not
// mistaken for an occupancy of 0 %.
std::string StatsLine(const CReport& r, const CSurveyBandStats& s, bool channel) {
    const std::string name = channel ? s.Band + " " + s.Name : s.Band + " " + s.Name + " MHz";
    if (s.Sweeps == 0)
        return LogFormat("  %-16s %-12s %10s\n", name.c_str(),
                         channel ? SetsText(s.Sets).c_str() : "", "not swept");
    return LogFormat("  %-16s %-12s %9.1f %% %9.1f  %s %9.1f\n", name.c_str(),
                     channel ? SetsText(s.Sets).c_str() : "", 100.0 * s.Occupancy(),
                     SurveyDbm(s.Peak), r.File.TimeOfDay(s.PeakS).c_str(), s.AverageDbm());
}

std::string TextReport(const CReport& r) {
    const CSurveyScan& scan = r.Scan;
    const CLogTimeline& timeline = r.File.Timeline();
    std::string out = "Recording:       " + LogPrintable(r.File.Path()) + "\n";
    const CLogHeader& h = r.File.Summary().Header;
    out += "Serial number:   " + LogPrintable(h.Serial) + ", firmware " + LogPrintable(h.Firmware) +
           "\n";
    out += "Span:            " + r.File.DateTime(scan.FirstS) + " to " +
           r.File.DateTime(scan.LastS) +
           LogFormat(" (%.0f s recorded)\n", scan.LastS - scan.FirstS);
    out += LogFormat("Sweeps:          %" PRIu64 "\n", scan.Sweeps);
    for (size_t i = 0; i < scan.Plans.size(); ++i) {
        // The label stands on the first line only. Later plans are indented by 17 spaces, the
        // width of the label, so that they line up; the gaps below do the same.
        out += (i == 0 ? "Plans:           " : "                 ") + PlanText(scan.Plans[i]) +
               LogFormat(": %" PRIu64 " sweeps from %s\n", scan.Plans[i].Sweeps,
                         r.File.TimeOfDay(scan.Plans[i].FirstS).c_str());
    }
    out += "Gaps:            ";
    if (scan.Gaps.empty()) out += "none";
    for (size_t i = 0; i < scan.Gaps.size(); ++i) {
        const CSurveyGap& g = scan.Gaps[i];
        out += (i == 0 ? "" : "\n                 ") + r.File.TimeOfDay(g.FromS) + " to " +
               r.File.TimeOfDay(g.ToS) + LogFormat(" (%.0f s without sweeps)", g.ToS - g.FromS);
    }
    out += "\nClock steps:     " + ClockStepsText(timeline, "\n                 ") + "\n";
    out += "Time marks:      ";
    if (scan.Marks.empty()) out += "none";
    for (size_t i = 0; i < scan.Marks.size(); ++i) {
        // Marks share one line, as in "1 at 10:00:00, 2 at 10:05:00".
        out += LogFormat("%s%" PRIu32 " at ", i == 0 ? "" : ", ", scan.Marks[i].Number) +
               r.File.TimeOfDay(scan.Marks[i].AtS);
    }
    out += LogFormat("\nNoise floor:     %.1f dBm\nThreshold:       %.1f dBm\n", r.NoiseDbm,
                     r.ThresholdDbm);
    // These widths must match StatsLine: the 11 characters for occupancy cover its 9 for the
    // number, a space and the percent sign, and the 8 for the time fit HH:MM:SS.
    const char* columns = "  %-16s %-12s %11s %9s  %-8s %9s\n";
    out += "\nWi-Fi channels\n" +
           LogFormat(columns, "Channel", "Sets", "Occupancy", "Peak dBm", "Peak at", "Avg dBm");
    if (r.Occupancy.Channels.empty()) out += "  none in the recorded frequencies\n";
    for (const CSurveyBandStats& s : r.Occupancy.Channels) out += StatsLine(r, s, true);
    out +=
        "\nStrongest peaks\n" + LogFormat("  %12s %9s  %-8s %8s\n", "MHz", "dBm", "At", "Sweeps");
    if (r.Peaks.empty()) out += "  none above the threshold\n";
    for (const CSurveyPeak& p : r.Peaks) {
        out += LogFormat("  %12.2f %9.1f  %-8s %8" PRIu64 "\n", p.MHz, SurveyDbm(p.Level),
                         r.File.TimeOfDay(p.AtS).c_str(), p.Sweeps);
    }
    // The section is left out when there are no slices, whereas an empty channel list above still
    // prints its heading and a note.
    if (!r.Occupancy.Slices.empty()) {
        out += "\nBands without a channel plan, by 1 MHz\n" +
               LogFormat(columns, "Slice", "", "Occupancy", "Peak dBm", "Peak at", "Avg dBm");
        for (const CSurveyBandStats& s : r.Occupancy.Slices) out += StatsLine(r, s, false);
    }
    return out;
}

// Builds one object for a channel or a slice. Occupancy stays a fraction here, so 0.25 is written
// as 0.250000 where the text report shows 25.0 %.
std::string JsonStats(const CReport& r, const CSurveyBandStats& s) {
    std::string out = "{\"band\": " + JsonText(s.Band) + ", \"name\": " + JsonText(s.Name) +
                      LogFormat(", \"low_mhz\": %.3f, \"high_mhz\": %.3f", s.LowMHz, s.HighMHz);
    // Slices have no "sets" key at all, instead of an empty one.
    if (!s.Slice) out += ", \"sets\": " + JsonText(SetsText(s.Sets));
    out += LogFormat(", \"sweeps\": %" PRIu64 ", \"sweeps_above\": %" PRIu64, s.Sweeps, s.Above);
    // Without sweeps the measured keys are absent, so a consumer has to check "sweeps" before
    // reading occupancy, peak or average.
    if (s.Sweeps > 0) {
        out +=
            LogFormat(", \"occupancy\": %.6f, \"peak_dbm\": %.4f, \"peak_time\": ", s.Occupancy(),
                      SurveyDbm(s.Peak)) +
            JsonText(r.File.DateTime(s.PeakS)) +
            LogFormat(", \"peak_recorded_s\": %.3f, \"average_dbm\": %.4f", s.PeakS,
                      s.AverageDbm());
    }
    return out + "}";
}

// Puts each item on its own line, with the comma before every item but the first, so none trails
// at the end. An empty list gives "[]". The callable must return finished JSON, since nothing is
// escaped here.
template <typename T, typename F>
std::string JsonList(const std::vector<T>& items, F item) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "\n    " : ",\n    ") + item(items[i]);
    return out + (items.empty() ? "]" : "\n  ]");
}

std::string JsonReport(const CReport& r) {
    const CSurveyScan& scan = r.Scan;
    const CLogHeader& h = r.File.Summary().Header;
    // Strings from the file are joined with + and not passed through LogFormat, which would cut a
    // long path at 511 characters and break the JSON.
    std::string out = "{\n  \"recording\": {\"file\": " + JsonText(r.File.Path()) +
                      ", \"serial\": " + JsonText(h.Serial) +
                      ", \"firmware\": " + JsonText(h.Firmware) +
                      ", \"start\": " + JsonText(r.File.DateTime(scan.FirstS)) +
                      ", \"end\": " + JsonText(r.File.DateTime(scan.LastS)) +
                      LogFormat(", \"recorded_s\": %.3f, \"sweeps\": %" PRIu64
                                ", \"noise_floor_dbm\": %.4f, \"threshold_dbm\": %.4f",
                                scan.LastS - scan.FirstS, scan.Sweeps, r.NoiseDbm, r.ThresholdDbm);
    out += ",\n  \"plans\": " + JsonList(scan.Plans, [](const CSurveyPlan& p) {
               return LogFormat("{\"low_mhz\": %.3f, \"high_mhz\": %.3f, \"points\": %" PRIu32
                                ", \"step_khz\": %.1f, \"sweeps\": %" PRIu64 "}",
                                p.LowMHz(), p.HighMHz(), p.Bins, p.Stride * SURVEY_BIN_MHZ * 1000.0,
                                p.Sweeps);
           });
    // Gap limits are recorded seconds and need the file's timeline to become dates, hence the
    // captured report. The length is the plain difference: from 100 to 160.5 gives 60.500.
    out += ",\n  \"gaps\": " + JsonList(scan.Gaps, [&r](const CSurveyGap& g) {
               return "{\"from\": " + JsonText(r.File.DateTime(g.FromS)) +
                      ", \"to\": " + JsonText(r.File.DateTime(g.ToS)) +
                      LogFormat(", \"seconds\": %.3f}", g.ToS - g.FromS);
           });
    out +=
        ",\n  \"clock_steps\": " + JsonList(r.File.Timeline().Steps(), [](const CLogClockStep& s) {
            return LogFormat("{\"record\": %" PRIu32 ", \"seconds\": %" PRId64 "}", s.Record,
                             s.Seconds);
        });
    out += ",\n  \"time_marks\": " + JsonList(scan.Marks, [&r](const CSurveyMark& m) {
               return LogFormat("{\"number\": %" PRIu32 ", \"time\": ", m.Number) +
                      JsonText(r.File.DateTime(m.AtS)) + "}";
           });
    // Closes "recording", which holds the plans, gaps, clock steps and time marks. Channels, peaks
    // and slices follow beside it at the top level.
    out += "},\n";
    auto stats = [&r](const CSurveyBandStats& s) { return JsonStats(r, s); };
    out += "  \"channels\": " + JsonList(r.Occupancy.Channels, stats);
    out += ",\n  \"peaks\": " + JsonList(r.Peaks, [&r](const CSurveyPeak& p) {
               return LogFormat("{\"mhz\": %.3f, \"dbm\": %.4f, \"time\": ", p.MHz,
                                SurveyDbm(p.Level)) +
                      JsonText(r.File.DateTime(p.AtS)) +
                      LogFormat(", \"sweeps\": %" PRIu64 "}", p.Sweeps);
           });
    out += ",\n  \"slices\": " + JsonList(r.Occupancy.Slices, stats);
    return out + "\n}\n";
}

// Prints the problem and returns the exit code, so that callers can leave with a single return.
int Usage(std::FILE* err, const std::string& problem) {
    std::fprintf(err, "%s: %s\nTry '%s --help'.\n", PROGRAM, problem.c_str(), PROGRAM);
    return LOG_EXIT_USAGE;
}

}  // namespace

// Parses the arguments, makes both passes, writes the report and returns the exit code. An error
// in the arguments or in either pass returns before anything is written to `out`.
int RunLogSurveyReport(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    std::string path;
    bool json = false;
    std::optional<double> threshold;
    COptionReader options(args);
    for (size_t i = 0; i < args.size(); ++i) {
        std::string v;
        if (args[i] == "--json") {
            json = true;
        } else if (options.Take(i, "--threshold", v)) {
            // The option stays empty unless given, so a threshold of 0 dBm is still told apart
            // from none.
            threshold = options.Number("--threshold", v);
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            // The size test lets a lone "-" through as a path instead of calling it an unknown
            // option.
            return Usage(err, "unknown option '" + args[i] + "'");
        } else if (!path.empty()) {
            return Usage(err, "one file at a time");
        } else {
            path = args[i];
        }
        // Checked after each argument, so the message names the first problem met and no later
        // argument is looked at.
        if (!options.Problem().empty()) return Usage(err, options.Problem());
    }
    if (path.empty()) return Usage(err, "no file given");

    struct stat info {};
    // The size serves the progress line only. If stat fails it is 0, which turns progress off, and
    // the reason is left for Open to report.
    const uint64_t bytes =
        ::stat(path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    CLogProgress progress(err, bytes, 2);
    CSurveyFile file;
    CLevelsPass levels;
    if (const int exit = file.Open(path, &levels, progress, err); exit != 0) return exit;
    const double noise = SurveyDbm(levels.Scan.Levels.Percentile(SURVEY_NOISE_FLOOR_SHARE));
    // A given threshold is an absolute level in dBm; the default lies
    // REPORT_THRESHOLD_ABOVE_FLOOR_DB above the measured floor and so moves with the recording.
    const double above = threshold ? *threshold : noise + REPORT_THRESHOLD_ABOVE_FLOOR_DB;
    // Levels are compared as sixteenths of a dB: -90.5 dBm becomes -1448. Clamping comes before
    // the cast because an extreme option value would not fit into 16 bits; 3000 dBm would be 48000
    // and is held at 32767.
    const auto level = static_cast<int16_t>(std::clamp(std::lround(above * 16.0), -32768L, 32767L));
    CReportPass pass(level, levels.Scan.LowMHz, levels.Scan.HighMHz);
    if (const int exit = file.Reread(pass, progress, err); exit != 0) return exit;
    // Peaks are taken only now, when the second pass has seen every sweep. The threshold is
    // converted back from the rounded level, so the report shows the value that was applied, not
    // the one typed in.
    const CReport report{file,  pass.Scan,        pass.Occupancy,
                         noise, SurveyDbm(level), pass.Occupancy.StrongestPeaks()};
    const std::string text = json ? JsonReport(report) : TextReport(report);
    // fputs may only fill the buffer; the flush brings out a write error, such as a full disk,
    // while it can still change the exit code.
    if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0) {
        std::fprintf(err, "%s: could not write the output\n", PROGRAM);
        return LOG_EXIT_UNREADABLE;
    }
    // Comes after the output, so a damaged log still yields a report of its readable part and then
    // the damaged exit code.
    return file.Finish(err);
}

}  // namespace tq
