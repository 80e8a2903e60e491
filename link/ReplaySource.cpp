/*
 * Plays a recorded log as a board would send it. Open reads the file into memory, and Index gives
 * each sweep segment a time in seconds from the first one. Receive assembles commands and queues
 * their replies, and the acquisition command starts play; NextFrame then hands out one reply or
 * one due segment a call, while DueIn tells how long the caller may sleep. Callers pass in their
 * clock, and the position follows from an origin (OriginS in the recording, OriginNowS on that
 * clock) and the speed. Nothing here locks, so callers must keep their calls apart.
 */
#include "link/ReplaySource.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ByteOrder.h"
#include "engine/OptionTable.h"
#include "link/BoardFrame.h"
#include "link/FrameFormat.h"
#include "persistence/LogFileReader.h"
#include "persistence/LogTimeline.h"
#include "persistence/ReadableFile.h"

namespace tq {

namespace {

// A looped recording pauses this long before it starts again.
constexpr double LOOP_GAP_S = 0.5;
// How often the file's size is looked at.
constexpr double FILE_CHECK_S = 1.0;
// The pace of a recording that has no second stamp to measure its own: what
// a board sends at 115200 bit/s, ten bits a byte.
constexpr double LINE_BYTES_PER_S = 11520.0;

}  // namespace

std::string ReadReplaySpeed(const std::string& text, double& speed) {
    double x = 0.0;
    // Written as !(x > 0.0) so that NaN is refused too. On failure `speed` keeps its old value; an
    // empty return means success.
    if (!ParseNumber(text, x) || !(x > 0.0) || x > REPLAY_MOST_SPEED) {
        return "speed must be more than 0 and at most 1000, not '" + text + "'";
    }
    speed = x;
    return {};
}

CReplaySource::CReplaySource() : Assembler(std::make_unique<CFrameAssembler>()) {}

CReplaySource::~CReplaySource() {
    if (File >= 0) ::close(File);
}

bool CReplaySource::Open(const CReplayOptions& options, std::string& error) {
    Chosen = options;
    // The negated comparison catches NaN. An infinite speed is refused as well, because PositionAt
    // would multiply it by 0 at the origin and get NaN.
    if (!(Chosen.Speed > 0.0) || !std::isfinite(Chosen.Speed)) {
        error = "the speed must be more than 0";
        return false;
    }
    if (!(Chosen.FromSeconds >= 0.0)) {
        error = "the start must be 0 s or later";
        return false;
    }
    return ReadFile(error) && Index(error);
}

bool CReplaySource::ReadFile(std::string& error) {
    const std::string& path = Chosen.File;
    if (File >= 0) ::close(File);
    std::string reason;
    File = OpenRegularFile(path, reason);
    struct stat info {};
    if (File < 0) {
        // Whatever keeps a directory, a device or a socket from opening, it
        // is no recording.
        const bool there = ::stat(path.c_str(), &info) == 0;
        error = path + ": " + (there && !S_ISREG(info.st_mode) ? NOT_REGULAR_FILE : reason);
        return false;
    }
    if (::fstat(File, &info) != 0) {
        error = path + ": " + NOT_REGULAR_FILE;
        return false;
    }
    // Shared: a recording, which locks exclusively before it empties a file,
    // cannot take this one while it plays. A file being recorded still plays.
    ::flock(File, LOCK_SH | LOCK_NB);
    try {
        // The size at this moment fixes what is played: bytes a running recording appends later
        // are not included. CheckFile later compares the file with this size.
        Bytes.resize(static_cast<size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        error = path + ": too large to replay in memory";
        return false;
    }
    // A file cut short while it is read plays what is there.
    if (!ReadFromStart(File, Bytes, reason)) {
        error = path + ": " + reason;
        return false;
    }
    return true;
}

// Walks the log once to collect clock marks and segment offsets, and only then works out times,
// because a segment's time depends on the mark after it as well. Damage at the end is kept in
// Fault and stops the replay when play gets there; it fails the open only when no segment came
// before it.
bool CReplaySource::Index(std::string& error) {
    const std::string& path = Chosen.File;
    Segments.clear();
    Anchors.clear();
    Fault.clear();
    CLogFileReader reader(Bytes.data(), Bytes.size());
    if (!reader.ReadHeader()) {
        error = path + ": " + reader.FaultText();
        return false;
    }
    const CLogHeader& header = reader.Header();
    FirmwareText = header.Firmware;
    SerialText = header.Serial;
    const int bands = std::min<int>(header.BandCount, LOG_BAND_SLOTS);
    // One count byte, then 8 bytes a band, start before stop. Two bands make 17 bytes, with the
    // second band's start at index 9 and its stop at 13.
    BandReply.assign(1 + 8 * bands, 0);
    BandReply[0] = static_cast<uint8_t>(bands);
    for (int i = 0; i < bands; ++i) {
        PutU32(&BandReply[1 + 8 * i], header.BandStart[i]);
        PutU32(&BandReply[5 + 8 * i], header.BandStop[i]);
    }

    // The clock marks: the header and every status record, with the
    // recording's seconds counted from the header.
    struct CMark {
        uint64_t Offset;
        double AtS;
        int64_t ClockS;
    };
    // This first mark at offset 0 gives every segment a mark at or before it, which recordedAt
    // relies on when it steps back by one.
    std::vector<CMark> marks{{0, 0.0, header.Stamp.Valid() ? header.Stamp.Seconds() : 0}};
    bool clockKnown = header.Stamp.Valid();
    std::vector<uint64_t> offsets;
    CLogRecord record;
    while (reader.Next(record)) {
        if (record.Type == LOG_STATUS) {
            const CLogStamp stamp = CLogFileReader::StampAt(record.Payload);
            const CMark& last = marks.back();
            // A status record without a valid stamp counts as one second after the last mark:
            // after a mark at 4 s with clock 100 it gets 5 s and clock 101.
            CMark mark{record.Offset, last.AtS + 1.0, last.ClockS + 1};
            if (stamp.Valid()) {
                mark.ClockS = stamp.Seconds();
                // Until a valid stamp has been seen, ClockS only counts up from 0, and a
                // difference from it would mean nothing. The first valid stamp therefore sets the
                // clock but keeps the one-second step.
                if (clockKnown) {
                    mark.AtS = last.AtS + RecordedSecondsBetween(last.ClockS, mark.ClockS);
                }
                clockKnown = true;
            }
            marks.push_back(mark);
            continue;
        }
        CLogSegment segment;
        if (!ReadLogSegment(record.Type, record.Payload, record.Length, segment)) continue;
        // Two offsets are kept: the payload's, from which NextFrame sends, and the record's own,
        // which can be compared with the marks. Entry i of `offsets` belongs to Segments[i], so
        // both must grow together.
        const auto at = static_cast<uint64_t>(record.Payload - Bytes.data());
        Segments.push_back(
            {at, record.Length, record.Type, segment.FirstBin == segment.Plan.StartBin, 0.0});
        offsets.push_back(record.Offset);
    }
    if (reader.Ending() == ELogEnding::Damaged) {
        char text[64];
        std::snprintf(text, sizeof text, "damaged at offset %llu: ",
                      static_cast<unsigned long long>(reader.FaultOffset()));
        Fault = text + reader.FaultText();
    }
    if (Segments.empty()) {
        error = path + ": " + (Fault.empty() ? "the recording holds no sweep segments" : Fault);
        return false;
    }

    // Segments between two marks are spread by their offset; after the last
    // mark they go on at the recording's mean byte rate.
    const CMark& last = marks.back();
    // A last mark at offset 60000 and 10 s gives 6000 bytes/s, so a segment 3000 bytes past it is
    // placed 0.5 s later. With no time elapsed at the last mark the fixed rate avoids a division
    // by zero.
    const double bytesPerS =
        last.AtS > 0.0 ? static_cast<double>(last.Offset) / last.AtS : LINE_BYTES_PER_S;
    auto recordedAt = [&](uint64_t offset) {
        auto after = std::upper_bound(marks.begin(), marks.end(), offset,
                                      [](uint64_t o, const CMark& m) { return o < m.Offset; });
        const CMark& before = *(after - 1);
        if (after == marks.end()) {
            return before.AtS + static_cast<double>(offset - before.Offset) / bytesPerS;
        }
        // The divisor is above 0, since the offset lies at or after `before` and ahead of `after`.
        // Between marks at offset 1000 (2 s) and 5000 (3 s), offset 2000 has share 0.25 and lands
        // at 2.25 s.
        const double share = static_cast<double>(offset - before.Offset) /
                             static_cast<double>(after->Offset - before.Offset);
        return before.AtS + (after->AtS - before.AtS) * share;
    };
    // Times are counted from the first segment, not from the header. If that segment lies 0.4 s
    // into the log, the header's anchor moves to -0.4 s.
    const double zero = recordedAt(offsets.front());
    for (size_t i = 0; i < Segments.size(); ++i) {
        // No segment is placed before its predecessor, because the binary searches over Segments
        // need the times in order.
        Segments[i].AtS =
            i == 0 ? 0.0 : std::max(recordedAt(offsets[i]) - zero, Segments[i - 1].AtS);
    }
    for (const CMark& mark : marks) Anchors.push_back({mark.AtS - zero, mark.ClockS});

    // The first segment at or after the chosen start, which may lie inside a sweep. With segments
    // at 0, 0.5 and 1 s, a start of 0.6 s picks index 2, and 1.2 s finds none and fails.
    First =
        static_cast<size_t>(std::lower_bound(Segments.begin(), Segments.end(), Chosen.FromSeconds,
                                             [](const CPlayed& p, double s) { return p.AtS < s; }) -
                            Segments.begin());
    if (First == Segments.size()) {
        char text[96];
        std::snprintf(text, sizeof text, "the recording is only %.1f s long", DurationS());
        error = path + ": " + text;
        return false;
    }
    // PositionAt returns OriginS while the replay waits for its start.
    OriginS = Segments[First].AtS;
    return true;
}

void CReplaySource::Receive(const uint8_t* bytes, int n, double nowS) {
    for (int i = 0; i < n; ++i) {
        // A command may arrive in pieces over several calls; the assembler keeps the part received
        // so far.
        Assembler->Push(bytes[i]);
        if (Assembler->IsComplete()) {
            HandleCommand(Assembler->FrameType, Assembler->BodyBytes, Assembler->Length, nowS);
            Assembler->Reset();
        }
    }
}

void CReplaySource::QueueReply(uint8_t type, const uint8_t* payload, int n) {
    std::vector<uint8_t> wire;
    AppendBoardFrame(type, payload, n, wire);
    Replies.push_back(std::move(wire));
}

void CReplaySource::HandleCommand(uint8_t type, const uint8_t* body, int length, double nowS) {
    const int expected = CommandPayloadBytes(type);
    // The body must be the payload and one closing zero byte. The length is compared first, so
    // body[expected] is read only when it exists.
    if (expected < 0 || length != expected + 1 || body[expected] != 0x00) {
        ++Count.CommandsIgnored;
        return;
    }
    ++Count.Commands;
    if (type < REPLAY_COUNTED_TYPES) ++Count.CommandsByType[type];
    switch (type) {
        case BOARD_FIRMWARE:
            QueueReply(type, reinterpret_cast<const uint8_t*>(FirmwareText.c_str()),
                       static_cast<int>(FirmwareText.size()) + 1);
            return;
        case BOARD_SERIAL:
            QueueReply(type, reinterpret_cast<const uint8_t*>(SerialText.c_str()),
                       static_cast<int>(SerialText.size()) + 1);
            return;
        case BOARD_BANDS:
            QueueReply(type, BandReply.data(), static_cast<int>(BandReply.size()));
            return;
        case BOARD_ACQUISITION:
            Acquisition = body[0];
            QueueReply(type, body, 1);
            // Only a waiting replay is started; a later acquisition command is answered without
            // moving the position.
            if (Phase == EReplayPhase::Waiting) PlayFrom(First, Segments[First].AtS, nowS);
            return;
        default:
            break;
    }
    // Plan, reference level and trigger: answered, not followed. Asking for
    // what is played already is no attempt to retune.
    ++Count.PlanCommands;
    QueueReply(type, body, expected);
    // Stays false for a command type that is not compared below, and for commands that come before
    // the first segment has gone out, so these count as retunes.
    bool same = false;
    if (PlayedAny && type == BOARD_SWEEP_REQUEST) {
        same = GetU32(body) == Played.StartBin && GetU32(body + 4) == Played.Bins &&
               GetU16(body + 8) == Played.Stride && GetU16(body + 10) == Played.Samples;
    } else if (PlayedAny && type == BOARD_REF_LEVEL) {
        same = GetI16(body) == Played.RefLvl;
    }
    if (!same) ++Retunes;
}

// With OriginS 10, OriginNowS 100 and speed 2, a clock of 103 gives 16 s. An origin still in the
// future, as in the loop's pause, gives OriginS. Outside Playing the clock is ignored, so whoever
// leaves that phase must store the position in OriginS.
double CReplaySource::PositionAt(double nowS) const {
    if (Phase != EReplayPhase::Playing) return OriginS;
    return OriginS + std::max(0.0, nowS - OriginNowS) * Chosen.Speed;
}

void CReplaySource::PlayFrom(size_t index, double atS, double nowS) {
    Phase = EReplayPhase::Playing;
    Next = index;
    OriginS = atS;
    OriginNowS = nowS;
}

void CReplaySource::StopWith(std::string reason, double nowS) {
    // Worked out before Phase changes, since PositionAt follows the clock only while playing. The
    // cap is needed because the clock runs on past the last segment.
    OriginS = std::min(PositionAt(nowS), DurationS());
    Phase = EReplayPhase::Stopped;
    Stop = std::move(reason);
}

// Finds where a step lands, so that the display begins with a whole sweep if possible. With sweeps
// starting at 0 and 2 s and another segment at 1 s, 0.5 s gives the segment at 2 s. If no later
// sweep start exists it takes the next segment of any kind, or Segments.size() past the end.
size_t CReplaySource::SweepStartFrom(double atS) const {
    auto at = std::lower_bound(Segments.begin(), Segments.end(), atS,
                               [](const CPlayed& p, double s) { return p.AtS < s; });
    auto start = std::find_if(at, Segments.end(), [](const CPlayed& p) { return p.SweepStart; });
    return static_cast<size_t>((start != Segments.end() ? start : at) - Segments.begin());
}

void CReplaySource::TogglePause(double nowS) {
    if (Phase == EReplayPhase::Playing) {
        // The position is frozen while the phase is still Playing. Resuming moves only OriginNowS,
        // so the time spent paused does not advance the recording.
        OriginS = PositionAt(nowS);
        Phase = EReplayPhase::Paused;
    } else if (Phase == EReplayPhase::Paused) {
        Phase = EReplayPhase::Playing;
        OriginNowS = nowS;
    }
}

void CReplaySource::Step(double seconds, double nowS) {
    // A replay that has ended can still be stepped, and a step back makes it play again from
    // there.
    if (Phase == EReplayPhase::Waiting || Phase == EReplayPhase::Stopped) return;
    const bool paused = Phase == EReplayPhase::Paused;
    const double target = std::clamp(PositionAt(nowS) + seconds, 0.0, DurationS());
    const size_t index = SweepStartFrom(target);
    // At the end: the last segment has gone, or goes now.
    PlayFrom(index, index < Segments.size() ? Segments[index].AtS : DurationS(), nowS);
    // PlayFrom always sets Playing; going back to Paused keeps the new position without letting
    // segments out.
    if (paused) Phase = EReplayPhase::Paused;
}

void CReplaySource::CheckFile(double nowS) {
    if (nowS - LastCheckS < FILE_CHECK_S || File < 0) return;
    LastCheckS = nowS;
    if (Phase == EReplayPhase::Stopped) return;
    struct stat info {};
    if (::fstat(File, &info) != 0) return;
    const auto size = static_cast<uint64_t>(info.st_size);
    // Growth is allowed, as the file may still be recording; only a file shorter than what was
    // read stops the replay.
    if (size >= Bytes.size()) return;
    char text[128];
    std::snprintf(text, sizeof text,
                  "the file was cut short under the replay (%llu of %zu bytes left)",
                  static_cast<unsigned long long>(size), Bytes.size());
    StopWith(text, nowS);
}

// Seconds on the caller's clock until NextFrame has something to do: 0 for now, below 0 when only
// a command or a UI call can bring more.
double CReplaySource::DueIn(double nowS) const {
    if (!Replies.empty()) return 0.0;
    if (Phase != EReplayPhase::Playing) return -1.0;
    if (Next == Segments.size()) {
        // Ending, or starting again after the loop's pause.
        return 0.0;
    }
    // Recording seconds are divided by the speed: a segment at 12 s, seen from 10 s at speed 4, is
    // due in 0.5 s. What remains of a loop's pause is added below.
    const double ahead = (Segments[Next].AtS - PositionAt(nowS)) / Chosen.Speed;
    return std::max(0.0, OriginNowS - nowS) + std::max(0.0, ahead);
}

// Appends at most one frame to `out` and returns true if it did, so the caller repeats until
// false. Replies go first and in any phase: a paused or ended replay still answers commands.
bool CReplaySource::NextFrame(double nowS, std::vector<uint8_t>& out) {
    CheckFile(nowS);
    if (!Replies.empty()) {
        const size_t before = out.size();
        out.insert(out.end(), Replies.front().begin(), Replies.front().end());
        Replies.pop_front();
        ++Count.Frames;
        Count.Bytes += out.size() - before;
        return true;
    }
    if (Phase != EReplayPhase::Playing) return false;
    if (Next == Segments.size()) {
        // Tested before Loop, so a damaged recording stops at the damage and is not looped.
        if (!Fault.empty()) {
            StopWith(Fault, nowS);
            return false;
        }
        if (!Chosen.Loop) {
            OriginS = DurationS();
            Phase = EReplayPhase::Ended;
            return false;
        }
        // The new origin lies 0.5 s ahead, so the check below returns false in this same call and
        // the first segment waits.
        PlayFrom(First, Segments[First].AtS, nowS + LOOP_GAP_S);
    }
    const CPlayed& played = Segments[Next];
    // The second test is what holds the loop's pause: until the origin is reached, PositionAt
    // already gives the first segment's own time, so the first test alone would let it out.
    if (PositionAt(nowS) < played.AtS || nowS < OriginNowS) return false;
    const uint8_t* body = Bytes.data() + played.Offset;
    const size_t before = out.size();
    AppendBoardFrame(played.Type, body, played.Length - 1, out);
    CLogSegment segment;
    // The result needs no check, because Index kept only the records this same call could decode.
    ReadLogSegment(played.Type, body, played.Length, segment);
    Played = segment.Plan;
    PlayedAny = true;
    // The segment's first point counted within the sweep. With StartBin 100, Stride 2 and FirstBin
    // 140 it is 20; 30 points then reach 50, and if the plan has 50 bins the sweep is complete.
    const uint32_t index = (segment.FirstBin - segment.Plan.StartBin) / segment.Plan.Stride;
    ++Count.Frames;
    ++Count.Segments;
    Count.Points += segment.Points;
    if (index + segment.Points == segment.Plan.Bins) ++Count.Sweeps;
    Count.Bytes += out.size() - before;
    ++Next;
    return true;
}

CReplayStatus CReplaySource::Status(double nowS) const {
    CReplayStatus status;
    status.Phase = Phase;
    status.DurationS = DurationS();
    // Clamped because a playing position runs past the last segment until NextFrame notices the
    // end.
    status.PositionS = std::clamp(PositionAt(nowS), 0.0, status.DurationS);
    if (Phase == EReplayPhase::Waiting)
        status.PositionS = Segments.empty() ? 0.0 : Segments[First].AtS;
    status.StopReason = Stop;
    status.RetuneAttempts = Retunes;
    // The clock of the last stamp at or before the position, carried on.
    auto after = std::upper_bound(Anchors.begin(), Anchors.end(), status.PositionS,
                                  [](double s, const CAnchor& a) { return s < a.AtS; });
    if (after != Anchors.begin()) {
        // With an anchor at 4.0 s and clock 1000, position 6.7 s gives 1002: whole seconds only,
        // rounded down.
        const CAnchor& anchor = *(after - 1);
        status.ClockS =
            anchor.ClockS + static_cast<int64_t>(std::floor(status.PositionS - anchor.AtS));
    } else if (!Anchors.empty()) {
        status.ClockS = Anchors.front().ClockS;
    }
    return status;
}

std::string CReplaySource::StatusNote(double nowS) const {
    const CReplayStatus status = Status(nowS);
    const char* doing = "at";
    switch (status.Phase) {
        case EReplayPhase::Waiting:
            doing = "waiting to start, from";
            break;
        case EReplayPhase::Paused:
            doing = "paused at";
            break;
        case EReplayPhase::Ended:
            doing = "ended at";
            break;
        case EReplayPhase::Stopped:
            doing = "stopped at";
            break;
        case EReplayPhase::Playing:
            break;
    }
    char text[320];
    // A long file name is cut to fit the buffer. The stop reason is joined on afterwards as a
    // string, so it is not cut here.
    std::snprintf(text, sizeof text,
                  "replay of %s: %s %.1f of %.1f s at %gx%s; %llu plan commands answered, "
                  "not followed: the recording is played as it was",
                  Chosen.File.c_str(), doing, status.PositionS, status.DurationS, Chosen.Speed,
                  Chosen.Loop ? ", looped" : "",
                  static_cast<unsigned long long>(Count.PlanCommands));
    return status.StopReason.empty() ? std::string(text) : text + ("; " + status.StopReason);
}

}  // namespace tq
