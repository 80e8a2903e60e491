// Helpers for tests of the sweep log: a temporary folder, a file's bytes, a
// message body with its check byte, and a file read back record by record.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persistence/LogFileReader.h"

namespace tq::test {

class CTempFolder {
public:
    CTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tqlog-XXXXXX").string();
        Path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~CTempFolder() {
        std::error_code ignored;
        if (!Path.empty()) std::filesystem::remove_all(Path, ignored);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    std::string File(const std::string& name) const { return Path + "/" + name; }
    std::string Path;
};

inline std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A body of `payload` bytes (filled from `seed`) followed by the check byte
// that makes type XOR body 0.
inline std::vector<uint8_t> CheckedBody(uint8_t type, int payload, uint8_t seed = 0) {
    std::vector<uint8_t> body;
    uint8_t sum = type;
    for (int i = 0; i < payload; ++i) {
        body.push_back(static_cast<uint8_t>(seed + i * 7));
        sum ^= body.back();
    }
    body.push_back(sum);
    return body;
}

struct CReadBack {
    CLogHeader Header;
    std::vector<CLogRecord> Records;  // after the header; payloads point into Bytes
    std::vector<uint8_t> Bytes;
    ELogEnding Ending = ELogEnding::Reading;
    std::string Fault;
    uint64_t FaultOffset = 0;
};

inline CReadBack ReadBack(const std::string& path) {
    CReadBack back;
    back.Bytes = FileBytes(path);
    CLogFileReader reader(back.Bytes.data(), back.Bytes.size());
    if (reader.ReadHeader()) {
        back.Header = reader.Header();
        CLogRecord record;
        while (reader.Next(record)) back.Records.push_back(record);
    }
    back.Ending = reader.Ending();
    back.Fault = reader.FaultText();
    back.FaultOffset = reader.FaultOffset();
    return back;
}

}  // namespace tq::test
