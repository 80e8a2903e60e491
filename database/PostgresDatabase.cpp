/*
 * Stores recordings in PostgreSQL over one libpq connection, batching work into transactions that
 * open on the first write and end in Commit or Rollback. Sweeps are formatted as COPY text in a
 * local buffer and streamed into a temporary table, while time marks wait in memory. Commit ends
 * the COPY, moves the staged rows into the real table, inserts the marks and commits.
 * BeginRecording has to come first, as the later rows carry the id it obtains. A failed command
 * goes through Failed, which keeps the message and rolls back.
 */
#include "database/PostgresDatabase.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database/SweepSchema.h"

namespace tq {

namespace {

constexpr CSchemaTypes TYPES = {.Key = "bigserial",
                                .BigInt = "bigint",
                                .Int = "integer",
                                .Text = "text",
                                .Time = "timestamp",
                                .Levels = "smallint[]"};
// WITH ORDINALITY counts from 1, so n - 1 puts the first level at start_hz. The cast to real
// avoids integer division: -641 gives -40.0625, not -40.
constexpr const char* VIEW = R"sql(CREATE OR REPLACE VIEW sweep_points AS
SELECT s.recording_id, s.sweep_index, s.time, s.start_hz + (l.n - 1) * s.step_hz AS hz,
       l.level::real / 16 AS level_db
FROM sweeps AS s CROSS JOIN LATERAL unnest(s.levels) WITH ORDINALITY AS l (level, n);
)sql";

// Two programs creating the schema at once would collide in the catalogue.
constexpr const char* SCHEMA_LOCK = "SELECT pg_advisory_xact_lock(1952543342)";
// COPY has no ON CONFLICT clause, so rows land here first and duplicates are dropped on the move.
// The table belongs to this connection and empties itself at each commit.
constexpr const char* STAGING =
    "CREATE TEMPORARY TABLE sweeps_in (LIKE sweeps) ON COMMIT DELETE ROWS";
// DO UPDATE rather than DO NOTHING: RETURNING yields no row for a skipped insert, and the id is
// needed for a known device too.
constexpr const char* UPSERT_DEVICE =
    "INSERT INTO devices (serial, firmware) VALUES ($1, $2) "
    "ON CONFLICT (serial) DO UPDATE SET firmware = excluded.firmware RETURNING id";
// A recording is known by its device and start time. Meeting it again keeps the stored file name
// and can only move the end later.
constexpr const char* UPSERT_RECORDING =
    "INSERT INTO recordings (device_id, file_name, start_time, end_time) "
    "VALUES ($1, $2, $3, $4) ON CONFLICT (device_id, start_time) DO UPDATE "
    "SET end_time = greatest(recordings.end_time, excluded.end_time) RETURNING id";
// The column order here must match the order in which AddSweep writes its fields.
constexpr const char* COPY_SWEEPS =
    "COPY sweeps_in (recording_id, sweep_index, time, start_hz, step_hz, points, levels) "
    "FROM STDIN";
// SELECT * fits because LIKE gave the staging table the columns of sweeps in the same order.
constexpr const char* MOVE_SWEEPS =
    "INSERT INTO sweeps SELECT * FROM sweeps_in ON CONFLICT DO NOTHING";
constexpr const char* INSERT_TIME_MARK =
    "INSERT INTO time_marks (recording_id, mark_index, time, number) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT DO NOTHING";
constexpr const char* UPDATE_END =
    "UPDATE recordings SET end_time = greatest(end_time, $2) WHERE id = $1";

// 262144 bytes: once the buffered rows reach this, AddSweep sends them.
constexpr size_t COPY_CHUNK_BYTES = 1 << 18;
constexpr const char* CONNECT_TIMEOUT_S = "10";

// Owns one libpq result and clears it on scope exit. A null result is fine here: PQclear ignores
// it and PQresultStatus reports it as a fatal error.
class CResult {
public:
    explicit CResult(PGresult* r) : Handle(r) {}
    ~CResult() { PQclear(Handle); }
    CResult(const CResult&) = delete;
    CResult& operator=(const CResult&) = delete;
    ExecStatusType Status() const { return PQresultStatus(Handle); }
    PGresult* operator*() const { return Handle; }

private:
    PGresult* Handle;
};

// InTransaction and Copying mirror the server's state, so they must change together with the
// commands that change it.
class CPostgresDatabase : public ISweepDatabase {
public:
    explicit CPostgresDatabase(const CDatabaseUrl& url) : Url(url) {}
    // Closing the connection makes the server drop an open transaction and the temporary table.
    ~CPostgresDatabase() override { PQfinish(Connection); }

