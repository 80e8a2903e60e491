/*
 * Draws a log as a picture of level over frequency and time, written as PNG or SVG. The log is
 * read twice: COverview finds which frequencies and instants hold sweeps, and RunLogPlot makes the
 * frame from that and the options. CPicturePass then fills a waterfall of exactly that frame and
 * gathers the level histogram from which the colour limits are taken. The frame must therefore be
 * final before the second pass starts, and the waterfall finished before it is encoded.
 */
#include "tools/LogPlot.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include "persistence/LogSweeps.h"
#include "survey/SurveyImage.h"
#include "survey/SurveyScan.h"
#include "survey/SurveyWaterfall.h"
#include "tools/LogOptions.h"
#include "tools/LogReport.h"
#include "tools/LogSurvey.h"

namespace tq {

namespace {

constexpr const char* PROGRAM = "tarnquill-log";
// Limits not given come from these shares of the levels rather than the extremes, so a few
// outliers do not stretch the scale.
constexpr double LOW_PERCENTILE = 0.01;
constexpr double HIGH_PERCENTILE = 0.999;

int Usage(std::FILE* err, const std::string& problem) {
    std::fprintf(err, "%s: %s\nTry '%s --help'.\n", PROGRAM, problem.c_str(), PROGRAM);
    return LOG_EXIT_USAGE;
}

struct CPlotOptions {
    std::string Path, Out;
    std::optional<double> FromS, ToS;  // time of day
    double StartMHz = 0.0, StopMHz = 1e9;
    int Width = 0, Height = 0;  // 0: from the data
    std::optional<int> MinDbm, MaxDbm;
};

// "HH:MM:SS" as seconds of the day; false when it is not one.
bool TimeOfDay(const std::string& text, double& seconds) {
    unsigned h = 0, m = 0, s = 0;
    char tail = 0;
    // The %c catches anything after the seconds: "12:30:00x" converts four fields and is refused.
    // Single digits pass, so "1:2:3" is 3723 seconds.
    if (std::sscanf(text.c_str(), "%2u:%2u:%2u%c", &h, &m, &s, &tail) != 3) return false;
    if (h > 23 || m > 59 || s > 59) return false;
    seconds = h * 3600.0 + m * 60.0 + s;
    return true;
}

// Returns the problem as text, or an empty string when o is complete. Take moves i past a value it
// consumed, and leaves i alone when the name does not match, so the later branches still see the
// same argument.
std::string ParsePlot(const std::vector<std::string>& args, CPlotOptions& o) {
    COptionReader options(args);
    for (size_t i = 0; i < args.size(); ++i) {
        std::string v;
        if (options.Take(i, "-o", v) || options.Take(i, "--output", v)) {
            o.Out = v;
        } else if (options.Take(i, "--from", v)) {
            if (!TimeOfDay(v, o.FromS.emplace())) return "--from takes HH:MM:SS, not '" + v + "'";
        } else if (options.Take(i, "--to", v)) {
            if (!TimeOfDay(v, o.ToS.emplace())) return "--to takes HH:MM:SS, not '" + v + "'";
        } else if (options.Take(i, "--start", v)) {
            o.StartMHz = options.Number("--start", v);
        } else if (options.Take(i, "--stop", v)) {
            o.StopMHz = options.Number("--stop", v);
        } else if (options.Take(i, "--width", v)) {
            o.Width = static_cast<int>(options.Number("--width", v));
            if (o.Width < 16 || o.Width > PLOT_MAX_SIDE) return "--width takes 16 to 20000 pixels";
        } else if (options.Take(i, "--height", v)) {
            o.Height = static_cast<int>(options.Number("--height", v));
            if (o.Height < 16 || o.Height > PLOT_MAX_SIDE)
                return "--height takes 16 to 20000 pixels";
        } else if (options.Take(i, "--min-dbm", v)) {
            o.MinDbm = static_cast<int>(std::lround(options.Number("--min-dbm", v)));
        } else if (options.Take(i, "--max-dbm", v)) {
            o.MaxDbm = static_cast<int>(std::lround(options.Number("--max-dbm", v)));
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return "unknown option '" + args[i] + "'";
        } else if (!o.Path.empty()) {
            return "one file at a time";
        } else {
            o.Path = args[i];
        }
        // Take also returns true for an option without its value, and Number returns something
        // even for bad text, so both faults are picked up here unless a range check above has
        // already returned.
        if (!options.Problem().empty()) return options.Problem();
    }
    if (o.Path.empty()) return "no file given";
    if (o.Out.empty()) return "plot needs -o OUT.png (or OUT.svg, or - for standard output)";
    if (o.StopMHz <= o.StartMHz) return "--stop must be above --start";
    // -100 and -97 are refused, -100 and -96 pass. RunLogPlot keeps the same 4 dB span for limits
    // it works out itself.
    if (o.MinDbm && o.MaxDbm && *o.MaxDbm < *o.MinDbm + 4) {
        return "--max-dbm must be at least 4 dB above --min-dbm";
    }
    return {};
}

// The first pass: which sweeps and frequencies there are.
class COverview : public ISurveyPassListener {
public:
    explicit COverview(const CPlotOptions& o) : Scan(o.StartMHz, o.StopMHz) {}
    void OnSurveySweep(const CLogSweep& sweep, double recordedS) override {
        const uint64_t before = Scan.Sweeps;
        Scan.AddSweep(sweep, recordedS);
        // An unchanged count means the scan did not take the sweep for the frequencies asked, so
        // it must not stretch the time range or the step.
        if (Scan.Sweeps == before) return;
        if (before == 0) FirstOffset = sweep.FirstOffset;
        LastOffset = sweep.FirstOffset;
        Step = std::max(Step, sweep.Plan.Stride * SURVEY_BIN_MHZ);
    }
    CSurveyScan Scan;
    uint64_t FirstOffset = 0, LastOffset = 0;
    double Step = 0.0;  // the widest point
};

// The second pass: the picture's levels, for the sweeps inside the frame.
class CPicturePass : public ISurveyPassListener {
public:
    CPicturePass(const CSurveyFrame& frame, double startMHz, double stopMHz)
        : Frame(frame), Scan(startMHz, stopMHz), Waterfall(frame) {}
    void OnSurveySweep(const CLogSweep& sweep, double recordedS) override {
        // Both ends count, because the frame may begin and end exactly on a sweep.
        if (recordedS < Frame.FirstS || recordedS > Frame.LastS) return;
        Scan.AddSweep(sweep, recordedS);
        Waterfall.AddSweep(sweep, recordedS);
    }
    void OnSurveyMark(uint32_t number, double recordedS) override {
        if (recordedS >= Frame.FirstS && recordedS <= Frame.LastS) {
            Marks.push_back({recordedS, std::to_string(number)});
        }
    }
    CSurveyFrame Frame;
    CSurveyScan Scan;
    CSurveyWaterfall Waterfall;
    std::vector<CSurveyTimeLine> Marks;
};

// The recorded instant of a time of day, counted from the recording's start
// (a time before the start time is on the next day).
double RecordedAtTimeOfDay(const CLogTimeline& timeline, double startSeconds, double timeOfDay) {
    // With a start at 23:00 on day 10, 946800 s, a wanted 01:00 first gives 867600; that is before
    // the start, so a day is added and 954000 results. The answer lies within 24 hours of the
    // start, so a time of day in a longer recording means its first occurrence.
    const double day = std::floor(startSeconds / 86400.0) * 86400.0;
    double wanted = day + timeOfDay;
    if (wanted < startSeconds) wanted += 86400.0;
    return timeline.RecordedAtSeconds(wanted);
}

bool WriteOutput(const std::string& out, const std::string& bytes, std::FILE* stdOut,
                 std::FILE* err) {
    if (out == "-") {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdOut) == bytes.size() &&
            std::fflush(stdOut) == 0) {
            return true;
        }
        std::fprintf(err, "%s: could not write the output\n", PROGRAM);
        return false;
    }
    // Written whole under another name first, so no half picture is left.
    const std::string temporary = out + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written =
        file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result matters
    // as well, since buffered bytes may fail only then.
    if (file != nullptr) written = std::fclose(file) == 0 && written;
    if (written && std::rename(temporary.c_str(), out.c_str()) == 0) return true;
    // Printed before the remove, which could overwrite errno.
    std::fprintf(err, "%s: cannot write %s: %s\n", PROGRAM, out.c_str(), std::strerror(errno));
    std::remove(temporary.c_str());
    return false;
}

}  // namespace

