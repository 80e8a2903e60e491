// The central model: everything known about the receiver and the measurement,
// the link's synchronisation objects, and the command sender.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/AverageQueues.h"
#include "engine/LevelChanges.h"
#include "engine/PulseEvent.h"
#include "engine/RedrawFlags.h"
#include "engine/SharedViewSettings.h"
#include "engine/StartupChain.h"
#include "engine/StateLock.h"

namespace tq {

class ICommandTransport;
class IFrameLogSink;
class IMainWindowPoster;
class ISettingsStore;

constexpr int MAX_POINTS = 30000;
constexpr int MAX_BANDS = 40;
constexpr int MAX_RANGES = 20;
constexpr int MAX_TYPES = 50;
constexpr int TRACE_RECORDS = 14;

constexpr int16_t TRACE_LIVE = 8;
constexpr int16_t TRACE_PEAK_HOLD = 4;
constexpr int16_t TRACE_FREEZE = 2;
constexpr int16_t TRACE_BLANK = 0;

constexpr double LEVEL_UNSET_DBM = -1600.0;   // below anything drawn
constexpr double LEVEL_CLEARED_DBM = -150.0;  // after a new plan or reference level

constexpr int BAND_TABLE_BYTES = 1 + 8 * MAX_BANDS;  // count byte, then {start, stop} pairs
constexpr int SWEEP_HEADER_BYTES = 21;
constexpr int SWEEP_PARAMS_BYTES = 12;
constexpr int REPORTED_BLOCK_BYTES = 40;

struct CTraceRecord {
    int16_t Mode = TRACE_BLANK;
    double Level[MAX_POINTS];
};

class CAnalyzerState {
public:
    CAnalyzerState();
    virtual ~CAnalyzerState();
    CAnalyzerState(const CAnalyzerState&) = delete;
    CAnalyzerState& operator=(const CAnalyzerState&) = delete;

    // Every command to the board goes through here: 1 when its reply came in
    // time, 0 otherwise. Tests override it to record frames instead.
    virtual int SendCommand(uint8_t type, const uint8_t* payload, int n);
    // The same without the reply wait.
    virtual void PostCommand(uint8_t type, const uint8_t* payload, int n);

    void ClearTraceLevels(int trace);
    void CaptureClock();
    void CaptureMarkers();

    // Copy-outs for the log writer; they do not take the stamp mutexes.
    void CopyDate(uint8_t out[3]) const;
    void CopyTime(uint8_t out[3]) const;
    void CopyMarkerStamp(uint8_t out[10]) const;
    void CopyBandTable(uint8_t out[BAND_TABLE_BYTES]) const;

    // Band table entries as received (50 kHz units).
    uint8_t BandCount() const { return BandTable[0]; }
    // Entries and ranges that may be read: the counts come from the board and
    // never reach past the tables.
    int BandEntries() const { return BandCount() < MAX_BANDS ? BandCount() : MAX_BANDS; }
    int CoverageRanges() const {
        return CoverageCount < 0 ? 0 : CoverageCount > MAX_RANGES ? MAX_RANGES : CoverageCount;
    }
    uint32_t BandStart(int entry) const;
    uint32_t BandStop(int entry) const;

    // Fields of the last type 6 header (layout at SweepHeader).
    uint32_t StartBin() const;
    uint32_t Bins() const;
    uint16_t Stride() const;
    uint16_t Samples() const;
    int16_t RefLvl() const;
    uint8_t BoardFlags() const { return SweepHeader[14]; }

    // Link and identity
    uint8_t StartScreenDone = 0;
    char FirmwareVersion[32] = "0.00";
    char SerialNumber[32] = "XXXXXX";
    uint8_t FirmwareReplied = 0;
    uint8_t LinkLost = 0;  // the line went away; a reconnect is being tried
    IMainWindowPoster* MainWindow = nullptr;
    CPulseEvent ReplyEvent[MAX_TYPES];
    CStateLock SweepLock;
    uint8_t AcqMode = 0;
    // Triggered segments that came while normal acquisition was asked for.
    uint32_t UnaskedTriggeredSegments = 0;
    // Triggered segments taken, so the display knows when the last one came.
    uint32_t TriggeredSegments = 0;
    // Set while a frame is dispatched. The receiver thread dispatches one frame
    // at a time, so a frame that finds it set came in through the dispatcher
    // again from inside a dispatch (a handler that fed a frame back): it is
    // dropped, since applying it would interleave two frames' effects, and
    // counted in FramesDroppedBusy.
    uint8_t DispatchBusy = 0;
    uint32_t FramesDroppedBusy = 0;
    // Fingerprint of the start screen's facts when a segment last woke the
    // user-interface thread for them; 0: never (StartScreenFacts.h).
    uint64_t StartScreenPosted = 0;
    CStartupChain StartupChain;

