// The tables of the sweep schema, once for both engines: each engine names
// its own column types. The sweep_points view, which decodes the levels, is
// each engine's own SQL.
#pragma once

#include <string>

namespace tq {

struct CSchemaTypes {
    const char* Key;     // a row id the engine assigns
    const char* BigInt;  // ids, indexes, frequencies in Hz, mark numbers
    const char* Int;     // points in a sweep
    const char* Text;
    const char* Time;  // a row time (RowTimeText)
    const char* Levels;
};

// CREATE TABLE and CREATE INDEX statements, each creating what is missing.
std::string SchemaTablesSql(const CSchemaTypes& types);

}  // namespace tq