int RunLogPlot(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    CPlotOptions o;
    const std::string problem = ParsePlot(args, o);
    if (!problem.empty()) return Usage(err, problem);

    CSurveyFile file;
    COverview overview(o);
    struct stat info {};
    const uint64_t bytes =
        ::stat(o.Path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    CLogProgress progress(err, bytes, 2);
    if (const int exit = file.Open(o.Path, &overview, progress, err); exit != 0) return exit;
    if (overview.Scan.Sweeps == 0) {
        std::fprintf(err, "%s: %s holds no completed sweeps in the frequencies asked\n", PROGRAM,
                     o.Path.c_str());
        file.Finish(err);
        return LOG_EXIT_DAMAGED;
    }
    const CLogTimeline& timeline = file.Timeline();
    CSurveyFrame frame;
    frame.LowMHz = overview.Scan.LowMHz;
    // One widest step is added so that the topmost point has its width inside the frame.
    frame.HighMHz = overview.Scan.HighMHz + overview.Step;
    frame.FirstS = timeline.RecordedAt(overview.FirstOffset);
    frame.LastS = timeline.RecordedAt(overview.LastOffset);
    const double start = timeline.SecondsAtRecorded(0.0);
    // The times asked can only narrow the frame. If the recording starts at 10:00, --to 09:00
    // means the next morning, and the end stays at the last sweep when that came earlier.
    if (o.FromS)
        frame.FirstS = std::max(frame.FirstS, RecordedAtTimeOfDay(timeline, start, *o.FromS));
    if (o.ToS) frame.LastS = std::min(frame.LastS, RecordedAtTimeOfDay(timeline, start, *o.ToS));
    if (frame.LastS < frame.FirstS) {
        std::fprintf(err, "%s: %s holds no sweeps between the times asked\n", PROGRAM,
                     o.Path.c_str());
        return LOG_EXIT_USAGE;
    }
    // One column per point: 88 to 108 MHz in steps of 0.1 MHz makes 200, before the default width
    // limits apply. The divisor is at least one bin, and the cap is applied before the cast to
    // int.
    const auto points = static_cast<int>(std::min<double>(
        std::lround((frame.HighMHz - frame.LowMHz) / std::max(overview.Step, SURVEY_BIN_MHZ)),
        PLOT_MAX_SIDE));
    frame.Columns =
        o.Width > 0 ? o.Width : std::clamp(points, PLOT_DEFAULT_MIN_WIDTH, PLOT_DEFAULT_MAX_WIDTH);
    // One row per sweep within limits, so 5 sweeps still give 16 rows.
    frame.Rows = o.Height > 0 ? o.Height
                              : static_cast<int>(std::clamp<uint64_t>(overview.Scan.Sweeps, 16,
                                                                      PLOT_DEFAULT_MAX_HEIGHT));
    CPicturePass picture(frame, o.StartMHz, o.StopMHz);
    if (const int exit = file.Reread(picture, progress, err); exit != 0) return exit;
    picture.Waterfall.Finish();

    CSurveyPictureSpec spec;
    const CLevelHistogram& levels = picture.Scan.Levels;
    // Rounded outwards, so that both percentiles lie on the scale: -97.3 becomes -98 here, and
    // -41.6 becomes -41 below.
    spec.MinDbm = o.MinDbm
                      ? *o.MinDbm
                      : static_cast<int>(std::floor(SurveyDbm(levels.Percentile(LOW_PERCENTILE))));
    spec.MaxDbm = o.MaxDbm
                      ? *o.MaxDbm
                      : static_cast<int>(std::ceil(SurveyDbm(levels.Percentile(HIGH_PERCENTILE))));
    // A limit the user gave stays put and the other one moves. With --min-dbm -40 and a found
    // maximum of -60, the maximum rises to -36 and the next line changes nothing. With --max-dbm
    // -100 and a found minimum of -98, the next line lowers the minimum to -104.
    if (o.MinDbm && !o.MaxDbm) spec.MaxDbm = std::max(spec.MaxDbm, spec.MinDbm + 4);
    spec.MinDbm = std::min(spec.MinDbm, spec.MaxDbm - 4);
    // Holds a reference to file, so spec must not be used after file is gone.
    spec.TimeText = [&file](double s) { return file.TimeOfDay(s); };
    spec.Marks = picture.Marks;
    for (const CLogClockStep& step : timeline.Steps()) {
        // A negative number brings its own minus sign, so only the plus is added.
        const std::string text =
            (step.Seconds < 0 ? "clock " : "clock +") + std::to_string(step.Seconds) + " s";
        spec.Steps.push_back({timeline.RecordedAt(step.Offset), text});
    }
    const CLogHeader& h = file.Summary().Header;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // path.
    const std::string name = o.Path.substr(o.Path.find_last_of('/') + 1);
    char title[512];
    // A longer title is cut at 511 characters.
    std::snprintf(title, sizeof title,
                  "%s   serial %s   firmware %s   start %s   duration %.0f s   sweeps %llu",
                  name.c_str(), LogPrintable(h.Serial).c_str(), LogPrintable(h.Firmware).c_str(),
                  file.DateTime(frame.FirstS).c_str(), frame.LastS - frame.FirstS,
                  static_cast<unsigned long long>(picture.Scan.Sweeps));
    spec.Title = title;

    // Only a lower-case ending with something before it selects SVG; other names, and "-", give
    // PNG.
    const bool svg = o.Out.size() > 4 && o.Out.compare(o.Out.size() - 4, 4, ".svg") == 0;
    std::string encoded, error;
    if (!EncodeSurveyPicture(picture.Waterfall, spec,
                             svg ? ESurveyImageFormat::Svg : ESurveyImageFormat::Png, encoded,
                             error)) {
        std::fprintf(err, "%s: %s\n", PROGRAM, error.c_str());
        return LOG_EXIT_UNREADABLE;
    }
    if (!WriteOutput(o.Out, encoded, out, err)) return LOG_EXIT_UNREADABLE;
    // The picture is already written, yet what Finish returns for the log still decides the exit
    // code.
    return file.Finish(err);
}

}  // namespace tq
