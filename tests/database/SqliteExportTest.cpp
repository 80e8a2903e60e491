// tarnquill-log export into SQLite: the rows equal the log's sweeps (levels
// exact, also through the sweep_points view), a second export adds nothing,
// a damaged log gives its readable part and says so, and the file is created
// with the user's umask.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "database/ExportFixtures.h"
#include "support/LogFiles.h"

namespace tq {
namespace {

using test::CKnownSweep;

// Reads rows back with SQL of the test's own.
class CSqliteRows {
public:
    // Read-only also means that a missing database is an error and is not created empty by the
    // test itself.
    explicit CSqliteRows(const std::string& path) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &Db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    // Text and Levels finalize their statements, as sqlite3_close refuses to close a connection
    // that still has some.
    ~CSqliteRows() { sqlite3_close(Db); }
    // Meant for queries with one integer in the first column. No row gives -1, which no count can
    // be; a NULL arrives as the text "NULL" and makes stoll throw.
    int64_t Number(const std::string& sql) {
        const std::vector<std::vector<std::string>> rows = Text(sql);
        return rows.empty() ? -1 : std::stoll(rows[0][0]);
    }
    // Gives each value in SQLite's own text form, so a real keeps its decimal point: 0.0, not 0.
    // SQL NULL becomes "NULL".
    std::vector<std::vector<std::string>> Text(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(Db, sql.c_str(), -1, &s, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(Db);
        // A failed prepare leaves s null; the loop is then skipped, the result is empty and
        // finalizing null does nothing.
        while (s != nullptr && sqlite3_step(s) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // The pointer holds only until the next step or finalize, so the text is copied
                // into row right away.
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                row.push_back(v != nullptr ? v : "NULL");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(s);
        return rows;
    }
    // The levels of every sweep, in sweep order, decoded from the blob.
    std::vector<std::vector<int16_t>> Levels() {
        std::vector<std::vector<int16_t>> out;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(Db, "SELECT levels FROM sweeps ORDER BY recording_id, sweep_index", -1,
                           &s, nullptr);
        while (s != nullptr && sqlite3_step(s) == SQLITE_ROW) {
            const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s, 0));
            const int n = sqlite3_column_bytes(s, 0);
            std::vector<int16_t> levels;
            // Two bytes per level; an odd last byte would be left out, not read past the end.
            for (int i = 0; i + 1 < n; i += 2) {
                // Low byte first. The shift binds tighter than the or: bytes C0 F9 give 0xF9C0 =
                // 63936, which as int16_t is -1600.
                levels.push_back(static_cast<int16_t>(p[i] | p[i + 1] << 8));
            }
            out.push_back(levels);
        }
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* Db = nullptr;
};

// Brings the sweeps written to the log into the shape Levels() returns, so the two compare
// directly.
std::vector<std::vector<int16_t>> LevelsOf(const std::vector<CKnownSweep>& sweeps) {
    std::vector<std::vector<int16_t>> out;
    for (const CKnownSweep& s : sweeps) out.push_back(s.Levels);
    return out;
}

// The reader opened after the first export stays open through the second. Its statements are
// finalized after each query, so it holds no read lock that would block the writer, and the later
// counts see the new state of the file.
TEST(SqliteExport, RowsEqualTheLogsSweepsAndASecondExportAddsNothing) {
    test::CTempFolder folder;
    const std::vector<CKnownSweep> sweeps = test::ThreeSweeps();
    test::CLogBuilder log = test::SurveyLog(sweeps, "QZ000777");
    log.End();
    const std::string path = folder.File("survey.qz");
    test::WriteBytes(path, log.Bytes);
    const std::string db = folder.File("survey.db");

    const test::CToolRun first = test::RunLogCommand({"export", path, "--db", "sqlite:" + db});
    ASSERT_EQ(first.Exit, 0) << first.Err;
    // On a new database both pairs of counts agree, as everything in the log is new.
    EXPECT_EQ(first.Out, path + ": 3 sweeps, 1 time marks; 3 sweeps and 1 time marks new\n");
    EXPECT_EQ(first.Err, "");

    CSqliteRows rows(db);
    EXPECT_EQ(rows.Levels(), LevelsOf(sweeps));
    EXPECT_EQ(rows.Text("SELECT serial, firmware FROM devices"),
              (std::vector<std::vector<std::string>>{{"QZ000777", "2.41"}}));
    // It ends a little after the last status record (14:30:03), with the closing record.
    EXPECT_EQ(
        rows.Text("SELECT file_name, start_time, end_time >= '2026-03-09 14:30:03' AND "
                  "end_time < '2026-03-09 14:30:04' FROM recordings"),
        (std::vector<std::vector<std::string>>{{"survey.qz", "2026-03-09 14:30:00.000000", "1"}}));
    // Bin 48240 is 2412 MHz; bin 98000 with stride 40 steps 2 MHz from 4900 MHz.
    EXPECT_EQ(rows.Text("SELECT sweep_index, start_hz, step_hz, points FROM sweeps ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"0", "2412000000", "50000", "6"},
                                                     {"1", "2412000000", "50000", "6"},
                                                     {"2", "4900000000", "2000000", "4"}}));
    // mark_index is the mark's place in the recording, counted from 0; number is the 5 that
    // SurveyLog wrote.
    EXPECT_EQ(rows.Text("SELECT mark_index, number FROM time_marks"),
              (std::vector<std::vector<std::string>>{{"0", "5"}}));
    // The view's levels in dB, at the extremes of the range and either side of 0.
    EXPECT_EQ(rows.Text("SELECT hz, level_db FROM sweep_points WHERE sweep_index = 0 ORDER BY hz"),
              (std::vector<std::vector<std::string>>{{"2412000000", "-2048.0"},
                                                     {"2412050000", "-100.0"},
                                                     {"2412100000", "-0.0625"},
                                                     {"2412150000", "0.0"},
                                                     {"2412200000", "0.0625"},
                                                     {"2412250000", "2047.9375"}}));
    // Six, six and four points: the view has one row for each level of each sweep.
    EXPECT_EQ(rows.Number("SELECT count(*) FROM sweep_points"), 16);

