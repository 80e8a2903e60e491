#include "link/Dispatch.h"

#include <algorithm>
#include <cstring>

#include "engine/AnalyzerState.h"
#include "engine/FrameLogSink.h"
#include "engine/MainWindowPoster.h"
#include "engine/StartScreenFacts.h"
#include "engine/StateLock.h"
#include "link/DispatchBandTable.h"
#include "link/FrameFormat.h"
#include "link/Ingestion.h"
#include "link/StartupChain.h"

namespace tq {

namespace {

// Text up to its zero byte, at most `kept` characters and never beyond the
// payload; the rest of the 32-byte field is zero.
void StoreText(char (&field)[32], const uint8_t* text, int length, int kept) {
    int n = 0;
    while (n < kept && n < length && text[n] != 0) {
        field[n] = static_cast<char>(text[n]);
        ++n;
    }
    std::memset(field + n, 0, sizeof field - static_cast<size_t>(n));
}

void ClearDisplayTraces(CAnalyzerState& state) {
    for (int k = 1; k <= 3; ++k) state.ClearTraceLevels(k);
}

void Post(CAnalyzerState& state, uint32_t message, uintptr_t wParam) {
    if (state.MainWindow != nullptr) state.MainWindow->PostToMainWindow(message, wParam);
}

// While the start screen is up (nothing else shows sweeps), a segment wakes
// the user-interface thread only when what the start screen shows changed:
// the ranges that came before it, a line lost or back.
bool SegmentChangesView(CAnalyzerState& state) {
    if (state.StartScreenDone != 0) return true;
    const uint64_t shown = Fingerprint(StartScreenFacts(state));
    if (shown == state.StartScreenPosted) return false;
    state.StartScreenPosted = shown;
    return true;
}

void HandleMessage(CAnalyzerState& state, uint8_t type, const uint8_t* payload, int length) {
    switch (type) {
        case MSG_FIRMWARE:
            StoreText(state.FirmwareVersion, payload, length, FIRMWARE_TEXT_KEPT);
            state.FirmwareReplied = 1;
            break;
        case MSG_SERIAL:
            StoreText(state.SerialNumber, payload, length, SERIAL_TEXT_KEPT);
            break;
        case MSG_SWEEP_REQUEST:
            state.RedrawFlags.StatusLine = true;
            ClearDisplayTraces(state);
            break;
        case MSG_SWEEP_SEGMENT:
            IngestSweepSegment(state, payload, length);
            break;
        case MSG_REF_LEVEL:
            state.RedrawFlags.SpectrogramFrame = true;
            ClearDisplayTraces(state);
            break;
        case MSG_BANDS:
            StoreBandTable(state, payload, length);
            break;
        case MSG_TRIGGERED_SEGMENT:
            IngestTriggeredSegment(state, payload, length);
            break;
        default:
            break;  // replies 3 and 9 and unknown types carry nothing to apply
    }
}

}  // namespace

void DispatchFrame(CAnalyzerState& state, uint8_t type, const uint8_t* body, int length) {
    CStateLockGuard guard(state.SweepLock);
    if (state.DispatchBusy != 0) {
        ++state.FramesDroppedBusy;
        return;
    }
    if (length < 0 || !FrameIsValid(type, body, length)) return;
    state.DispatchBusy = 1;

    IFrameLogSink* log = state.LogWriter;
    if (state.Logging != 0 && log != nullptr) {
        log->SetPending(type, body, length);
        Post(state, WM_APP_LOG_WRITE, 0);
    }

    HandleMessage(state, type, body, std::max(length - 1, 0));
    // Only an awaited reply leads to the next command of the start-up chain.
    AdvanceStartupChain(state, type, CStartupChain::Clock::now());

    // Types from MAX_TYPES up have no reply event: nobody can wait for them.
    if (type < MAX_TYPES) state.ReplyEvent[type].Pulse();
    const bool segment = type == MSG_SWEEP_SEGMENT || type == MSG_TRIGGERED_SEGMENT;
    if (segment && state.PaintAllowed != 0 && SegmentChangesView(state)) {
        Post(state, WM_APP_REPAINT, type);
    }

    state.DispatchBusy = 0;
}

}  // namespace tq
