/*
 * Stores recordings in a SQLite file through five statements prepared once and reused. The first
 * write opens a transaction; sweeps and time marks then go straight into their tables, and the
 * counts of new rows gather in Added until Commit hands them out. BeginRecording comes first,
 * since it sets the id that the other rows carry. When a prepared statement fails, its step helper
 * saves the message and rolls back.
 */
#include "database/SqliteDatabase.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include "database/LevelBytes.h"
#include "database/SweepSchema.h"

namespace tq {

namespace {

// The schema's tables; the levels' layout is in LevelBytes.h.
constexpr CSchemaTypes TYPES = {.Key = "INTEGER",
                                .BigInt = "INTEGER",
                                .Int = "INTEGER",
                                .Text = "TEXT",
                                .Time = "TEXT",
                                .Levels = "BLOB"};
// Decodes the levels into one row per point, so queries read alike on both
// engines.
constexpr const char* VIEW = R"sql(CREATE VIEW IF NOT EXISTS sweep_points AS
WITH RECURSIVE point (i) AS (
    SELECT 0 UNION ALL SELECT i + 1 FROM point WHERE i + 1 < (SELECT max(points) FROM sweeps))
SELECT recording_id, sweep_index, time, hz, (u - 65536 * (u >= 32768)) / 16.0 AS level_db
FROM (SELECT recording_id, sweep_index, time, hz,
             ((instr('0123456789ABCDEF', substr(h, 3, 1)) - 1) * 16 +
              instr('0123456789ABCDEF', substr(h, 4, 1)) - 1) * 256 +
             (instr('0123456789ABCDEF', substr(h, 1, 1)) - 1) * 16 +
              instr('0123456789ABCDEF', substr(h, 2, 1)) - 1 AS u
      FROM (SELECT s.recording_id, s.sweep_index, s.time,
                   s.start_hz + point.i * s.step_hz AS hz,
                   hex(substr(s.levels, 2 * point.i + 1, 2)) AS h
            FROM sweeps AS s JOIN point ON point.i < s.points));
)sql";

constexpr const char* UPSERT_DEVICE =
    "INSERT INTO devices (serial, firmware) VALUES (?1, ?2) "
    "ON CONFLICT (serial) DO UPDATE SET firmware = excluded.firmware RETURNING id";
// This two-argument max compares the times as text, so their format must sort in time order.
constexpr const char* UPSERT_RECORDING =
    "INSERT INTO recordings (device_id, file_name, start_time, end_time) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (device_id, start_time) DO UPDATE SET end_time = max(end_time, "
    "excluded.end_time) RETURNING id";
// A sweep already stored is left as it is and counts as no change. The parameter numbers must
// match the binds in AddSweep.
constexpr const char* INSERT_SWEEP =
    "INSERT OR IGNORE INTO sweeps (recording_id, sweep_index, time, start_hz, step_hz, points, "
    "levels) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
constexpr const char* INSERT_TIME_MARK =
    "INSERT OR IGNORE INTO time_marks (recording_id, mark_index, time, number) "
    "VALUES (?1, ?2, ?3, ?4)";
constexpr const char* UPDATE_END =
    "UPDATE recordings SET end_time = max(end_time, ?2) WHERE id = ?1";

// How long a locked database is retried before a call fails as busy: 10 seconds.
constexpr int BUSY_WAIT_MS = 10000;

// Owns one prepared statement. It cannot be copied, as two owners would finalize the same handle;
// finalizing a null one does nothing.
class CStatement {
public:
    CStatement() = default;
    ~CStatement() { sqlite3_finalize(Handle); }
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;
    bool Prepare(sqlite3* db, const char* sql) {
        // The persistent flag tells SQLite that the statement will be kept and reused for long.
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &Handle, nullptr) ==
               SQLITE_OK;
    }
    sqlite3_stmt* operator*() const { return Handle; }

private:
    sqlite3_stmt* Handle = nullptr;
};

// Without SQLite's own mutex (see the flags in Open), the connection must be used by one thread at
// a time.
class CSqliteDatabase : public ISweepDatabase {
public:
    ~CSqliteDatabase() override {
        if (InTransaction) Execute("ROLLBACK");
        // The statements go before the connection: sqlite3_close_v2 would otherwise put off the
        // real close until the last one is finalized.
        Statements.clear();
        sqlite3_close_v2(Db);
    }

