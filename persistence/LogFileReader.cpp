/*
 * Walks a log from its header to its end, checking each record before handing it out. ReadHeader()
 * has to come first, since it moves Position past the header that Next() would otherwise report as
 * a second one; Next() then advances a record at a time until End leaves Reading. Both get their
 * bytes through Have(), which refills Buffer when streaming, and both report faults through
 * Damage() and Cut(), which set End, FaultAt and Fault together.
 */
#include "persistence/LogFileReader.h"

#include <cstring>

#include "engine/ByteOrder.h"
#include "persistence/LogByteSource.h"

namespace tq {

namespace {

// A field filled to its last byte has no zero, and then the whole field is the text: a serial
// number of 8 characters keeps all 8.
std::string TextField(const uint8_t* p, size_t field) {
    const void* zero = std::memchr(p, 0, field);
    const size_t n =
        zero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - p) : field;
    return std::string(reinterpret_cast<const char*>(p), n);
}

// Days from 2000-01-01 to the given date of the proleptic Gregorian calendar.
int64_t DaysSince2000(int year, int month, int day) {
    // Years are counted from March, so a leap day falls at a year's end. 2000-01-01 becomes year
    // 1999 with month index 10: era 4, yoe 399, doy 306, doe 146037, and 4 * 146097 + 146037 -
    // 730425 gives 0.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 730425;  // 730425: days from 0000-03-01 to 2000-01-01
}

}  // namespace

int64_t CLogStamp::Seconds() const {
    const int64_t days = DaysSince2000(2000 + Year, Month, Day);
    return days * 86400 + Hour * 3600 + Minute * 60 + Second;
}

CLogStamp CLogFileReader::StampAt(const uint8_t* p) { return {p[0], p[1], p[2], p[3], p[4], p[5]}; }

CLogMarkers CLogFileReader::MarkersAt(const uint8_t* p) {
    return {p[0] != 0, GetU32(p + 1), p[5] != 0, GetU32(p + 6)};
}

// The payload includes the check byte, so an intact message cancels out: type 6 with payload 1, 2,
// 5 gives 6 ^ 1 ^ 2 ^ 5 = 0.
bool MessageCheckHolds(uint8_t type, const uint8_t* payload, int length) {
    uint8_t sum = type;
    for (int i = 0; i < length; ++i) sum ^= payload[i];
    return sum == 0;
}

const char* LogRecordName(uint8_t type) {
    switch (type) {
        case LOG_HEADER:
            return "header";
        case LOG_STATUS:
            return "status";
        case LOG_TIME_MARK:
            return "time mark";
        case LOG_END:
            return "closing";
        default:
            return "message";
    }
}

CLogFileReader::CLogFileReader(const uint8_t* data, size_t size) : Data(data), Size(size) {}

CLogFileReader::CLogFileReader(ILogByteSource& source) : Data(nullptr), Size(0), Source(&source) {
    // Room for the longest record twice over, so one read can fill many.
    Buffer.resize(4 * (LOG_RECORD_HEAD_BYTES + LOG_MAX_PAYLOAD));
    Data = Buffer.data();
}

bool CLogFileReader::Have(size_t n) {
    if (Left() >= n) return true;
    if (Source == nullptr || Failed) return false;
    // Keep what is left of the current record at the front; the payload the
    // caller got last time is no longer needed.
    const size_t left = Left();
    // With 40 bytes left at Position 1000, those 40 move to the front, Base becomes 1000 and Size
    // 40. Here() depends on the old Base, so the move comes before Base changes.
    std::memmove(Buffer.data(), Here(), left);
    Base = Position;
    Size = left;
    // A source may return fewer bytes than asked for, as a pipe does, so one read need not be
    // enough.
    while (Size < n) {
        const long got = Source->Read(Buffer.data() + Size, Buffer.size() - Size);
        if (got < 0) {
            Failed = true;
            return false;
        }
        if (got == 0) return false;
        Size += static_cast<size_t>(got);
    }
    return true;
}

bool CLogFileReader::Damage(uint64_t offset, std::string text) {
    End = ELogEnding::Damaged;
    FaultAt = offset;
    Fault = std::move(text);
    return false;
}

bool CLogFileReader::Cut(uint64_t offset, std::string text) {
    // To the callers a read error looks like missing bytes; here it becomes Damaged with the
    // source's reason, and the text passed in is dropped.
    if (Failed) {
        return Damage(offset, Source->Error());
    }
    End = ELogEnding::Torn;
    FaultAt = offset;
    Fault = std::move(text);
    return false;
}