    bool Open(std::string& error) {
        // A server that does not answer is given up after a while (unless the
        // URL or PGCONNECT_TIMEOUT says otherwise): keywords before the URL
        // are defaults it overrides.
        std::vector<const char*> keys, values;
        if (std::getenv("PGCONNECT_TIMEOUT") == nullptr) {
            keys.push_back("connect_timeout");
            values.push_back(CONNECT_TIMEOUT_S);
        }
        keys.insert(keys.end(), {"dbname", nullptr});
        values.insert(values.end(), {Url.Target.c_str(), nullptr});
        // The final 1 lets libpq expand the "dbname" value as a full URL. A failed connection is
        // kept, since Fault reads its message from it and the destructor frees it.
        Connection = PQconnectdbParams(keys.data(), values.data(), 1);
        if (Connection == nullptr || PQstatus(Connection) != CONNECTION_OK) {
            error = Fault();
            return false;
        }
        // The server's notices ("already exists, skipping") are no news here.
        PQsetNoticeProcessor(
            Connection, [](void*, const char*) {}, nullptr);
        const std::string schema = SchemaTablesSql(TYPES) + VIEW;
        // The advisory lock lasts until the transaction ends, so it covers the whole schema text
        // and COMMIT releases it.
        if (!Begin(error) || !Run(SCHEMA_LOCK, error) || !Run(schema.c_str(), error) ||
            !Run("COMMIT", error)) {
            return false;
        }
        // Run does not track what it executes, so the flag is cleared by hand. The staging table
        // is then created outside any transaction and survives later rollbacks.
        InTransaction = false;
        return Run(STAGING, error);
    }

    // Finds or creates the device, then the recording under it. The id stays text because it is
    // used only as a query parameter and as a COPY field. These are ordinary commands, so no COPY
    // may be running.
    bool BeginRecording(const CRecordingRow& recording, std::string& error) override {
        if (!Begin(error)) return false;
        std::string deviceId;
        if (!Returning(UPSERT_DEVICE, {recording.Serial, recording.Firmware}, deviceId, error)) {
            return false;
        }
        std::string recordingId;
        if (!Returning(UPSERT_RECORDING,
                       {deviceId, recording.FileName, RowTimeText(recording.StartSeconds),
                        RowTimeText(recording.EndSeconds)},
                       recordingId, error)) {
            return false;
        }
        RecordingId = recordingId;
        return true;
    }

    // Appends one COPY text row: fields parted by tabs, levels as an array literal, a newline at
    // the end. Levels -640, -641 and 5 become "{-640,-641,5}". Errors in the data may surface only
    // at Commit, when the COPY ends.
    bool AddSweep(const CSweepRow& sweep, std::string& error) override {
        if (!StartCopy(error)) return false;
        // A level takes at most 7 bytes, "-32768" and a comma; the 100 are for the other fields.
        // The writes below do not check the buffer's end, so a new field needs room here.
        char* p = Reserve(RecordingId.size() + 100 + 7 * size_t(sweep.Points));
        std::memcpy(p, RecordingId.data(), RecordingId.size());
        p += RecordingId.size();
        p = Field(p, sweep.Index);
        *p++ = '\t';
        const std::string time = RowTimeText(sweep.Seconds);
        std::memcpy(p, time.data(), time.size());
        p += time.size();
        p = Field(p, sweep.StartHz);
        p = Field(p, sweep.StepHz);
        p = Field(p, sweep.Points);
        *p++ = '\t';
        *p++ = '{';
        for (uint32_t i = 0; i < sweep.Points; ++i) {
            if (i > 0) *p++ = ',';
            p = std::to_chars(p, p + 8, sweep.Levels[i]).ptr;
        }
        *p++ = '}';
        *p++ = '\n';
        // Moved only once the row is complete, so Used ends on a row boundary.
        Used = static_cast<size_t>(p - Buffer.data());
        if (Used >= COPY_CHUNK_BYTES) return Flush(error);
        return true;
    }

    bool AddTimeMark(const CTimeMarkRow& mark, std::string& error) override {
        // Inserted at the commit: no other command may run while a COPY does.
        if (!Begin(error)) return false;
        Marks.push_back(mark);
        return true;
    }

    // The order matters: the COPY must end before another command can run, and the staged rows
    // must move before COMMIT empties their table. It also works with nothing added, as Begin then
    // opens a transaction.
    bool Commit(double endSeconds, CRowsAdded& added, std::string& error) override {
        added = {};
        if (!Begin(error) || !EndCopy(error)) return false;
        uint64_t sweeps = 0;
        if (!Count(MOVE_SWEEPS, {}, sweeps, error)) return false;
        uint64_t marks = 0;
        for (const CTimeMarkRow& mark : Marks) {
            uint64_t one = 0;
            if (!Count(INSERT_TIME_MARK,
                       {RecordingId, std::to_string(mark.Index), RowTimeText(mark.Seconds),
                        std::to_string(mark.Number)},
                       one, error)) {
                return false;
            }
            // Adds 1 for a new mark and 0 for one already stored.
            marks += one;
        }
        uint64_t ignored = 0;
        if (!Count(UPDATE_END, {RecordingId, RowTimeText(endSeconds)}, ignored, error) ||
            !Run("COMMIT", error)) {
            return false;
        }
        InTransaction = false;
        Marks.clear();
        added = {sweeps, marks};
        return true;
    }

