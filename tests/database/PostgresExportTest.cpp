// tarnquill-log export into a PostgreSQL server the test starts itself: the
// rows equal the logs' sweeps, a second export adds nothing, a damaged log
// gives its readable part, two recordings of two devices answer one query,
// and a wrong password is refused without the password in any output.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

#include "database/ExportFixtures.h"
#include "database/PostgresServer.h"
#include "support/LogFiles.h"

namespace tq {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Shares one server across the suite and gives each test its own connection to it. SetUpTestSuite
// starts the server once, and a failed start leaves theServer null with the reason in theWhy,
// which SetUp turns into a skip. SetUp also drops the export's view and tables, so no test sees
// another's rows. A test writes its logs with Write, runs the export in-process over Url, and
// reads the result back with Query on the fixture's own connection.
class PostgresExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        theServer = new test::CPostgresServer();
        if (!theServer->Start(theWhy)) {
            delete theServer;
            // Null is what SetUp reads as "no server here".
            theServer = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete theServer;
        theServer = nullptr;
    }
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so the test body does not run but TearDown still does;
        // PQfinish accepts the null Connection it then gets.
        if (theServer == nullptr) GTEST_SKIP() << "PostgreSQL tests skipped: " << theWhy;
        Connection = PQconnectdb(theServer->Conninfo().c_str());
        ASSERT_EQ(PQstatus(Connection), CONNECTION_OK) << PQerrorMessage(Connection);
        // DROP ... IF EXISTS raises a notice for each missing object, which libpq would print to
        // stderr; the empty processor drops them.
        PQsetNoticeProcessor(
            Connection, [](void*, const char*) {}, nullptr);
        // Each test starts from an empty database.
        Query("DROP VIEW IF EXISTS sweep_points");
        // The view went first, since a plain DROP TABLE is refused while a view depends on the
        // table. Naming the tables in one statement spares an order among them.
        Query("DROP TABLE IF EXISTS time_marks, sweeps, recordings, devices");
    }
    void TearDown() override { PQfinish(Connection); }

    // Gives each value in the server's text form. A failed statement fails the test and yields no
    // rows. PQgetvalue returns an empty string for NULL, so NULL and '' look alike here.
    Rows Query(const std::string& sql) {
        PGresult* r = PQexec(Connection, sql.c_str());
        const ExecStatusType status = PQresultStatus(r);
        EXPECT_TRUE(status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)
            << sql << ": " << PQresultErrorMessage(r);
        Rows rows;
        for (int i = 0; i < PQntuples(r); ++i) {
            rows.emplace_back();
            for (int c = 0; c < PQnfields(r); ++c) rows.back().push_back(PQgetvalue(r, i, c));
        }
        PQclear(r);
        return rows;
    }

    std::string Write(const std::string& name, const test::CLogBuilder& log) {
        const std::string path = Folder.File(name);
        test::WriteBytes(path, log.Bytes);
        return path;
    }

    static test::CPostgresServer* theServer;
    static std::string theWhy;
    PGconn* Connection = nullptr;
    test::CTempFolder Folder;
};

test::CPostgresServer* PostgresExport::theServer = nullptr;
std::string PostgresExport::theWhy;

