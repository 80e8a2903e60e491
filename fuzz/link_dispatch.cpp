// Frames through the real dispatcher and sweep ingestion. The first input
// byte picks the mode: even, the rest is a byte stream for the frame
// assembler, and every complete frame is dispatched as the receiver thread
// would; odd, the rest drives a builder of well-formed frames of every type
// with a correct check byte, mixed with settings changes and settings loads,
// so that the handlers themselves are reached with plausible and extreme
// headers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "engine/FrameLogSink.h"
#include "engine/MainWindowPoster.h"
#include "engine/SettingRanges.h"
#include "fuzz/FuzzInput.h"
#include "link/Dispatch.h"
#include "link/FrameFormat.h"
#include "persistence/MemorySettingsStore.h"
#include "persistence/SettingsGroups.h"

namespace {

using namespace tq;
using tq::fuzz::CInput;

// Reads every byte it is handed, so a wrong length shows up under ASan.
class CTouchingLogSink : public IFrameLogSink {
public:
    void SetPending(uint8_t type, const uint8_t* body, int length) override {
        for (int k = 0; k < length; ++k) Sum += body[k];
        Sum += type;
    }
    uint64_t Sum = 0;
};

// Posts are counted and dropped, so nothing the dispatcher sends to the main window is acted on
// here.
class CCountingPoster : public IMainWindowPoster {
public:
    void PostToMainWindow(uint32_t, uintptr_t) override { ++Posts; }
    uint64_t Posts = 0;
};

// Low byte first, the order CInput reads in: 0x1234 goes out as 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Traps instead of using assert, so the checks stay active in builds that define NDEBUG.
void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Holds between steps, whatever was dispatched or loaded before: the busy count is back at 0, the
// counts fit their tables and the text fields keep their zero tails.
void CheckInvariants(const CAnalyzerState& s) {
    Check(s.DispatchBusy == 0);
    Check(s.BandTable[0] <= MAX_BANDS);
    Check(s.CoverageCount >= 0 && s.CoverageCount <= MAX_RANGES);
    Check(s.FirmwareVersion[31] == 0);
    for (int k = 8; k < 32; ++k) Check(s.SerialNumber[k] == 0);
    // SegmentStartBin can come from a frame header with any 32-bit value, so it is compared with
    // MAX_POINTS before it serves as an index.
    if (s.SegmentStartBin < static_cast<uint32_t>(MAX_POINTS)) {
        for (int t = 0; t < 4; ++t) Check(!std::isnan(s.TraceRecord[t].Level[s.SegmentStartBin]));
    }
}

// The payload is taken by value because the check byte is appended to it, and the length passed on
// includes that byte. The check is the XOR of type and payload: type 4 with bytes 1 and 2 gives 7.
// A corrupt frame carries 7 ^ 0x5A = 0x5D instead; as 0x5A is not 0, the flipped byte can never
// match.
void Dispatch(CAnalyzerState& state, uint8_t type, std::vector<uint8_t> payload, bool corrupt) {
    uint8_t check = type;
    for (uint8_t b : payload) check ^= b;
    payload.push_back(corrupt ? static_cast<uint8_t>(check ^ 0x5A) : check);
    DispatchFrame(state, type, payload.data(), static_cast<int>(payload.size()));
}

const uint16_t SAMPLES[] = {80, 160, 267, 800, 1600};
const uint32_t BAND_STARTS[] = {18048, 48000, 98000, 103000};

// Mostly a bin at or up to 49 above one of the four starts: 5 picks entry 1 plus 1, so 48001. From
// 200 up it is an unrestricted 32-bit value.
uint32_t PickBin(CInput& in) {
    const uint8_t how = in.U8();
    if (how < 200) return BAND_STARTS[how % 4] + (how >> 2);
    return in.U32();
}

// Levels from the input while it lasts, then from a small generator, so a
// short input can still fill long segments.
void PutLevels(std::vector<uint8_t>& out, CInput& in, uint32_t count) {
    // The lowest bit is forced on because the shift-and-XOR generator below would stay at 0
    // forever from a seed of 0.
    uint32_t seed = in.U32() | 1;
    for (uint32_t k = 0; k < count; ++k) {
        if (!in.Empty() && k < 16) {
            Put16(out, in.U16());
        } else {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            Put16(out, static_cast<uint16_t>(seed));
        }
    }
}

// One byte, shape, decides how far the header strays from a plausible one: below 230 all of bins,
// stride and index are bounded, and each higher threshold frees another of them. Its lowest bit
// separately chooses between a listed sample count and an arbitrary one.
std::vector<uint8_t> SegmentPayload(CInput& in, bool triggered) {
    std::vector<uint8_t> p;
    const uint32_t startBin = PickBin(in);
    const uint8_t shape = in.U8();
    const uint32_t bins = shape < 240 ? 1 + in.U16() % 2000 : in.U32();
    const uint16_t stride = shape < 250 ? static_cast<uint16_t>(in.U8() % 4) : in.U16();
    Put32(p, startBin);
    Put32(p, bins);
    Put16(p, stride);
    Put16(p, shape & 1 ? SAMPLES[in.U8() % 5] : in.U16());
    if (triggered) {
        Put16(p, in.U16());
        Put16(p, in.U16());
    }
    Put16(p, in.U16());
    p.push_back(in.U8());
    // The modulo cannot divide by zero: below 230 bins was drawn from 1 to 2000, so bins + 1 does
    // not wrap. The index may equal bins, one past the last point.
    const uint32_t index = shape < 230 ? in.U16() % (bins + 1) : in.U32();
    // Unsigned arithmetic, so extreme values wrap. Start 48000, index 10 and stride 2 give 48020.
    Put32(p, startBin + index * stride);
    // Up to 699 levels, chosen independently of bins, so a segment may run past the end of its own
    // plan.
    const uint16_t count = static_cast<uint16_t>(in.U16() % 700);
    Put16(p, count);
    PutLevels(p, in, count);
    // Now and then a body cut short, anywhere.
    const uint8_t cut = in.U8();
    // The minimum keeps resize from growing the body; a drawn length beyond its size leaves it
    // whole.
    if (cut >= 240) p.resize(std::min<size_t>(p.size(), in.U16()));
    return p;
}

std::vector<uint8_t> BandTablePayload(CInput& in) {
    // The leading byte is drawn separately from the number of entries written, 0 to 49, so the two
    // may disagree.
    std::vector<uint8_t> p = {in.U8()};
    const int entries = in.U8() % 50;
    uint32_t previousStop = 0;
    for (int k = 0; k < entries; ++k) {
        const uint8_t how = in.U8();
        // Below 100 the band begins where the previous one stopped, giving adjoining bands. An odd
        // value then places the stop at or above the start unless the sum wraps; an even one
        // allows any stop, even below the start.
        const uint32_t start = how < 100 ? previousStop : PickBin(in);
        const uint32_t stop = how & 1 ? start + in.U16() : in.U32();
        Put32(p, start);
        Put32(p, stop);
        previousStop = stop;
    }
    return p;
}

std::vector<uint8_t> RawPayload(CInput& in) {
    std::vector<uint8_t> p;
    const int length = in.U8() % 48;
    for (int k = 0; k < length; ++k) p.push_back(in.U8());
    return p;
}

void ChangeSettings(CAnalyzerState& s, CInput& in) {
    const int16_t modes[] = {TRACE_LIVE, TRACE_PEAK_HOLD, TRACE_FREEZE, TRACE_BLANK};
    // Gives 0 to 101, one step beyond each end of the 1 to 100 that a settings load must produce.
    s.ScreenAvg = static_cast<uint16_t>(in.U8() % 102);
    s.VideoSmoothOn = in.U8() & 1;
    s.VideoSmoothVal = in.U8();
    for (int k = 1; k <= 3; ++k) s.TraceRecord[k].Mode = modes[in.U8() % 4];
    const uint8_t flags = in.U8();
    s.StartScreenDone = flags & 1;
    s.MarkerCentreRequest = (flags >> 1) & 1;
    s.Logging = (flags >> 2) & 1;
    s.PaintAllowed = (flags >> 3) & 1;
}

// Stores an arbitrary 32-bit value, negative ones included, under a known name and loads that
// value's whole group. The store lasts for the whole input, so values written in earlier steps are
// still there when their group is loaded again.
void LoadStoredValue(CAnalyzerState& s, CMemorySettingsStore& store, CInput& in) {
    const CSettingsValue& value = SETTINGS_VALUES[in.U8() % SETTINGS_VALUES.size()];
    store.WriteInt(value.Name, static_cast<int32_t>(in.U32()));
    LoadSettingsGroup(s, value.Group);
    // Whatever was stored, what loads can be used.
    if (value.Group == 200) Check(s.ScreenAvg >= 1 && s.ScreenAvg <= 100);
    if (value.Group == 300) Check(s.PlotMarkers.MarkerTrace >= 1 && s.PlotMarkers.MarkerTrace <= 3);
    if (value.Group == 2)
        Check(s.SetRefLvl >= REF_LEVEL_MIN_DBM && s.SetRefLvl <= REF_LEVEL_MAX_DBM);
    if (value.Group == 100) {
        Check(s.VideoSmoothVal >= VIDEO_SMOOTH_MIN && s.VideoSmoothVal <= VIDEO_SMOOTH_MAX);
    }
    if (value.Group == 400) {
        for (int k = 1; k <= 3; ++k) {
            const int16_t mode = s.TraceRecord[k].Mode;
            Check(mode == TRACE_LIVE || mode == TRACE_PEAK_HOLD || mode == TRACE_FREEZE ||
                  mode == TRACE_BLANK);
        }
    }
}

void RunStructured(CAnalyzerState& state, CMemorySettingsStore& store, CInput& in) {
    for (int step = 0; step < 64 && !in.Empty(); ++step) {
        const uint8_t op = in.U8();
        // Both top bits are needed, so only operations from 192 up spoil the check byte. For
        // example, 192 % 9 = 3 sends a sweep segment with a wrong check.
        const bool corrupt = (op & 0x80) != 0 && (op & 0x40) != 0;
        switch (op % 9) {
            case 0:
                Dispatch(state, MSG_FIRMWARE, RawPayload(in), corrupt);
                break;
            case 1:
                Dispatch(state, MSG_SERIAL, RawPayload(in), corrupt);
                break;
            case 2:
                Dispatch(state, MSG_BANDS, BandTablePayload(in), corrupt);
                break;
            case 3:
            case 4:
                Dispatch(state, MSG_SWEEP_SEGMENT, SegmentPayload(in, false), corrupt);
                break;
            case 5:
                // The mode is set before the frame, so triggered segments arrive in both
                // acquisition modes: 5 selects normal and 41 triggered, and both reach this case.
                // The mode then stays for later steps.
                state.AcqMode = (op & 0x20) != 0 ? ACQ_TRIGGERED : ACQ_NORMAL;
                Dispatch(state, MSG_TRIGGERED_SEGMENT, SegmentPayload(in, true), corrupt);
                break;
            case 6:
                Dispatch(state, in.U8(), RawPayload(in), corrupt);
                break;
            case 7:
                ChangeSettings(state, in);
                break;
            default:
                LoadStoredValue(state, store, in);
                break;
        }
        CheckInvariants(state);
    }
}

void RunStream(CAnalyzerState& state, const uint8_t* data, size_t size) {
    static auto assembler = std::make_unique<CFrameAssembler>();
    // The assembler outlives the call, so a frame left unfinished by the previous input must be
    // dropped first.
    assembler->Reset();
    for (size_t k = 0; k < size; ++k) {
        assembler->Push(data[k]);
        if (!assembler->IsComplete()) continue;
        DispatchFrame(state, assembler->FrameType, assembler->BodyBytes, assembler->Length);
        // Only after the dispatch, which reads the body directly from the assembler's buffer.
        assembler->Reset();
        CheckInvariants(state);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // A fresh state for every input, so each finding replays on its own. It
    // is rebuilt in place: mapping a new one each time would cost more than
    // the frames themselves.
    alignas(CAnalyzerState) static unsigned char storage[sizeof(CAnalyzerState)];
    static CAnalyzerState* state = nullptr;
    if (state != nullptr) state->~CAnalyzerState();
    state = new (storage) CAnalyzerState();
    CMemorySettingsStore store;
    CTouchingLogSink log;
    CCountingPoster poster;
    // These three objects live only for this call while the state sits in static storage, so the
    // pointers have to be set anew for every input.
    state->SettingsStore = &store;
    state->LogWriter = &log;
    state->MainWindow = &poster;
    state->Logging = 1;
    state->StartScreenDone = 1;
    // Only the lowest bit of the first byte counts. An input of one byte leaves both modes with
    // nothing to read, and they return at once.
    if ((data[0] & 1) == 0) {
        RunStream(*state, data + 1, size - 1);
    } else {
        CInput in(data + 1, size - 1);
        RunStructured(*state, store, in);
    }
    return 0;
}