bool CLogFileReader::ReadHeader() {
    constexpr size_t whole = LOG_RECORD_HEAD_BYTES + LOG_HEADER_BYTES;
    const bool complete = Have(whole);
    const size_t present = complete ? whole : Left();
    const uint8_t* data = Here();
    if (present == 0) {
        return Failed ? Cut(0, "") : Damage(0, "the file is empty");
    }
    if (data[0] != LOG_HEADER) return Damage(0, "not a Tarnquill log: no header record");
    if (present >= 3 && GetU16(data + 1) != LOG_HEADER_BYTES) {
        return Damage(0, "not a Tarnquill log: the header record has the wrong length");
    }
    const size_t signatureBytes = std::strlen(LOG_SIGNATURE);
    // Compares as much of the signature as is present, so a short file of another kind is called
    // no log rather than a torn one. With 5 bytes present, 2 signature bytes are compared.
    if (present > LOG_RECORD_HEAD_BYTES) {
        const size_t seen = present - LOG_RECORD_HEAD_BYTES;
        const size_t n = seen < signatureBytes ? seen : signatureBytes;
        if (std::memcmp(data + LOG_RECORD_HEAD_BYTES, LOG_SIGNATURE, n) != 0) {
            return Damage(0, "not a Tarnquill log: no TARNQUILL signature");
        }
    }
    if (!complete) return Cut(0, "the header record is cut off");
    const uint8_t* p = data + LOG_RECORD_HEAD_BYTES;
    Head.Signature = TextField(p, LOG_SIGNATURE_BYTES);
    Head.Version = p[LOG_HEADER_VERSION_AT];
    // The comparison above also accepts a longer text that begins with the signature; this one
    // needs the exact text.
    if (Head.Signature != LOG_SIGNATURE) {
        return Damage(0, "not a Tarnquill log: no TARNQUILL signature");
    }
    if (Head.Version != LOG_FORMAT_VERSION) {
        return Damage(LOG_RECORD_HEAD_BYTES + LOG_HEADER_VERSION_AT,
                      "format version " + std::to_string(Head.Version) + " is not known");
    }
    Head.Firmware = TextField(p + LOG_HEADER_FIRMWARE_AT, LOG_HEADER_FIRMWARE_BYTES);
    Head.Serial = TextField(p + LOG_HEADER_SERIAL_AT, LOG_HEADER_SERIAL_BYTES);
    Head.Stamp = StampAt(p + LOG_HEADER_DATE_AT);
    const uint8_t* bands = p + LOG_HEADER_BANDS_AT;
    Head.BandCount = bands[0];
    for (int i = 0; i < LOG_BAND_SLOTS; ++i) {
        Head.BandStart[i] = GetU32(bands + 1 + 8 * i);
        Head.BandStop[i] = GetU32(bands + 5 + 8 * i);
    }
    Head.Markers = MarkersAt(p + LOG_HEADER_MARKERS_AT);
    Position = whole;
    Records = 1;
    return true;
}

bool CLogFileReader::Next(CLogRecord& record) {
    if (End != ELogEnding::Reading) return false;
    const uint64_t at = Position;
    if (!Have(LOG_RECORD_HEAD_BYTES)) {
        if (Failed) return Cut(at, "");
        if (Left() == 0) {
            End = SawEnd ? ELogEnding::Closed : ELogEnding::Unclosed;
            return false;
        }
        if (SawEnd) return Damage(at, "data after the closing record");
        return Cut(at, "the last record is cut off inside its head");
    }
    if (SawEnd) return Damage(at, "data after the closing record");
    const uint8_t type = Here()[0];
    const uint16_t length = GetU16(Here() + 1);
    const int expected = LogPayloadBytes(type);
    if (type == LOG_HEADER) return Damage(at, "a second header record");
    // Judged from the head alone, so a wrong length counts as damage even where the file ends
    // before the payload does.
    if (expected >= 0 && length != expected) {
        return Damage(at, std::string("a ") + LogRecordName(type) + " record of " +
                              std::to_string(length) + " bytes instead of " +
                              std::to_string(expected));
    }
    if (!Have(LOG_RECORD_HEAD_BYTES + size_t{length})) {
        return Cut(at, std::string("the last record (") + LogRecordName(type) + ", " +
                           std::to_string(length) + " bytes) is cut off");
    }
    // Taken after the last Have(), which may have moved the record within Buffer.
    const uint8_t* payload = Here() + LOG_RECORD_HEAD_BYTES;
    if (expected < 0 && !MessageCheckHolds(type, payload, length)) {
        return Damage(at,
                      "message record of type " + std::to_string(type) + " fails its check byte");
    }
    if (type == LOG_END) {
        Closing = GetU32(payload);
        // Records does not include this record yet: a header and two messages make it 3, so the
        // closing record must say 4.
        if (Closing != Records + 1) {
            return Damage(at, "the closing record counts " + std::to_string(Closing) +
                                  " records, the file holds " + std::to_string(Records + 1));
        }
        SawEnd = true;
    }
    // Only whole, checked records get here, so after a fault WholeBytes() still gives the end of
    // the last good one.
    Position = at + LOG_RECORD_HEAD_BYTES + length;
    ++Records;
    record = {at, type, length, payload};
    return true;
}

}  // namespace tq
