/*
 * Fills the fixed-size payloads at the offsets the format header defines. The clock and the
 * markers are captured into the state before they are copied out, so the copies show the moment of
 * the call.
 */
#include "persistence/LogRecords.h"

#include <cstring>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"

namespace tq {

namespace {

// Copies at most `field` bytes of a zero-terminated text; the rest stays 0.
void CopyText(uint8_t* out, const char* text, size_t field) {
    // Writes no terminator and no padding, so the caller must have zeroed the field.
    std::memcpy(out, text, strnlen(text, field));
}

}  // namespace

void BuildHeaderPayload(CAnalyzerState& state, uint8_t out[LOG_HEADER_BYTES]) {
    // Clears the padding too: the 9-character signature leaves 7 zero bytes in its 16-byte field.
    std::memset(out, 0, LOG_HEADER_BYTES);
    CopyText(out, LOG_SIGNATURE, LOG_SIGNATURE_BYTES);
    out[LOG_HEADER_VERSION_AT] = LOG_FORMAT_VERSION;
    // The firmware text keeps its terminator inside the field.
    CopyText(out + LOG_HEADER_FIRMWARE_AT, state.FirmwareVersion, LOG_HEADER_FIRMWARE_BYTES - 1);
    // All 8 bytes may be text here, as the reader stops at the field's end.
    CopyText(out + LOG_HEADER_SERIAL_AT, state.SerialNumber, LOG_HEADER_SERIAL_BYTES);
    state.CaptureClock();
    state.CopyDate(out + LOG_HEADER_DATE_AT);
    state.CopyTime(out + LOG_HEADER_TIME_AT);
    state.CopyBandTable(out + LOG_HEADER_BANDS_AT);
    state.CaptureMarkers();
    state.CopyMarkerStamp(out + LOG_HEADER_MARKERS_AT);
}

void BuildStatusPayload(CAnalyzerState& state, uint8_t out[LOG_STATUS_BYTES]) {
    // No clearing is needed: date, time and marker stamp take 3 + 3 + 10 = 16 bytes, the whole
    // payload.
    state.CaptureClock();
    state.CaptureMarkers();
    state.CopyDate(out + LOG_STATUS_DATE_AT);
    state.CopyTime(out + LOG_STATUS_TIME_AT);
    state.CopyMarkerStamp(out + LOG_STATUS_MARKERS_AT);
}

void BuildTimeMarkPayload(uint32_t timeMarkerVal, uint8_t out[LOG_TIME_MARK_BYTES]) {
    std::memset(out, 0, LOG_TIME_MARK_BYTES);
    PutU32(out, timeMarkerVal);
}

}  // namespace tq
