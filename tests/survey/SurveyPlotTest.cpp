// tarnquill-log plot on a minute of known sweeps: the carrier's column, the
// burst's row (kept when rows are shrunk six to one), the gap, the time mark,
// the clock step and the axis labels, each read back from the picture's
// pixels by colour; and a damaged log plotted as far as it reads.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <set>

#include "engine/HeatScale.h"
#include "support/LogFiles.h"
#include "support/LogToolRun.h"
#include "survey/SurveyImage.h"
#include "survey/SurveyLog.h"

namespace tq {
namespace {

using test::CSurveyLog;

constexpr int WIDTH = 250;  // two points a column
constexpr int HEIGHT = 100;

int RowOf(double s) {
    return static_cast<int>(std::floor((s - CSurveyLog::FirstS()) /
                                       (CSurveyLog::LastS() - CSurveyLog::FirstS()) * HEIGHT));
}

class SurveyPlot : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteBytes(Log, CSurveyLog::Build().Bytes);
        Frame.Columns = WIDTH;
        Frame.Rows = HEIGHT;
        Layout = SurveyLayoutOf(Frame);
    }
    QImage Plot(const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {"plot",      Log,    "-o",        Png,
                                         "--width",   "250",  "--height",  "100",
                                         "--min-dbm", "-100", "--max-dbm", "-20"};
        args.insert(args.end(), more.begin(), more.end());
        Run = test::RunTool(args);
        return QImage(QString::fromStdString(Png)).convertToFormat(QImage::Format_RGB32);
    }
    uint32_t At(const QImage& image, int row, int column) const {
        return image.pixel(Layout.PlotLeft + column, Layout.WaterfallTop + row);
    }
    int Count(const QImage& image, QRect area, uint32_t colour) const {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
        }
        return n;
    }

    test::CTempFolder Folder;
    std::string Log = Folder.File("survey.qz");
    std::string Png = Folder.File("survey.png");
    CSurveyFrame Frame;
    CSurveyLayout Layout{};
    test::CRun Run{};
};

