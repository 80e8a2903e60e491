#include "engine/AnalyzerState.h"

#include <cstring>
#include <ctime>

#include "engine/ByteOrder.h"
#include "engine/CommandTransport.h"

namespace tq {

CAnalyzerState theAnalyzer;

CAnalyzerState::CAnalyzerState() {
    // The spectrogram's ring records too: a bin its sweeps never reached
    // must not count as 0 dBm in the ten-sweep maximum.
    for (CTraceRecord& record : TraceRecord) {
        for (double& level : record.Level) level = LEVEL_UNSET_DBM;
    }
    TraceRecord[1].Mode = TRACE_LIVE;

    PutU32(TrigSweepParams, 48000);
    PutU32(TrigSweepParams + 4, 400);
    PutU16(TrigSweepParams + 8, 1);
    PutU16(TrigSweepParams + 10, 1600);
    PutI16(TrigRefReport, -20);
    std::memcpy(SavedSweepParams, TrigSweepParams, sizeof SavedSweepParams);
    std::memcpy(SavedRefReport, TrigRefReport, sizeof SavedRefReport);
    std::memcpy(SavedTrigReport, TrigReport, sizeof SavedTrigReport);

    CaptureClock();
    CaptureMarkers();
}

CAnalyzerState::~CAnalyzerState() = default;

int CAnalyzerState::SendCommand(uint8_t type, const uint8_t* payload, int n) {
    // With no transport attached the result is 0, the same as for a reply that did not come in
    // time.
    return Transport != nullptr ? Transport->Transmit(type, payload, n) : 0;
}

void CAnalyzerState::PostCommand(uint8_t type, const uint8_t* payload, int n) {
    if (Transport != nullptr) Transport->Post(type, payload, n);
}

void CAnalyzerState::ClearTraceLevels(int trace) {
    for (double& level : TraceRecord[trace].Level) level = LEVEL_CLEARED_DBM;
    LevelChanges.AddAll();
}

void CAnalyzerState::SetClockStamp(int month, int day, int year, int hour, int minute, int second) {
    std::lock_guard lock(ClockMutex);
    ClockStamp[0] = static_cast<uint8_t>(month);
    ClockStamp[1] = static_cast<uint8_t>(day);
    ClockStamp[2] = static_cast<uint8_t>(year - 2000);
    ClockStamp[3] = static_cast<uint8_t>(hour);
    ClockStamp[4] = static_cast<uint8_t>(minute);
    ClockStamp[5] = static_cast<uint8_t>(second);
}

void CAnalyzerState::CaptureClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SetClockStamp(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, local.tm_hour,
                  local.tm_min, local.tm_sec);
}

void CAnalyzerState::CaptureMarkers() {
    std::lock_guard lock(MarkerMutex);
    MarkerStamp[0] = PlotMarkers.MarkerOn ? 1 : 0;
    PutU32(MarkerStamp + 1, PlotMarkers.MarkerBin);
    MarkerStamp[5] = PlotMarkers.DeltaOn ? 1 : 0;
    PutU32(MarkerStamp + 6, PlotMarkers.DeltaBin);
}

void CAnalyzerState::CopyDate(uint8_t out[3]) const {
    std::lock_guard lock(ClockMutex);
    std::memcpy(out, ClockStamp, 3);
}
void CAnalyzerState::CopyTime(uint8_t out[3]) const {
    std::lock_guard lock(ClockMutex);
    std::memcpy(out, ClockStamp + 3, 3);
}
void CAnalyzerState::CopyMarkerStamp(uint8_t out[10]) const {
    std::lock_guard lock(MarkerMutex);
    std::memcpy(out, MarkerStamp, sizeof MarkerStamp);
}
void CAnalyzerState::CopyBandTable(uint8_t out[BAND_TABLE_BYTES]) const {
    std::memcpy(out, BandTable, sizeof BandTable);
}

// The entry must lie below MAX_BANDS. Entry 2, for example, has its start at byte 1 + 16 = 17 and
// its stop at byte 21.
uint32_t CAnalyzerState::BandStart(int entry) const { return GetU32(BandTable + 1 + 8 * entry); }
uint32_t CAnalyzerState::BandStop(int entry) const { return GetU32(BandTable + 5 + 8 * entry); }

uint32_t CAnalyzerState::StartBin() const { return GetU32(SweepHeader); }
uint32_t CAnalyzerState::Bins() const { return GetU32(SweepHeader + 4); }
uint16_t CAnalyzerState::Stride() const { return GetU16(SweepHeader + 8); }
uint16_t CAnalyzerState::Samples() const { return GetU16(SweepHeader + 10); }
int16_t CAnalyzerState::RefLvl() const { return GetI16(SweepHeader + 12); }

void CAnalyzerState::ReportedBlockBytes(uint8_t out[REPORTED_BLOCK_BYTES]) const {
    std::memcpy(out, &CenterMHz, 8);
    std::memcpy(out + 8, &SpanMHz, 8);
    std::memcpy(out + 16, &RbwKHz, 8);
    std::memcpy(out + 24, &StartMHz, 8);
    // Zeroing the reserved tail makes a byte comparison depend on the four doubles alone.
    std::memset(out + 32, 0, 8);
}

}  // namespace tq
