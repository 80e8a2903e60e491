// tarnquill-log report on the minute of known sweeps: occupancy, peaks and
// their times exact, in the text and in the JSON, which parses and holds the
// same values; a damaged log reported as far as it reads.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "support/LogFiles.h"
#include "support/LogToolRun.h"
#include "survey/SurveyLog.h"

namespace tq {
namespace {

using test::CSurveyLog;

// Each test starts from a freshly written log of known sweeps, runs the report command on it and
// compares the exit status and the output with values worked out by hand. The two unit helpers
// serve only the expected average of channel 1, which the text test and the JSON test share. The
// first two tests read the whole log, while the last one overwrites it with a shortened copy
// before running the command.
double Dbm(double mw) { return 10.0 * std::log10(mw); }
double Mw(double dbm) { return std::pow(10.0, dbm / 10.0); }

class SurveyReport : public ::testing::Test {
protected:
    void SetUp() override { test::WriteBytes(Log, CSurveyLog::Build().Bytes); }
    // Must stay declared before Log, whose initialiser calls Folder.File: members are built in
    // declaration order.
    test::CTempFolder Folder;
    std::string Log = Folder.File("survey.qz");
};

// Channel 1 (2401-2423 MHz, points 20 to 460) holds the carrier in every
// sweep and the burst in one; channel 2 (2406-2428 MHz, points 120 on) only
// the floor.
const double SWEEPS = CSurveyLog::SWEEPS;
// Power is averaged in milliwatts, not in dBm: one point at -40 and 440 at -90 in each of the 550
// sweeps, plus 20 points that a single sweep raises from -90 to -30. That makes about 0.0752 mW
// over 550 * 441 values, or 3.1e-7 mW, which is -65.1 dBm; a plain mean of the dBm figures would
// sit near -90.
const double CHANNEL1_AVERAGE =
    Dbm((SWEEPS * (Mw(-40) + 440 * Mw(-90)) + 20 * (Mw(-30) - Mw(-90))) / (SWEEPS * 441));

TEST_F(SurveyReport, TextTablesOfTheRecordingChannelsAndPeaks) {
    const test::CRun run = test::RunTool({"report", Log});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    char average[32];
    std::snprintf(average, sizeof average, "%.1f", CHANNEL1_AVERAGE);
    // The clock span of 3659 s includes the 3601 s step, so it far exceeds the 60 s recorded. Ten
    // sweeps a second over those 60 s, less the 5 s gap, give the 550.
    for (const std::string& line : std::vector<std::string>{
             "Span:            2026-12-18 12:00:00 to 2026-12-18 13:00:59 (60 s recorded)\n",
             "Sweeps:          550\n",
             "Plans:           2400.00-2424.95 MHz, 500 points 50 kHz apart: 550 sweeps from "
             "12:00:00\n",
             "Gaps:            12:00:39 to 12:00:45 (5 s without sweeps)\n",
             "Clock steps:     clock set forward 3601 s at record 502\n",
             "Time marks:      3 at 12:00:20\n",
             "Noise floor:     -90.0 dBm\nThreshold:       -80.0 dBm\n",
             "  2.4 GHz 1        -                100.0 %     -30.0  12:00:30     " +
                 std::string(average) + "\n",
             "  2.4 GHz 2        -                  0.0 %     -90.0  12:00:00     -90.0\n",
             "       2401.00     -30.0  12:00:30        1\n"
             "       2405.00     -40.0  12:00:00      550\n",
         }) {
        EXPECT_NE(run.Out.find(line), std::string::npos) << line << "\nin:\n" << run.Out;
    }
    EXPECT_EQ(run.Out.find("2.4 GHz 4"), std::string::npos) << "2427 MHz was not recorded";
    // A threshold over the carrier leaves only the burst.
    const test::CRun high = test::RunTool({"report", Log, "--threshold", "-35"});
    // The burst at -30 passes -35 and the carrier at -40 does not, so one sweep of 550 counts:
    // 0.18 %, printed as 0.2.
    EXPECT_NE(high.Out.find("  2.4 GHz 1        -                  0.2 %"), std::string::npos)
        << high.Out;
}

TEST_F(SurveyReport, JsonHoldsTheSameValues) {
    const test::CRun run = test::RunTool({"report", Log, "--json"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(run.Out), &error);
    // Stops here on a parse error, since lookups in an empty document would only yield default
    // values.
    ASSERT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << run.Out;
    const QJsonObject recording = json["recording"].toObject();
    EXPECT_EQ(recording["sweeps"].toInt(), 550);
    EXPECT_EQ(recording["serial"].toString(), "QZ000123");
    EXPECT_DOUBLE_EQ(recording["noise_floor_dbm"].toDouble(), -90.0);
    EXPECT_DOUBLE_EQ(recording["threshold_dbm"].toDouble(), -80.0);
    EXPECT_NEAR(recording["recorded_s"].toDouble(), CSurveyLog::LastS() - CSurveyLog::FirstS(),
                1e-3);
    EXPECT_EQ(recording["gaps"].toArray().size(), 1);
    EXPECT_EQ(recording["clock_steps"].toArray()[0].toObject()["seconds"].toInt(), 3601);
    EXPECT_EQ(recording["time_marks"].toArray()[0].toObject()["time"].toString(),
              "2026-12-18 12:00:20");
    const QJsonArray channels = json["channels"].toArray();
    // Channels 1 to 3 have their centres (2412, 2417 and 2422 MHz) within the plan, which ends at
    // 2424.95.
    ASSERT_EQ(channels.size(), 3);
    const QJsonObject one = channels[0].toObject();
    EXPECT_EQ(one["name"].toString(), "1");
    EXPECT_EQ(one["sweeps"].toInt(), 550);
    EXPECT_EQ(one["sweeps_above"].toInt(), 550);
    EXPECT_DOUBLE_EQ(one["occupancy"].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(one["peak_dbm"].toDouble(), -30.0);
    EXPECT_EQ(one["peak_time"].toString(), "2026-12-18 12:00:30");
    // The JSON carries more digits than the one decimal of the text, hence the narrow tolerance.
    EXPECT_NEAR(one["average_dbm"].toDouble(), CHANNEL1_AVERAGE, 1e-4);
    EXPECT_DOUBLE_EQ(channels[1].toObject()["occupancy"].toDouble(), 0.0);
    const QJsonArray peaks = json["peaks"].toArray();
    ASSERT_EQ(peaks.size(), 2);
    EXPECT_DOUBLE_EQ(peaks[0].toObject()["mhz"].toDouble(), 2401.0);
    EXPECT_EQ(peaks[0].toObject()["sweeps"].toInt(), 1);
    EXPECT_DOUBLE_EQ(peaks[1].toObject()["dbm"].toDouble(), -40.0);
    EXPECT_EQ(peaks[1].toObject()["sweeps"].toInt(), 550);
    EXPECT_TRUE(json["slices"].toArray().isEmpty());
}

TEST_F(SurveyReport, ADamagedLogIsReportedAsFarAsItReads) {
    std::vector<uint8_t> bytes = CSurveyLog::Build().Bytes;
    // Cut inside second 30's burst sweep: the sweeps before it stay.
    const size_t cut =
        397 + 30 * (19 + CSurveyLog::PER_SECOND * CSurveyLog::SWEEP_BYTES) + 135 + 19 + 500;
    bytes.resize(cut);
    test::WriteBytes(Log, bytes);
    const test::CRun run = test::RunTool({"report", Log});
    EXPECT_EQ(run.Exit, 0);
    // Seconds 0 to 29 hold ten whole sweeps each; the torn sweep is not counted.
    EXPECT_NE(run.Out.find("Sweeps:          300\n"), std::string::npos) << run.Out;
    // Without the burst the peak falls back to the carrier, timed at the first sweep that reached
    // it.
    EXPECT_NE(run.Out.find("-40.0  12:00:00"), std::string::npos) << "no burst yet:\n" << run.Out;
    EXPECT_NE(run.Err.find("incomplete, torn at offset"), std::string::npos) << run.Err;
}

}  // namespace
}  // namespace tq
