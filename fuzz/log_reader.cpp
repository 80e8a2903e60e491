// Arbitrary bytes as a sweep log: the reader (over memory and streamed), the
// sweep assembler, the timeline, the csv writer and the survey sums must stay
// inside the bytes, end with a verdict, and agree with each other about what
// they read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/LogByteSource.h"
#include "persistence/LogFileReader.h"
#include "persistence/LogSweeps.h"
#include "persistence/LogTimeline.h"
#include "survey/SurveyOccupancy.h"
#include "survey/SurveyScan.h"
#include "survey/SurveyWaterfall.h"
#include "tools/LogCsv.h"
#include "tools/LogReport.h"
#include "tools/LogSummary.h"

namespace {

// Hands the bytes out in pieces of 1 to 4099 bytes, sized by the bytes read.
class CPiecesSource : public tq::ILogByteSource {
public:
    CPiecesSource(const uint8_t* data, size_t size) : Data(data), Size(size) {}
    long Read(uint8_t* buffer, size_t n) override {
        size_t take = At < Size ? 1 + (Data[At] * 17u + At) % 4099 : 0;
        take = std::min({take, n, Size - At});
        std::memcpy(buffer, Data + At, take);
        At += take;
        return static_cast<long>(take);
    }
    const std::string& Error() const override { return None; }

private:
    const uint8_t* Data;
    size_t Size;
    size_t At = 0;
    std::string None;
};

// Keeps the first few sweeps for the survey's second look, as the tool's
// second pass would hand them in.
class CSurveyRide : public tq::ILogPassListener {
public:
    void OnSweep(const tq::CLogSweep& sweep, const tq::CLogTimeline& timeline) override {
        Scan.AddSweep(sweep, timeline.RecordedAt(sweep.FirstOffset));
        if (Sweeps.size() < 16) Sweeps.push_back(sweep);
    }
    tq::CSurveyScan Scan;
    std::vector<tq::CLogSweep> Sweeps;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tq::CLogFileReader reader(data, size);
    uint64_t end = 0;
    if (reader.ReadHeader()) {
        tq::CLogRecord record;
        while (reader.Next(record)) {
            // Records follow on without gaps and lie inside the bytes.
            if (record.Offset != end && end != 0) __builtin_trap();
            end = record.Offset + tq::LOG_RECORD_HEAD_BYTES + record.Length;
            if (end > size) __builtin_trap();
        }
    }
    if (reader.Ending() == tq::ELogEnding::Reading) __builtin_trap();
    if (reader.WholeBytes() > size) __builtin_trap();

    // Streamed in uneven pieces, the same bytes end the same way.
    CPiecesSource pieces(data, size);
    tq::CLogFileReader stream(pieces);
    if (stream.ReadHeader()) {
        tq::CLogRecord record;
        while (stream.Next(record)) {
        }
    }
    if (stream.Ending() != reader.Ending() || stream.FaultOffset() != reader.FaultOffset() ||
        stream.RecordsRead() != reader.RecordsRead()) {
        __builtin_trap();
    }

    const tq::CLogSummary summary = tq::SummariseLog(data, size);
    (void)tq::LogInfoText("fuzz.qz", summary);
    (void)tq::LogCheckText("fuzz.qz", summary);
    uint64_t bytes = 0;
    const tq::CCsvResult csv =
        tq::WriteLogCsv(data, size, tq::ECsvFormat::HackRfSweep,
                        [&](std::string_view text) { bytes += text.size(); });
    if (csv.Sweeps != summary.Sweeps) __builtin_trap();

    // The survey's sums over whatever sweeps the bytes hold.
    CSurveyRide survey;
    tq::CLogFileReader again(data, size);
    tq::SummariseLog(again, &survey);
    if (survey.Scan.Sweeps > summary.Sweeps) __builtin_trap();
    tq::CSurveyOccupancy occupancy(survey.Scan.Levels.Percentile(0.1), survey.Scan.LowMHz,
                                   survey.Scan.HighMHz);
    tq::CSurveyFrame frame;
    frame.LowMHz = survey.Scan.LowMHz;
    frame.HighMHz = survey.Scan.HighMHz + 0.05;
    frame.Columns = 64;
    frame.Rows = 32;
    frame.LastS = survey.Scan.Sweeps;
    tq::CSurveyWaterfall waterfall(frame);
    for (size_t i = 0; i < survey.Sweeps.size(); ++i) {
        occupancy.AddSweep(survey.Sweeps[i], static_cast<double>(i));
        waterfall.AddSweep(survey.Sweeps[i], static_cast<double>(i));
    }
    waterfall.Finish();
    if (occupancy.StrongestPeaks().size() > tq::SURVEY_PEAKS) __builtin_trap();
    if (csv.Sweeps > 0 && bytes == 0) __builtin_trap();
    return 0;
}