// Levels are sixteenths of a dB. At 2412.05 MHz, the second point of a sweep from 2412 MHz in 50
// kHz steps, the first device has -1600 and -801, so its maximum is -801/16 = -50.0625. The second
// has -320, which is -20. ROLLUP adds a total row whose serial is NULL: Query shows it as "", and
// PostgreSQL sorts it last.
TEST_F(PostgresExport, RowsEqualTheSweepsAndTwoDevicesAnswerOneQuery) {
    test::CLogBuilder a = test::SurveyLog(test::ThreeSweeps(), "QZ000001");
    a.End();
    test::CLogBuilder b = test::SurveyLog({{48240, 1, {-960, -320, -640, -700}}}, "QZ000002", 30);
    b.End();
    const std::string pathA = Write("a.qz", a);
    const std::string pathB = Write("b.qz", b);

    const test::CToolRun run =
        test::RunLogCommand({"export", pathA, pathB, "--db", theServer->Url()});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    // The first pair of numbers counts what the log holds, the second what this run added.
    EXPECT_EQ(run.Out, pathA + ": 3 sweeps, 1 time marks; 3 sweeps and 1 time marks new\n" + pathB +
                           ": 1 sweeps, 1 time marks; 1 sweeps and 1 time marks new\n");
    EXPECT_EQ(Query("SELECT d.serial, s.sweep_index, date_trunc('second', s.time), s.start_hz, "
                    "s.step_hz, s.points, "
                    "s.levels FROM sweeps s JOIN recordings r ON r.id = s.recording_id "
                    "JOIN devices d ON d.id = r.device_id ORDER BY 1, 2"),
              (Rows{{"QZ000001", "0", "2026-03-09 14:30:00", "2412000000", "50000", "6",
                     "{-32768,-1600,-1,0,1,32767}"},
                    {"QZ000001", "1", "2026-03-09 14:30:01", "2412000000", "50000", "6",
                     "{-800,-801,-802,-803,-804,-805}"},
                    {"QZ000001", "2", "2026-03-09 14:30:02", "4900000000", "2000000", "4",
                     "{16,-16,160,-160}"},
                    {"QZ000002", "0", "2026-03-09 14:30:30", "2412000000", "50000", "4",
                     "{-960,-320,-640,-700}"}}));
    // Max hold at 2412.05 MHz over both devices, and per device.
    EXPECT_EQ(Query("SELECT d.serial, max(p.level_db) FROM sweep_points p "
                    "JOIN recordings r ON r.id = p.recording_id JOIN devices d ON d.id = "
                    "r.device_id WHERE p.hz = 2412050000 GROUP BY ROLLUP (d.serial) ORDER BY 1"),
              (Rows{{"QZ000001", "-50.0625"}, {"QZ000002", "-20"}, {"", "-20"}}));

    const test::CToolRun again = test::RunLogCommand({"export", pathA, "--db", theServer->Url()});
    ASSERT_EQ(again.Exit, 0) << again.Err;
    EXPECT_EQ(again.Out, pathA + ": 3 sweeps, 1 time marks; 0 sweeps and 0 time marks new\n");
    // Three sweeps of the first log plus one of the second; the repeat run added none.
    EXPECT_EQ(Query("SELECT count(*) FROM sweeps"), (Rows{{"4"}}));
    EXPECT_EQ(Query("SELECT count(*) FROM recordings"), (Rows{{"2"}}));
    EXPECT_EQ(Query("SELECT count(*) FROM time_marks"), (Rows{{"2"}}));
}

TEST_F(PostgresExport, ADamagedLogGivesItsReadablePart) {
    const std::vector<test::CKnownSweep> sweeps = test::ThreeSweeps();
    // The size of a log with only the first two sweeps is the offset where the third begins, as
    // the builder writes the same bytes up to there.
    const size_t third = test::SurveyLog({sweeps[0], sweeps[1]}, "QZ000001").Size();
    test::CLogBuilder log = test::SurveyLog(sweeps, "QZ000001");
    log.Bytes[third] = LOG_HEADER;
    const std::string path = Write("damaged.qz", log);
    const test::CToolRun run = test::RunLogCommand({"export", path, "--db", theServer->Url()});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_NE(run.Err.find("damaged"), std::string::npos) << run.Err;
    // Exit status 2 does not mean that nothing was stored: both sweeps before the damage must be
    // in the table.
    EXPECT_EQ(Query("SELECT sweep_index FROM sweeps ORDER BY 1"), (Rows{{"0"}, {"1"}}));
}

TEST_F(PostgresExport, AWrongPasswordIsRefusedWithoutShowingIt) {
    const std::string path = Write("a.qz", test::SurveyLog(test::ThreeSweeps(), "QZ000001"));
    const std::string wrong = "Not-The-Pw-0815";
    const test::CToolRun run = test::RunLogCommand({"export", path, "--db", theServer->Url(wrong)});
    EXPECT_EQ(run.Exit, 4);
    EXPECT_NE(run.Err.find("password authentication failed"), std::string::npos) << run.Err;
    // The message still names the server, with the user kept and the password cut out of the URL.
    EXPECT_NE(run.Err.find("postgresql://tq@/postgres"), std::string::npos) << run.Err;
    // Both streams are searched, so the password may appear in neither.
    EXPECT_EQ((run.Out + run.Err).find(wrong), std::string::npos) << run.Err;
}

}  // namespace
}  // namespace tq