TEST_F(SurveyPlot, CarrierBurstGapMarkStepAndLabelsWhereTheyBelong) {
    const QImage image = Plot();
    ASSERT_EQ(Run.Exit, 0) << Run.Err;
    ASSERT_EQ(image.width(), Layout.ImageWidth);
    ASSERT_EQ(image.height(), Layout.ImageHeight);
    const CHeatScale scale(-100, -20);
    const uint32_t floor = scale.Colour(-90), carrier = scale.Colour(-40),
                   burst = scale.Colour(-30);
    const int carrierColumn = CSurveyLog::CARRIER_POINT / 2;
    const int burstRow = RowOf(CSurveyLog::SweepS(CSurveyLog::BURST_SECOND, 0));
    // Rows that start over 2 s after the last sweep before the gap and end
    // before the first after it.
    const double rowS = (CSurveyLog::LastS() - CSurveyLog::FirstS()) / HEIGHT;
    const double gapFrom =
        CSurveyLog::SweepS(CSurveyLog::GAP_FIRST - 1, CSurveyLog::PER_SECOND - 1);
    const int gapEnd = RowOf(CSurveyLog::SweepS(CSurveyLog::GAP_END, 0));
    const int markRow = RowOf(CSurveyLog::MarkS());
    const int stepRow = RowOf(CSurveyLog::STEP_SECOND);
    for (int row = 0; row < HEIGHT; ++row) {
        SCOPED_TRACE(row);
        const bool gap = CSurveyLog::FirstS() + row * rowS > gapFrom + 2.0 && row < gapEnd;
        if (row == markRow || row == stepRow) continue;  // the lines themselves
        EXPECT_EQ(At(image, row, carrierColumn), gap ? SURVEY_GAP : carrier);
        EXPECT_EQ(At(image, row, 15), gap ? SURVEY_GAP : row == burstRow ? burst : floor);
        EXPECT_EQ(At(image, row, 120), gap ? SURVEY_GAP : floor);
    }
    // The burst covers exactly its columns.
    for (int c = 0; c < WIDTH; ++c) {
        EXPECT_EQ(At(image, burstRow, c) == burst, c >= 10 && c < 20) << c;
    }
    // The time mark and the clock step are lines across the waterfall.
    EXPECT_EQ(At(image, markRow, 120), SURVEY_MARK);
    EXPECT_GE(gapEnd - RowOf(gapFrom + 2.0), 3) << "the gap shows";
    EXPECT_GT(
        Count(image, QRect(Layout.PlotLeft, Layout.WaterfallTop + stepRow, WIDTH, 1), SURVEY_STEP),
        WIDTH / 3);
    // Labels: times left of the waterfall, MHz below it, dBm beside the
    // spectrum and the legend, and the title.
    const QRect timeLabels(0, Layout.WaterfallTop, Layout.PlotLeft - 6, HEIGHT);
    const QRect mhzLabels(Layout.PlotLeft, Layout.WaterfallTop + HEIGHT + 3, WIDTH, 16);
    const QRect dbmLabels(0, Layout.SpectrumTop, Layout.PlotLeft - 6, Layout.SpectrumHeight);
    const QRect legendLabels(Layout.LegendLeft + 16, Layout.WaterfallTop, 60, HEIGHT);
    const QRect title(0, 0, Layout.ImageWidth, Layout.SpectrumTop - 4);
    for (const QRect& area : {timeLabels, mhzLabels, dbmLabels, legendLabels, title}) {
        EXPECT_GT(Count(image, area, SURVEY_TEXT), 20) << area.x() << "," << area.y();
    }
    // The spectrum: the average all across, the max-hold standing above it
    // at the burst's columns.
    const QRect spectrum(Layout.PlotLeft, Layout.SpectrumTop, WIDTH, Layout.SpectrumHeight);
    EXPECT_GT(Count(image, spectrum, SURVEY_AVERAGE), WIDTH);
    const QRect burstColumns(Layout.PlotLeft + 10, Layout.SpectrumTop, 10, Layout.SpectrumHeight);
    EXPECT_GT(Count(image, burstColumns, SURVEY_MAX_HOLD), 10);
}

TEST_F(SurveyPlot, ADamagedLogIsPlottedAsFarAsItReads) {
    std::vector<uint8_t> bytes = CSurveyLog::Build().Bytes;
    bytes.resize(bytes.size() / 2 + 7);
    test::WriteBytes(Log, bytes);
    const QImage image = Plot();
    EXPECT_EQ(Run.Exit, 0);
    EXPECT_NE(Run.Err.find("incomplete, torn at offset"), std::string::npos) << Run.Err;
    ASSERT_FALSE(image.isNull());
    // The picture ends with the last sweep read: its last row has the carrier.
    EXPECT_EQ(At(image, HEIGHT - 1, CSurveyLog::CARRIER_POINT / 2),
              CHeatScale(-100, -20).Colour(-40));

    bytes = CSurveyLog::Build().Bytes;
    bytes[bytes.size() / 2] ^= 0x01;  // inside a segment: its check byte fails
    test::WriteBytes(Log, bytes);
    Plot();
    EXPECT_EQ(Run.Exit, 2);
    EXPECT_NE(Run.Err.find("damaged at offset"), std::string::npos) << Run.Err;
}

// --from and --to pick a stretch of the recording's local time, on either
// side of the clock step: the burst at 12:00:30 and the gap from 12:00:40 to
// 12:00:45 are in the picture exactly when the stretch holds them.
TEST_F(SurveyPlot, AStretchOfTimeByTheLocalClock) {
    struct CCase {
        std::vector<std::string> Args;
        int BurstRow;  // -1: not in the picture
        bool Gap;
    } cases[] = {
        {{"--from", "12:00:30", "--to", "12:00:39"}, 0, false},
        {{"--from", "12:00:35", "--to", "12:00:49"}, -1, true},
        {{"--from", "13:00:52"}, -1, false},
    };
    const uint32_t burst = CHeatScale(-100, -20).Colour(-30);
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Args[1]);
        const QImage image = Plot(c.Args);
        ASSERT_EQ(Run.Exit, 0) << Run.Err;
        int found = -1;
        int grey = 0;
        for (int row = 0; row < HEIGHT; ++row) {
            if (found < 0 && At(image, row, 15) == burst) found = row;
            grey += At(image, row, CSurveyLog::CARRIER_POINT / 2) == SURVEY_GAP;
        }
        EXPECT_EQ(found, c.BurstRow);
        EXPECT_EQ(grey > 0, c.Gap) << grey;
    }
}