    // Also drops the rows and marks not yet sent. If the recording's row was created in this
    // transaction it is undone too, so BeginRecording must run again before more sweeps.
    void Rollback() override {
        if (Copying) {
            // An error text makes the server fail the COPY. Its results must then be read up to
            // null before ROLLBACK can be sent.
            PQputCopyEnd(Connection, "abandoned");
            while (PGresult* r = PQgetResult(Connection)) PQclear(r);
            Copying = false;
        }
        if (InTransaction) PQclear(PQexec(Connection, "ROLLBACK"));
        InTransaction = false;
        Marks.clear();
        Used = 0;
    }

private:
    std::string Fault() const {
        std::string text = Connection != nullptr ? PQerrorMessage(Connection) : "out of memory";
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        // libpq's messages run over lines (the next one indented); a message
        // here is one line.
        std::string line;
        for (const char c : text) {
            if (c == '\n') {
                line += "; ";
            } else if (c != '\t') {
                line += c;
            }
        }
        return WithoutPassword(line, Url);
    }

    // The message is taken first, because the commands in Rollback overwrite the connection's
    // error text. Returning false lets callers end with it.
    bool Failed(std::string& error) {
        error = Fault();
        Rollback();
        return false;
    }

    // Accepts both statuses because the lock is a SELECT and returns a row. Given several
    // statements, PQexec stops at the first failure.
    bool Run(const char* sql, std::string& error) {
        const CResult r(PQexec(Connection, sql));
        if (r.Status() == PGRES_COMMAND_OK || r.Status() == PGRES_TUPLES_OK) return true;
        return Failed(error);
    }

    // Sends the values as text and leaves their types to the server. The caller owns the result.
    PGresult* Execute(const char* sql, const std::vector<std::string>& values) {
        std::vector<const char*> params;
        for (const std::string& v : values) params.push_back(v.c_str());
        return PQexecParams(Connection, sql, static_cast<int>(params.size()), nullptr,
                            params.data(), nullptr, nullptr, 0);
    }

    // For statements that must give exactly one row; its first column is the value.
    bool Returning(const char* sql, const std::vector<std::string>& values, std::string& value,
                   std::string& error) {
        const CResult r(Execute(sql, values));
        if (r.Status() != PGRES_TUPLES_OK || PQntuples(*r) != 1) return Failed(error);
        value = PQgetvalue(*r, 0, 0);
        return true;
    }

    // The rows actually written, so those skipped by ON CONFLICT are not counted.
    bool Count(const char* sql, const std::vector<std::string>& values, uint64_t& rows,
               std::string& error) {
        const CResult r(Execute(sql, values));
        if (r.Status() != PGRES_COMMAND_OK) return Failed(error);
        rows = std::strtoull(PQcmdTuples(*r), nullptr, 10);
        return true;
    }

    bool Begin(std::string& error) {
        if (InTransaction) return true;
        if (!Run("BEGIN", error)) return false;
        InTransaction = true;
        return true;
    }

    bool StartCopy(std::string& error) {
        if (Copying) return true;
        if (!Begin(error)) return false;
        const CResult r(PQexec(Connection, COPY_SWEEPS));
        if (r.Status() != PGRES_COPY_IN) return Failed(error);
        Copying = true;
        return true;
    }

    bool Flush(std::string& error) {
        if (Used > 0 && PQputCopyData(Connection, Buffer.data(), static_cast<int>(Used)) != 1) {
            return Failed(error);
        }
        Used = 0;
        return true;
    }

    // Sends the remaining rows and waits for the server's verdict on the whole COPY.
    bool EndCopy(std::string& error) {
        if (!Copying) return true;
        if (!Flush(error)) return false;
        if (PQputCopyEnd(Connection, nullptr) != 1) return Failed(error);
        // Cleared before the results are read, so that a Rollback after a failure does not end the
        // COPY twice.
        Copying = false;
        bool ok = true;
        while (PGresult* r = PQgetResult(Connection)) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK) ok = false;
            PQclear(r);
        }
        return ok || Failed(error);
    }

    // Room for n bytes after the pending ones, which a resize keeps. The extra chunk spares a
    // resize per row. The pointer holds until the next call, as the buffer may move.
    char* Reserve(size_t n) {
        if (Buffer.size() < Used + n) Buffer.resize(Used + n + COPY_CHUNK_BYTES);
        return Buffer.data() + Used;
    }

    static char* Field(char* p, uint64_t value) {
        *p++ = '\t';
        // 24 characters hold any 64-bit value, which has at most 20 digits.
        return std::to_chars(p, p + 24, value).ptr;
    }

    CDatabaseUrl Url;
    PGconn* Connection = nullptr;
    bool InTransaction = false;
    bool Copying = false;
    std::string RecordingId;
    std::vector<CTimeMarkRow> Marks;
    std::vector<char> Buffer;
    // Bytes of Buffer waiting to be sent; Buffer's own size is only its room.
    size_t Used = 0;
};

}  // namespace

// On failure the half-opened object is destroyed here, which closes its connection.
std::unique_ptr<ISweepDatabase> OpenPostgresDatabase(const CDatabaseUrl& url, std::string& error) {
    auto db = std::make_unique<CPostgresDatabase>(url);
    if (!db->Open(error)) return nullptr;
    return db;
}

}  // namespace tq
