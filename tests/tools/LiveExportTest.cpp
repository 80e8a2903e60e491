// The recorder's live rows: records handed over while the database cannot
// be opened wait, the database is tried again, and the rows that reach it
// are those an export of the same log adds (so the export adds nothing).
#include "tools/LiveExport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/LogFileReader.h"
#include "support/LogBuilder.h"
#include "support/LogFiles.h"
#include "tools/RecorderRun.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

TEST(LiveExport, RowsWaitForADatabaseThatIsAwayAndMatchTheExport) {
    test::CTempFolder folder;
    test::CLogBuilder log({1, 2, 27, 9, 0, 0}, "3.15", "TQ000042");
    for (int sweep = 0; sweep < 5; ++sweep) {
        log.Segment(48000, 4, 1, 1600, 48000, {int16_t(-800 - sweep), -801});
        log.Segment(48000, 4, 1, 1600, 48002, {-802, int16_t(-803 + sweep)});
    }
    const std::string path = folder.File("live.qz");
    test::WriteBytes(path, log.Bytes);
    const std::string db = folder.File("later/live.db");  // its folder is not there yet
    const std::string errPath = folder.File("err");
    std::FILE* err = std::fopen(errPath.c_str(), "w");
    ASSERT_NE(err, nullptr);
    {
        CLiveExport live("sqlite:" + db, err, 50ms);
        live.OnFile(path);
        CLogFileReader reader(log.Bytes.data(), log.Bytes.size());
        ASSERT_TRUE(reader.ReadHeader());
        CLogRecord record;
        while (reader.Next(record)) live.OnRecord(record.Type, record.Payload, record.Length);
        live.OnTimeMark(3);
        ASSERT_TRUE(test::WaitUntil(
            [&] { return test::FileText(errPath).find("trying again") != std::string::npos; }, 30s))
            << "the failed open was not reported";
        std::filesystem::create_directory(folder.File("later"));
        ASSERT_TRUE(test::WaitUntil(
            [&] { return test::FileText(errPath).find("writing rows again") != std::string::npos; },
            30s))
            << test::FileText(errPath);
    }
    std::fclose(err);
    EXPECT_EQ(test::FileText(errPath).find("not written"), std::string::npos)
        << test::FileText(errPath);

    // The export finds every sweep there already; the live time mark is an
    // extra the file does not hold.
    EXPECT_EQ(test::ExportSays(path, db),
              path + ": 5 sweeps, 0 time marks; 0 sweeps and 0 time marks new\n");
}

}  // namespace
}  // namespace tq
