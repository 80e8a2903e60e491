/*
 * Turns a recorded sweep log into a timed stream of board frames. Open() reads the log once and
 * builds the band reply and a list of segments whose times never step back. Receive() feeds
 * command bytes to the assembler and queues a reply for each accepted command; NextFrame() hands
 * out at most one frame per call, replies first, then segments as they fall due. Open() must
 * succeed before playback, which relies on Segments holding an entry at First.
 */
#include "sim/ReplaySource.h"

#include <algorithm>
#include <cstdio>

#include "engine/ByteOrder.h"
#include "link/FrameFormat.h"
#include "persistence/LogFileReader.h"
#include "persistence/LogSweeps.h"
#include "persistence/LogTimeline.h"
#include "sim/BoardEngine.h"
#include "sim/BoardFrame.h"

namespace tq::sim {

namespace {

// A looped recording pauses this long before it starts again.
constexpr double LOOP_GAP_S = 0.5;

}  // namespace

CReplaySource::CReplaySource() : Assembler(std::make_unique<CFrameAssembler>()) {}

CReplaySource::~CReplaySource() = default;

bool CReplaySource::Open(const CReplayOptions& options, std::string& error) {
    Options = options;
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds;
    // NextFrame() divides by this value.
    if (!(Options.Speed > 0.0)) {
        error = "the speed must be more than 0";
        return false;
    }
    if (!File.Open(Options.Path, error)) {
        error = "cannot read " + Options.Path + ": " + error;
        return false;
    }
    CLogFileReader reader(File.Data(), File.Size());
    if (!reader.ReadHeader()) {
        error = Options.Path + ": " + reader.FaultText();
        return false;
    }
    const CLogHeader& header = reader.Header();
    FirmwareText = header.Firmware;
    SerialText = header.Serial;
    const int bands = std::min<int>(header.BandCount, LOG_BAND_SLOTS);
    // One count byte, then eight bytes per band: start and stop as 32-bit values. Two bands make
    // 17 bytes, with starts at 1 and 9 and stops at 5 and 13.
    BandReply.assign(1 + 8 * bands, 0);
    BandReply[0] = static_cast<uint8_t>(bands);
    for (int i = 0; i < bands; ++i) {
        PutU32(&BandReply[1 + 8 * i], header.BandStart[i]);
        PutU32(&BandReply[5 + 8 * i], header.BandStop[i]);
    }

    CLogTimeline timeline;
    timeline.AddStamp(0, header.Stamp);
    std::vector<uint64_t> offsets;
    CLogRecord record;
    while (reader.Next(record)) {
        if (record.Type == LOG_STATUS) {
            timeline.AddStamp(record.Offset, CLogFileReader::StampAt(record.Payload));
            continue;
        }
        CLogSegment segment;
        if (!ReadLogSegment(record.Type, record.Payload, record.Length, segment)) continue;
        // The payload is kept as a pointer, not copied, so its bytes must stay valid for as long
        // as Segments is played. AtS is filled in after the loop, once the later clock stamps are
        // known too.
        Segments.push_back({record.Payload, record.Length, record.Type, 0.0});
        offsets.push_back(record.Offset);
    }
    if (Segments.empty()) {
        error = Options.Path + ": the recording holds no sweep segments";
        return false;
    }
    const double zero = timeline.SecondsAt(offsets.front());
    for (size_t i = 0; i < Segments.size(); ++i) {
        // Clock stamps that step back (a clock set during the run) keep the order.
        const double at = timeline.SecondsAt(offsets[i]) - zero;
        // Raw times 0, 2.0, 1.5, 3.0 become 0, 2.0, 2.0, 3.0. The binary search below needs this
        // non-decreasing order.
        Segments[i].AtS = i == 0 ? 0.0 : std::max(at, Segments[i - 1].AtS);
    }
    // Finds the first segment at or after FromS. With the times 0, 2.0, 2.0, 3.0, a FromS of 2.0
    // gives index 1 and a negative one gives 0.
    First =
        static_cast<size_t>(std::lower_bound(Segments.begin(), Segments.end(), Options.FromS,
                                             [](const CPlayed& p, double s) { return p.AtS < s; }) -
                            Segments.begin());
    if (First == Segments.size()) {
        char text[160];
        std::snprintf(text, sizeof text, "the recording is only %.1f s long", DurationS());
        error = Options.Path + ": " + text;
        return false;
    }
    return true;
}

void CReplaySource::Receive(const uint8_t* bytes, int n, double nowS) {
    NowS = nowS;
    for (int i = 0; i < n; ++i) {
        Assembler->Push(bytes[i]);
        if (Assembler->IsComplete()) {
            // The body is read in the assembler's own buffer, so the command is handled before
            // Reset() prepares for the next frame.
            HandleCommand(Assembler->FrameType, Assembler->BodyBytes, Assembler->Length);
            Assembler->Reset();
        }
    }
}

void CReplaySource::QueueReply(uint8_t type, const uint8_t* payload, int n) {
    std::vector<uint8_t> wire;
    AppendBoardFrame(type, payload, n, wire);
    Replies.push_back(std::move(wire));
}

void CReplaySource::HandleCommand(uint8_t type, const uint8_t* body, int length) {
    const int expected = CommandPayloadBytes(type);
    // A body is the payload plus one closing byte that must be zero: a 12-byte payload needs
    // length 13 and body[12] equal to 0. The length is compared first, so body[expected] is read
    // only when it exists.
    if (expected < 0 || length != expected + 1 || body[expected] != 0x00) {
        ++Count.CommandsIgnored;
        return;
    }
    ++Count.Commands;
    // The bound keeps a type beyond the counter table from being used as an index.
    if (type < COUNTED_COMMAND_TYPES) ++Count.CommandsByType[type];
    switch (type) {
        case BOARD_FIRMWARE:
            // The size plus one includes the terminating zero byte in the reply.
            QueueReply(type, reinterpret_cast<const uint8_t*>(FirmwareText.c_str()),
                       static_cast<int>(FirmwareText.size()) + 1);
            break;
        case BOARD_SERIAL:
            QueueReply(type, reinterpret_cast<const uint8_t*>(SerialText.c_str()),
                       static_cast<int>(SerialText.size()) + 1);
            break;
        case BOARD_BANDS:
            QueueReply(type, BandReply.data(), static_cast<int>(BandReply.size()));
            break;
        case BOARD_ACQUISITION:
            Acquisition = body[0];
            QueueReply(type, body, 1);
            // The reply is already queued, so it leaves before the first segment. Further
            // acquisition commands do not restart a replay that is running or has ended.
            if (!Playing && !Ended) StartPlaying(NowS);
            break;
        default:
            // Plan, reference level and trigger: answered, not followed.
            ++PlanCommands;
            QueueReply(type, body, expected);
            break;
    }
}

// nowS may lie in the future: a looped replay passes the end of its pause, and segments are held
// back until then.
void CReplaySource::StartPlaying(double nowS) {
    Playing = true;
    Next = First;
    StartedS = nowS;
}

bool CReplaySource::NextFrame(double nowS, std::vector<uint8_t>& out) {
    NowS = nowS;
    if (!Replies.empty()) {
        out.insert(out.end(), Replies.front().begin(), Replies.front().end());
        Replies.erase(Replies.begin());
        ++Count.Frames;
        Count.Bytes += out.size();
        return true;
    }
    if (!Playing) return false;
    if (Next == Segments.size()) {
        if (!Options.Loop) {
            Playing = false;
            Ended = true;
            return false;
        }
        // Next is back at First, whose due time is now half a second ahead, so this call goes on
        // to return false.
        StartPlaying(nowS + LOOP_GAP_S);
    }
    const CPlayed& played = Segments[Next];
    // Time is counted from the segment played first. With StartedS 100, First at 10 s, this
    // segment at 14 s and Speed 2, it is due at 102.
    const double dueS = StartedS + (played.AtS - Segments[First].AtS) / Options.Speed;
    if (nowS < dueS) return false;
    const size_t before = out.size();
    // The recorded length includes the check byte, which is left off the payload passed on here.
    AppendBoardFrame(played.Type, played.Payload, played.Length - 1, out);
    CLogSegment segment;
    ReadLogSegment(played.Type, played.Payload, played.Length, segment);
    SweepPlan = {segment.Plan.StartBin, segment.Plan.Bins, segment.Plan.Stride,
                 segment.Plan.Samples};
    RefLevelDbm = segment.Plan.RefLvl;
    // Position of the segment's first point within its sweep. First bin 48200, start bin 48000 and
    // stride 2 give 100; if the segment holds 100 points of a 200-point sweep, it completes the
    // sweep and Sweeps goes up.
    const uint32_t index = (segment.FirstBin - segment.Plan.StartBin) / segment.Plan.Stride;
    ++Count.Frames;
    ++Count.Segments;
    Count.Points += segment.Points;
    if (index + segment.Points == segment.Plan.Bins) ++Count.Sweeps;
    Count.Bytes += out.size() - before;
    ++Next;
    return true;
}

std::string CReplaySource::StatusNote() const {
    char text[320];
    // Next can already equal the segment count while Playing is still set, so the index is checked
    // before use and the full duration is shown instead.
    const double at = Playing && Next < Segments.size() ? Segments[Next].AtS : DurationS();
    std::snprintf(text, sizeof text,
                  "replay of %s: %s %.1f of %.1f s at %gx%s; %llu plan commands answered, "
                  "not followed: the recording is played as it was",
                  Options.Path.c_str(),
                  Ended     ? "ended at"
                  : Playing ? "at"
                            : "waiting to start, from",
                  Playing || Ended   ? at
                  : Segments.empty() ? 0.0
                                     : Segments[First].AtS,
                  DurationS(), Options.Speed, Options.Loop ? ", looped" : "",
                  static_cast<unsigned long long>(PlanCommands));
    return text;
}

}  // namespace tq::sim