    // Bands. BandTable: count byte, then 40 entries of {u32 start, u32 stop}.
    uint8_t Band900 = 0;
    uint8_t Band4900 = 0;
    uint8_t Band2400 = 0;
    uint8_t Band5000 = 0;
    uint8_t BandTable[BAND_TABLE_BYTES] = {};
    uint32_t CoverageStart[MAX_RANGES] = {};
    uint32_t CoverageStop[MAX_RANGES] = {};
    int16_t CoverageCount = 0;

    // Operator requests. The request block (40 bytes) is SetCenterMHz,
    // SetSpanMHz, SetRbwKHz and two spare doubles, in that order.
    double SetCenterMHz = 0.0;
    double SetSpanMHz = 0.0;
    double SetRbwKHz = 0.0;
    double SetSpare[2] = {};
    // SweepRequest: u32 start bin, u32 bins, u16 stride, u16 samples.
    uint8_t SweepRequest[SWEEP_PARAMS_BYTES] = {};
    int16_t SetRefLvl = -40;
    int16_t TriggerLevel = -50;
    double TriggerDelayUs = 0.0;
    int16_t TriggerState = 0;
    uint8_t BGPreset = 0;
    uint8_t APreset = 0;
    uint16_t ScreenAvg = 1;
    uint16_t VideoSmoothVal = 3;
    uint8_t VideoSmoothOn = 0;
    uint8_t MarkerCentreRequest = 0;

    // Reported sweep.
    // SweepHeader: u32 StartBin, u32 Bins, u16 Stride, u16 Samples, i16 RefLvl,
    // u8 BoardFlags, u32 segment first bin, u16 segment points.
    uint8_t SweepHeader[SWEEP_HEADER_BYTES] = {};
    uint8_t TrigSweepParams[SWEEP_PARAMS_BYTES] = {};  // as the first 12 of SweepHeader
    uint8_t TrigReport[4] = {};                        // u16 level, u16 delay
    uint8_t TrigRefReport[3] = {};                     // i16 reference level, u8 status bits
    uint8_t SavedSweepParams[SWEEP_PARAMS_BYTES] = {};
    uint8_t SavedRefReport[3] = {};
    uint8_t SavedTrigReport[4] = {};
    uint32_t SweepBins = 0;
    uint32_t SegmentStartBin = 0;
    uint16_t SegmentBins = 0;
    uint8_t SweepComplete = 0;
    // The reported block (40 bytes): these four doubles, then 8 reserved zero bytes.
    double CenterMHz = 0.0;
    double SpanMHz = 0.0;
    double RbwKHz = 0.0;
    double StartMHz = 0.0;
    uint8_t LastReported[REPORTED_BLOCK_BYTES] = {};
    uint8_t PlanChanged = 0;
    uint8_t MarkerRecentre = 0;
    uint32_t MarkerRecentreBin = 1;

    // Processing and traces
    CAverageQueues AvgQueue{MAX_POINTS};
    double AvgSum[MAX_POINTS] = {};
    int16_t AvgCount = 1;
    CTraceRecord TraceRecord[TRACE_RECORDS];
    // The bins of TraceRecord 0 to 3 written since the paint pass last looked.
    CLevelChanges LevelChanges;

    // Stamps for the log writer, each under its own mutex, which every writer
    // (Capture*, SetClockStamp) and every reader (Copy*) takes, whatever
    // other lock it holds: the log records may be built on a thread that does
    // not hold the sweep lock.
    // ClockStamp: month, day, year - 2000, hour, minute, second.
    // MarkerStamp: u8 marker on, u32 marker bin, u8 delta on, u32 delta bin.
    uint8_t ClockStamp[6] = {};
    uint8_t MarkerStamp[10] = {};
    mutable std::mutex ClockMutex;
    mutable std::mutex MarkerMutex;

    // Owned by other subsystems, kept here.
    int16_t DisplayMode = 1;
    int16_t PersistSweeps = 20;
    int16_t RingIndex = 0;
    uint8_t RingFull = 0;
    uint32_t TimeMarkerVal = 0;
    uint8_t Logging = 0;
    std::string LogPath;
    uint8_t PaintAllowed = 1;

    // Settings of the plot and the panel that core code reads and writes.
    CPlotMarkers PlotMarkers;
    CPanelSwitches PanelSwitches;
    CRedrawFlags RedrawFlags;

    // Collaborators, set by whoever wires the program (or a test).
    ICommandTransport* Transport = nullptr;
    IFrameLogSink* LogWriter = nullptr;
    ISettingsStore* SettingsStore = nullptr;

    // The reported block as 40 bytes, for comparison with LastReported.
    void ReportedBlockBytes(uint8_t out[REPORTED_BLOCK_BYTES]) const;
    // Fills the clock stamp from a broken-down local time.
    void SetClockStamp(int month, int day, int year, int hour, int minute, int second);
};

extern CAnalyzerState theAnalyzer;

}  // namespace tq
