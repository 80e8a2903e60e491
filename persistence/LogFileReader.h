// Reads a sweep log file record by record, from bytes in memory or streamed
// from a source through a buffer of bounded size, and says how it ends: closed
// by its closing record, simply stopped after a whole record (the program
// ended while recording), torn inside its last record (a crash while writing,
// or a file cut short while it was read), or damaged at some offset. It never
// reads outside the bytes it was given, whatever they hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/LogFileFormat.h"

namespace tq {

struct CLogRecord {
    uint64_t Offset = 0;  // of the record's type byte
    uint8_t Type = 0;
    uint16_t Length = 0;
    // Into the reader's bytes: valid until the next Next() when streaming.
    const uint8_t* Payload = nullptr;
};

struct CLogStamp {
    uint8_t Month = 0, Day = 0, Year = 0;  // year - 2000
    uint8_t Hour = 0, Minute = 0, Second = 0;
    bool Valid() const {
        return Month >= 1 && Month <= 12 && Day >= 1 && Day <= 31 && Hour < 24 && Minute < 60 &&
               Second < 60;
    }
    // Seconds since 2000-01-01 00:00:00 of the same (local) clock.
    int64_t Seconds() const;
};

struct CLogMarkers {
    bool MarkerOn = false;
    uint32_t MarkerBin = 0;
    bool DeltaOn = false;
    uint32_t DeltaBin = 0;
};

struct CLogHeader {
    uint8_t Version = 0;
    std::string Signature;
    std::string Firmware;
    std::string Serial;
    CLogStamp Stamp;
    uint8_t BandCount = 0;
    uint32_t BandStart[LOG_BAND_SLOTS] = {};
    uint32_t BandStop[LOG_BAND_SLOTS] = {};
    CLogMarkers Markers;
};

enum class ELogEnding {
    Reading,   // not at the end yet
    Closed,    // a closing record whose count matches, and nothing after it
    Unclosed,  // ends after a whole record, with no closing record
    Torn,      // the last record runs past the end of the file
    Damaged,   // a fault before the end; FaultText says what
};

class ILogByteSource;

class CLogFileReader {
public:
    // Over bytes in memory; payloads stay valid as long as the bytes do.
    CLogFileReader(const uint8_t* data, size_t size);
    // Streaming from a source, read once in order.
    explicit CLogFileReader(ILogByteSource& source);

    // Reads the header record; false when the bytes are no log of a version
    // this reader knows (Ending() is then Damaged).
    bool ReadHeader();
    const CLogHeader& Header() const { return Head; }

    // The next record after the header; false at the end of the file or at a
    // fault, after which Ending() says which.
    bool Next(CLogRecord& record);

    ELogEnding Ending() const { return End; }
    // Where the fault or the torn record starts.
    uint64_t FaultOffset() const { return FaultAt; }
    const std::string& FaultText() const { return Fault; }
    // Records read whole, the header and a closing record included.
    uint32_t RecordsRead() const { return Records; }
    // The count the closing record gave (when Closed, or Damaged by a mismatch).
    uint32_t ClosingCount() const { return Closing; }
    // Bytes up to the end of the last whole record.
    uint64_t WholeBytes() const { return Position; }
    // Bytes taken from the file so far (all of them once the end is reached).
    uint64_t BytesSeen() const { return Base + Size; }
    // True when the source failed; the ending is then Damaged at the offset
    // reached and FaultText is the system's reason.
    bool ReadFailed() const { return Failed; }

    static CLogStamp StampAt(const uint8_t* p);
    static CLogMarkers MarkersAt(const uint8_t* p);

private:
    bool Damage(uint64_t offset, std::string text);
    bool Cut(uint64_t offset, std::string text);
    // Makes n bytes from Position available at Here(); false when the file
    // holds fewer (Left() then says how many).
    bool Have(size_t n);
    size_t Left() const { return static_cast<size_t>(Base + Size - Position); }
    const uint8_t* Here() const { return Data + (Position - Base); }

    // Data holds the file's bytes from offset Base, Size of them.
    const uint8_t* Data;
    size_t Size;
    uint64_t Base = 0;
    ILogByteSource* Source = nullptr;
    std::vector<uint8_t> Buffer;
    bool Failed = false;
    uint64_t Position = 0;
    uint32_t Records = 0;
    uint32_t Closing = 0;
    bool SawEnd = false;
    CLogHeader Head;
    ELogEnding End = ELogEnding::Reading;
    uint64_t FaultAt = 0;
    std::string Fault;
};

// True when a received message's type and payload XOR to 0, as every frame the
// dispatcher accepts does.
bool MessageCheckHolds(uint8_t type, const uint8_t* payload, int length);

const char* LogRecordName(uint8_t type);

}  // namespace tq