// A retune: the first half sweeps 2400-2425 MHz, the second 2450-2460 MHz;
// both go on one axis from 2400 to 2460 MHz, and each row shows grey where
// its sweeps did not reach.
TEST_F(SurveyPlot, PlansThatChangeShareOneFrequencyAxis) {
    test::CLogBuilder log(CSurveyLog::Stamp(0));
    for (int s = 0; s < 20; ++s) {
        for (int j = 0; j < 10; ++j) {
            if (s < 10) {
                log.Segment(48000, 500, 1, 1600, 48000, std::vector<int16_t>(500, -60 * 16));
            } else {
                log.Segment(49000, 200, 1, 1600, 49000, std::vector<int16_t>(200, -50 * 16));
            }
        }
        log.Status(CSurveyLog::Stamp(s + 1));
    }
    log.End();
    test::WriteBytes(Log, log.Bytes);
    const QImage image = Plot({"--width", "240", "--height", "20"});
    ASSERT_EQ(Run.Exit, 0) << Run.Err;
    // 2400 to 2460 MHz over 240 columns: 4 a MHz.
    const CHeatScale scale(-100, -20);
    EXPECT_EQ(At(image, 2, 40), scale.Colour(-60));    // 2410 MHz, first plan
    EXPECT_EQ(At(image, 2, 220), SURVEY_GAP);          // 2455 MHz, not yet swept
    EXPECT_EQ(At(image, 17, 40), SURVEY_GAP);          // 2410 MHz, no longer swept
    EXPECT_EQ(At(image, 17, 220), scale.Colour(-50));  // 2455 MHz, second plan
    EXPECT_EQ(At(image, 17, 150), SURVEY_GAP);         // 2437.5 MHz, never swept
}

TEST_F(SurveyPlot, SvgAndStandardOutput) {
    const std::string svg = Folder.File("survey.svg");
    ASSERT_EQ(test::RunTool({"plot", Log, "-o", svg}).Exit, 0);
    const std::vector<uint8_t> text = test::FileBytes(svg);
    const std::string head(text.begin(), text.begin() + std::min<size_t>(text.size(), 400));
    EXPECT_EQ(head.rfind("<?xml", 0), 0u) << head;
    EXPECT_NE(head.find("href=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos) << head;
    const test::CRun out = test::RunTool({"plot", Log, "-o", "-"});
    EXPECT_EQ(out.Exit, 0) << out.Err;
    EXPECT_EQ(out.Out.rfind("\x89PNG\r\n", 0), 0u);
    EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(out.Out), "PNG").isNull());
}

TEST_F(SurveyPlot, CommandLineErrors) {
    struct CCase {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{"plot", Log}, "plot needs -o OUT.png"},
        {{"plot", Log, "-o", Png, "--from", "25:00:00"}, "--from takes HH:MM:SS, not '25:00:00'"},
        {{"plot", Log, "-o", Png, "--width", "3"}, "--width takes 16 to 20000 pixels"},
        {{"plot", Log, "-o", Png, "--start", "2500", "--stop", "2400"},
         "--stop must be above --start"},
        {{"plot", Log, "-o", Png, "--min-dbm", "-50", "--max-dbm", "-48"}, "at least 4 dB above"},
        {{"plot", Log, "-o", Png, "--start", "5000", "--stop", "5100"},
         "holds no completed sweeps"},
        {{"plot", Folder.Path, "-o", Png}, "Is a directory"},
    };
    for (const CCase& c : cases) {
        const test::CRun run = test::RunTool(c.Args);
        EXPECT_NE(run.Exit, 0);
        EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
    }
}

}  // namespace
}  // namespace tq