    bool Open(const std::string& path, std::string& error) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &Db, flags, nullptr) != SQLITE_OK) {
            // The handle is null only when SQLite could not allocate it. Otherwise it exists even
            // after a failed open, holds the message and is closed by the destructor.
            error = Db != nullptr ? sqlite3_errmsg(Db) : "out of memory";
            return false;
        }
        sqlite3_extended_result_codes(Db, 1);
        sqlite3_busy_timeout(Db, BUSY_WAIT_MS);
        // Readers may query while a recorder writes; a commit survives a
        // crash of the program, and a power loss costs at most the last ones.
        const std::string schema = SchemaTablesSql(TYPES) + VIEW;
        // SQLite enforces foreign keys per connection and by default does not, so this is asked
        // for at each open.
        if (!Execute("PRAGMA journal_mode = WAL") || !Execute("PRAGMA synchronous = NORMAL") ||
            !Execute("PRAGMA foreign_keys = ON") || !Execute(schema.c_str())) {
            error = sqlite3_errmsg(Db);
            return false;
        }
        // The order must match the enum below, whose values index Statements.
        for (const char* sql :
             {UPSERT_DEVICE, UPSERT_RECORDING, INSERT_SWEEP, INSERT_TIME_MARK, UPDATE_END}) {
            Statements.push_back(std::make_unique<CStatement>());
            if (!Statements.back()->Prepare(Db, sql)) {
                error = sqlite3_errmsg(Db);
                return false;
            }
        }
        return true;
    }

    // Both upserts return the id whether the row is new or known, so opening the same recording
    // again continues it.
    bool BeginRecording(const CRecordingRow& recording, std::string& error) override {
        if (!Begin(error)) return false;
        sqlite3_stmt* device = Statement(UPSERT_DEVICE_AT);
        BindText(device, 1, recording.Serial);
        BindText(device, 2, recording.Firmware);
        int64_t deviceId = 0;
        if (!StepForId(device, deviceId, error)) return false;
        sqlite3_stmt* row = Statement(UPSERT_RECORDING_AT);
        sqlite3_bind_int64(row, 1, deviceId);
        BindText(row, 2, recording.FileName);
        BindText(row, 3, RowTimeText(recording.StartSeconds));
        BindText(row, 4, RowTimeText(recording.EndSeconds));
        return StepForId(row, RecordingId, error);
    }

    bool AddSweep(const CSweepRow& sweep, std::string& error) override {
        if (!Begin(error)) return false;
        // Two bytes per point, so 1001 points take 2002. The member buffer is reused from sweep to
        // sweep.
        Levels.resize(2 * size_t(sweep.Points));
        PutLevelBytes(sweep.Levels, sweep.Points, Levels.data());
        const std::string time = RowTimeText(sweep.Seconds);
        sqlite3_stmt* s = Statement(INSERT_SWEEP_AT);
        sqlite3_bind_int64(s, 1, RecordingId);
        sqlite3_bind_int64(s, 2, static_cast<int64_t>(sweep.Index));
        // SQLITE_STATIC makes no copy: the time text and Levels must stay unchanged until the step
        // is done. Bindings outlast the reset and then point at dead text, so each call binds all
        // seven again.
        sqlite3_bind_text(s, 3, time.data(), static_cast<int>(time.size()), SQLITE_STATIC);
        sqlite3_bind_int64(s, 4, static_cast<int64_t>(sweep.StartHz));
        sqlite3_bind_int64(s, 5, static_cast<int64_t>(sweep.StepHz));
        sqlite3_bind_int64(s, 6, sweep.Points);
        sqlite3_bind_blob(s, 7, Levels.data(), static_cast<int>(Levels.size()), SQLITE_STATIC);
        if (!StepDone(s, error)) return false;
        // 1 for a new row, 0 for an ignored one; read before another statement changes the count.
        Added.Sweeps += static_cast<uint64_t>(sqlite3_changes(Db));
        return true;
    }

    // Written at once, since no bulk load is open here that would block it.
    bool AddTimeMark(const CTimeMarkRow& mark, std::string& error) override {
        if (!Begin(error)) return false;
        sqlite3_stmt* s = Statement(INSERT_TIME_MARK_AT);
        sqlite3_bind_int64(s, 1, RecordingId);
        sqlite3_bind_int64(s, 2, static_cast<int64_t>(mark.Index));
        BindText(s, 3, RowTimeText(mark.Seconds));
        sqlite3_bind_int64(s, 4, mark.Number);
        if (!StepDone(s, error)) return false;
        Added.TimeMarks += static_cast<uint64_t>(sqlite3_changes(Db));
        return true;
    }

    // The counts cover the whole transaction and are handed out only after COMMIT succeeds; on
    // failure the caller sees zeros.
    bool Commit(double endSeconds, CRowsAdded& added, std::string& error) override {
        added = {};
        if (!Begin(error)) return false;
        sqlite3_stmt* s = Statement(UPDATE_END_AT);
        sqlite3_bind_int64(s, 1, RecordingId);
        BindText(s, 2, RowTimeText(endSeconds));
        if (!StepDone(s, error)) return false;
        if (!Execute("COMMIT")) {
            error = sqlite3_errmsg(Db);
            // A failed COMMIT, for instance on a busy file, can leave the transaction open. The
            // message is read first because ROLLBACK replaces it.
            Rollback();
            return false;
        }
        InTransaction = false;
        added = Added;
        Added = {};
        return true;
    }

    void Rollback() override {
        if (InTransaction) Execute("ROLLBACK");
        InTransaction = false;
        Added = {};
    }

