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
