// Builds sweep log bytes record by record with chosen clock stamps, for tests
// that need exact offsets and times.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/ByteOrder.h"
#include "persistence/LogFileFormat.h"

namespace tq::test {

// Members stand in the order PutStamp stores them. Year has two digits: 26 is read back as 2026.
struct CStampBytes {
    uint8_t Month, Day, Year, Hour, Minute, Second;
};

// The constructor writes the header and each call appends one whole record, so the order of calls
// sets the offsets. A record takes 3 bytes of head plus its payload, and a message one more for
// its check byte: Filler(9, 335) takes 3 + 335 + 1 = 339 bytes. Nothing may follow End in a sound
// log.
class CLogBuilder {
public:
    explicit CLogBuilder(CStampBytes start, const char* firmware = "2.41",
                         const char* serial = "QZ000123") {
        uint8_t p[LOG_HEADER_BYTES] = {};
        std::memcpy(p, LOG_SIGNATURE, 9);
        p[LOG_HEADER_VERSION_AT] = LOG_FORMAT_VERSION;
        // Copied without the terminator; the zeroed array fills the rest. The text must fit its
        // field.
        std::memcpy(p + LOG_HEADER_FIRMWARE_AT, firmware, std::strlen(firmware));
        std::memcpy(p + LOG_HEADER_SERIAL_AT, serial, std::strlen(serial));
        PutStamp(p + LOG_HEADER_DATE_AT, start);
        // Two bands as pairs of bins 50 kHz wide: 48000 to 50000 is 2400 to 2500 MHz, 98000 to
        // 99800 is 4900 to 4990 MHz.
        p[LOG_HEADER_BANDS_AT] = 2;
        PutU32(p + LOG_HEADER_BANDS_AT + 1, 48000);
        PutU32(p + LOG_HEADER_BANDS_AT + 5, 50000);
        PutU32(p + LOG_HEADER_BANDS_AT + 9, 98000);
        PutU32(p + LOG_HEADER_BANDS_AT + 13, 99800);
        p[LOG_HEADER_MARKERS_AT] = 1;
        PutU32(p + LOG_HEADER_MARKERS_AT + 1, 200);
        Record(LOG_HEADER, p, sizeof p);
    }

    CLogBuilder& Status(CStampBytes stamp) {
        uint8_t p[LOG_STATUS_BYTES] = {};
        PutStamp(p, stamp);
        return Record(LOG_STATUS, p, sizeof p);
    }
    CLogBuilder& TimeMark(uint32_t value) {
        uint8_t p[LOG_TIME_MARK_BYTES] = {};
        PutU32(p, value);
        return Record(LOG_TIME_MARK, p, sizeof p);
    }
    // A received message: the payload, then its check byte.
    CLogBuilder& Message(uint8_t type, std::vector<uint8_t> payload) {
        uint8_t sum = type;
        for (uint8_t b : payload) sum ^= b;
        payload.push_back(sum);
        return Record(type, payload.data(), payload.size());
    }
    // A reply of n payload bytes that nothing reads.
    CLogBuilder& Filler(uint8_t type, size_t n) {
        return Message(type, std::vector<uint8_t>(n, 0x5A));
    }
    // A type 6 segment.
    CLogBuilder& Segment(uint32_t startBin, uint32_t bins, uint16_t stride, uint16_t samples,
                         uint32_t firstBin, const std::vector<int16_t>& levels) {
        // 21 fixed bytes, then two per level; Message adds the check byte.
        std::vector<uint8_t> p(21 + 2 * levels.size());
        PutU32(&p[0], startBin);
        PutU32(&p[4], bins);
        PutU16(&p[8], stride);
        PutU16(&p[10], samples);
        PutI16(&p[12], -40);
        p[14] = 0;
        PutU32(&p[15], firstBin);
        PutU16(&p[19], static_cast<uint16_t>(levels.size()));
        for (size_t i = 0; i < levels.size(); ++i) PutI16(&p[21 + 2 * i], levels[i]);
        return Message(6, std::move(p));
    }
    CLogBuilder& End() {
        uint8_t p[LOG_END_BYTES];
        // The closing record counts itself, and Record raises Records only afterwards: after 9
        // records it stores 10.
        PutU32(p, Records + 1);
        return Record(LOG_END, p, sizeof p);
    }

    size_t Size() const { return Bytes.size(); }
    std::vector<uint8_t> Bytes;
    uint32_t Records = 0;

private:
    static void PutStamp(uint8_t* p, CStampBytes s) {
        const uint8_t bytes[6] = {s.Month, s.Day, s.Year, s.Hour, s.Minute, s.Second};
        std::memcpy(p, bytes, 6);
    }
    CLogBuilder& Record(uint8_t type, const uint8_t* payload, size_t n) {
        Bytes.push_back(type);
        // The length goes low byte first and leaves out the 3 bytes of the head.
        Bytes.push_back(static_cast<uint8_t>(n));
        Bytes.push_back(static_cast<uint8_t>(n >> 8));
        Bytes.insert(Bytes.end(), payload, payload + n);
        ++Records;
        return *this;
    }
};

}  // namespace tq::test