private:
    enum {
        UPSERT_DEVICE_AT,
        UPSERT_RECORDING_AT,
        INSERT_SWEEP_AT,
        INSERT_TIME_MARK_AT,
        UPDATE_END_AT
    };

    // The first star opens the unique_ptr, the second is CStatement's operator giving the raw
    // handle.
    sqlite3_stmt* Statement(int at) { return **Statements[size_t(at)]; }

    // Reports only success; the message stays in the connection for the caller to read.
    bool Execute(const char* sql) {
        return sqlite3_exec(Db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool Begin(std::string& error) {
        if (InTransaction) return true;
        // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here
        // and not at the first insert.
        if (!Execute("BEGIN IMMEDIATE")) {
            error = sqlite3_errmsg(Db);
            return false;
        }
        InTransaction = true;
        return true;
    }

    // SQLITE_TRANSIENT makes SQLite copy the text, as callers pass temporaries that are gone
    // before the step.
    static void BindText(sqlite3_stmt* s, int at, const std::string& text) {
        sqlite3_bind_text(s, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    bool StepDone(sqlite3_stmt* s, std::string& error) {
        const int result = sqlite3_step(s);
        // Reset whatever the outcome, so the statement can be bound again and is not left active
        // at the commit or rollback. The error text survives the reset.
        sqlite3_reset(s);
        if (result == SQLITE_DONE) return true;
        error = sqlite3_errmsg(Db);
        Rollback();
        return false;
    }

    // For the RETURNING statements: the first step gives the row, the second must report the end.
    // No row at all counts as a failure.
    bool StepForId(sqlite3_stmt* s, int64_t& id, std::string& error) {
        const int result = sqlite3_step(s);
        // Read before the next step, which invalidates the column.
        if (result == SQLITE_ROW) id = sqlite3_column_int64(s, 0);
        const int done = result == SQLITE_ROW ? sqlite3_step(s) : result;
        sqlite3_reset(s);
        if (result == SQLITE_ROW && done == SQLITE_DONE) return true;
        error = sqlite3_errmsg(Db);
        Rollback();
        return false;
    }

    sqlite3* Db = nullptr;
    std::vector<std::unique_ptr<CStatement>> Statements;
    bool InTransaction = false;
    int64_t RecordingId = 0;
    // New rows since the last commit; a rollback sets them back to zero.
    CRowsAdded Added;
    std::vector<uint8_t> Levels;
};

}  // namespace

// On failure the object is destroyed here, which closes whatever was opened.
std::unique_ptr<ISweepDatabase> OpenSqliteDatabase(const CDatabaseUrl& url, std::string& error) {
    auto db = std::make_unique<CSqliteDatabase>();
    if (!db->Open(url.Target, error)) return nullptr;
    return db;
}

}  // namespace tq