    // The database is named by its bare path this time, without "sqlite:". That no row is new
    // shows that both forms reach the same file.
    const test::CToolRun again = test::RunLogCommand({"export", path, "--db", db});
    ASSERT_EQ(again.Exit, 0) << again.Err;
    EXPECT_EQ(again.Out, path + ": 3 sweeps, 1 time marks; 0 sweeps and 0 time marks new\n");
    EXPECT_EQ(rows.Number("SELECT count(*) FROM sweeps"), 3);
    EXPECT_EQ(rows.Number("SELECT count(*) FROM recordings"), 1);
    EXPECT_EQ(rows.Number("SELECT count(*) FROM time_marks"), 1);
}

TEST(SqliteExport, ADamagedLogGivesItsReadablePartAndSaysWhere) {
    test::CTempFolder folder;
    const std::vector<CKnownSweep> sweeps = test::ThreeSweeps();
    // The third sweep's first segment starts where a log of two sweeps ends.
    const size_t third = test::SurveyLog({sweeps[0], sweeps[1]}, "QZ000777").Size();
    // Built from the same first two sweeps, so its bytes match the shorter log up to `third`. That
    // size was taken without End(), whose closing record would push the offset too far.
    test::CLogBuilder log = test::SurveyLog(sweeps, "QZ000777");
    log.End();
    // A record type the log cannot hold in place of that segment's length.
    std::vector<uint8_t> bytes = log.Bytes;
    bytes[third] = LOG_HEADER;
    const std::string path = folder.File("damaged.qz");
    test::WriteBytes(path, bytes);
    const std::string db = folder.File("d.db");

    const test::CToolRun run = test::RunLogCommand({"export", path, "--db", "sqlite:" + db});
    // The damage shows in the exit status and the message, yet the database is still written and
    // opens below.
    EXPECT_EQ(run.Exit, 2);
    EXPECT_NE(run.Err.find(path), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("damaged"), std::string::npos) << run.Err;
    CSqliteRows rows(db);
    // The two sweeps before the damage come back level for level, and nothing of the third.
    EXPECT_EQ(rows.Levels(), LevelsOf({sweeps[0], sweeps[1]}));
}

// SQLite creates a database with mode 0644 less the umask: 027 leaves 0640 and 077 leaves 0600.
// Umask 0 still gives 0644, not 0666.
TEST(SqliteExport, TheFileTakesTheUsersUmask) {
    const struct {
        mode_t Umask;
        mode_t Mode;
    } cases[] = {{0, 0644}, {022, 0644}, {027, 0640}, {077, 0600}};
    for (const auto& c : cases) {
        // A new folder for each case, because an existing database would keep the mode it was
        // created with.
        test::CTempFolder folder;
        test::CLogBuilder log = test::SurveyLog(test::ThreeSweeps(), "QZ000777");
        test::WriteBytes(folder.File("s.qz"), log.Bytes);
        // The umask belongs to the whole process and the export runs inside it. It is put back
        // right after the run, before an ASSERT can leave the test, or later files would be
        // created with this case's mask.
        const mode_t saved = ::umask(c.Umask);
        const test::CToolRun run =
            test::RunLogCommand({"export", folder.File("s.qz"), "--db", folder.File("s.db")});
        ::umask(saved);
        ASSERT_EQ(run.Exit, 0) << run.Err;
        struct stat st {};
        ASSERT_EQ(::stat(folder.File("s.db").c_str(), &st), 0);
        // The mask strips the file type bits, leaving the permissions.
        EXPECT_EQ(st.st_mode & 0777, c.Mode) << "umask " << std::oct << c.Umask;
    }
}

}  // namespace
}  // namespace tq
