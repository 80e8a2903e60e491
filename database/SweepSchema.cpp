/*
 * Expands one SQL template into the table statements of either engine. Text between placeholders
 * is copied as it stands, and each placeholder is replaced by the column type the caller supplies.
 * Tables stand after the ones they reference, so the statements can run in order.
 */
#include "database/SweepSchema.h"

#include <cstring>

namespace tq {

namespace {

// {name} stands for the engine's type of that kind of column.
constexpr const char* TABLES = R"sql(
CREATE TABLE IF NOT EXISTS devices (
    id {Key} PRIMARY KEY,
    serial {Text} NOT NULL UNIQUE,
    firmware {Text} NOT NULL);
CREATE TABLE IF NOT EXISTS recordings (
    id {Key} PRIMARY KEY,
    device_id {BigInt} NOT NULL REFERENCES devices (id),
    file_name {Text} NOT NULL,
    start_time {Time} NOT NULL,
    end_time {Time} NOT NULL,
    UNIQUE (device_id, start_time));
CREATE TABLE IF NOT EXISTS sweeps (
    recording_id {BigInt} NOT NULL REFERENCES recordings (id),
    sweep_index {BigInt} NOT NULL,
    time {Time} NOT NULL,
    start_hz {BigInt} NOT NULL,
    step_hz {BigInt} NOT NULL,
    points {Int} NOT NULL,
    levels {Levels} NOT NULL,
    PRIMARY KEY (recording_id, sweep_index));
CREATE TABLE IF NOT EXISTS time_marks (
    recording_id {BigInt} NOT NULL REFERENCES recordings (id),
    mark_index {BigInt} NOT NULL,
    time {Time} NOT NULL,
    number {BigInt} NOT NULL,
    PRIMARY KEY (recording_id, mark_index));
CREATE INDEX IF NOT EXISTS sweeps_by_time ON sweeps (time);
)sql";

}  // namespace

// Every type must be a valid string, since a null pointer cannot be appended.
std::string SchemaTablesSql(const CSchemaTypes& types) {
    const struct {
        const char* Name;
        const char* Type;
    } kinds[] = {{"Key", types.Key},   {"BigInt", types.BigInt}, {"Int", types.Int},
                 {"Text", types.Text}, {"Time", types.Time},     {"Levels", types.Levels}};
    std::string sql;
    for (const char* p = TABLES; *p != '\0';) {
        const char* open = std::strchr(p, '{');
        // No placeholder is left, so the rest of the template is the tail.
        if (open == nullptr) {
            sql += p;
            break;
        }
        // Not checked for null: each opening brace in TABLES needs its closing one.
        const char* close = std::strchr(open, '}');
        sql.append(p, open);
        const std::string name(open + 1, close);
        for (const auto& kind : kinds) {
            // A name missing from `kinds` adds nothing, which leaves a column without a type; a
            // new placeholder in TABLES needs an entry there. With Key as "INTEGER", "id {Key}
            // PRIMARY KEY" becomes "id INTEGER PRIMARY KEY".
            if (name == kind.Name) sql += kind.Type;
        }
        p = close + 1;
    }
    return sql;
}

}  // namespace tq
