// The byte format of a sweep log file: a flat run of records, each a type
// byte, an unsigned 16-bit little-endian payload length and the payload, with
// no padding. The file opens with a header record and, when the recording was
// stopped properly, ends with a closing record that counts every record.
// Any type not named here is a received message: its payload is the frame
// body exactly as the assembler delivered it, the check byte included.
#pragma once

#include <cstdint>

namespace tq {

constexpr uint8_t LOG_HEADER = 0xAA;
constexpr uint8_t LOG_STATUS = 0xAB;
constexpr uint8_t LOG_TIME_MARK = 0xAC;
constexpr uint8_t LOG_END = 0xAF;

constexpr int LOG_RECORD_HEAD_BYTES = 3;  // type, u16 payload length
constexpr int LOG_MAX_PAYLOAD = 0xFFFF;   // what the length field can say

constexpr int LOG_HEADER_BYTES = 394;
constexpr int LOG_STATUS_BYTES = 16;
constexpr int LOG_TIME_MARK_BYTES = 132;
constexpr int LOG_END_BYTES = 4;

// LOG_HEADER payload; bytes not listed are 0.
//   0  16  signature "TARNQUILL", zero-padded
//  16   1  format version
//  17  32  firmware version text, zero-terminated
//  49   8  serial number text, zero-padded (8 characters need no terminator)
//  57   3  date: month, day, year - 2000
//  60   3  time: hour, minute, second
//  63 321  band table: count, then 40 x {u32 start, u32 stop} in 50 kHz units
// 384  10  marker stamp: u8 marker on, u32 marker bin, u8 delta on, u32 delta bin
constexpr const char* LOG_SIGNATURE = "TARNQUILL";
constexpr int LOG_SIGNATURE_BYTES = 16;
constexpr uint8_t LOG_FORMAT_VERSION = 1;
constexpr int LOG_HEADER_VERSION_AT = 16;
constexpr int LOG_HEADER_FIRMWARE_AT = 17;
constexpr int LOG_HEADER_FIRMWARE_BYTES = 32;
constexpr int LOG_HEADER_SERIAL_AT = 49;
constexpr int LOG_HEADER_SERIAL_BYTES = 8;
constexpr int LOG_HEADER_DATE_AT = 57;
constexpr int LOG_HEADER_TIME_AT = 60;
constexpr int LOG_HEADER_BANDS_AT = 63;
constexpr int LOG_HEADER_MARKERS_AT = 384;
constexpr int LOG_BAND_SLOTS = 40;
constexpr int LOG_MARKER_STAMP_BYTES = 10;

// LOG_STATUS payload: date (3), time (3), marker stamp (10), as in the header.
constexpr int LOG_STATUS_DATE_AT = 0;
constexpr int LOG_STATUS_TIME_AT = 3;
constexpr int LOG_STATUS_MARKERS_AT = 6;

// LOG_TIME_MARK payload: u32 time-marker number, then 128 zero bytes.
// LOG_END payload: u32 number of records, the header and this one included.

// The payload length each record type must have; -1 for a received message,
// which may have any length.
constexpr int LogPayloadBytes(uint8_t type) {
    switch (type) {
        case LOG_HEADER:
            return LOG_HEADER_BYTES;
        case LOG_STATUS:
            return LOG_STATUS_BYTES;
        case LOG_TIME_MARK:
            return LOG_TIME_MARK_BYTES;
        case LOG_END:
            return LOG_END_BYTES;
        default:
            return -1;
    }
}

}  // namespace tq
