// A sweep log played back as the board. The bring-up is answered with the
// recorded firmware, serial number and band table; once acquisition is asked
// for, the recorded sweep segments go out at the recording's own pace (its
// seconds, which the once-a-second status records count), or `Speed` times
// faster. Commands that would change the plan are answered as a board would,
// but what is played stays the recording.
//
// No I/O on the line and no clock of its own: a driver hands in the bytes
// that arrived and asks for the next frame, each with the time on its clock
// (seconds). The simulated board drives it from a pseudo-terminal, the
// analyzer through an in-process byte pipe (CReplayPipe).
//
// The file is read into memory at Open (never mapped, so a file cut short
// under it cannot fault the process), and held with a shared lock, so a
// recording cannot empty it while it plays. Its size is looked at about once
// a second: a file that shrinks stops the replay with the reason.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "persistence/LogSweeps.h"

namespace tq {

class CFrameAssembler;

struct CReplayOptions {
    std::string File;
    double Speed = 1.0;
    bool Loop = false;
    double FromSeconds = 0.0;  // seconds into the recording
};

// The fastest a recording plays, as the command lines take it.
constexpr double REPLAY_MOST_SPEED = 1000.0;

// A command line's replay speed into `speed`; what was wrong with `text`,
// empty when nothing (and `speed` is left as it was).
std::string ReadReplaySpeed(const std::string& text, double& speed);

enum class EReplayPhase {
    Waiting,  // for the analyzer to ask for acquisition
    Playing,
    Paused,
    Ended,    // played to the end
    Stopped,  // at a damaged record, or the file shrank; StopReason says which
};

// What the replay is doing, for a status line.
struct CReplayStatus {
    EReplayPhase Phase = EReplayPhase::Waiting;
    double PositionS = 0.0;  // recorded seconds after the first segment
    double DurationS = 0.0;
    int64_t ClockS = 0;  // the recording's clock there, seconds since 2000-01-01
    std::string StopReason;
    uint64_t RetuneAttempts = 0;  // commands asking for another plan than the one played
};

constexpr int REPLAY_COUNTED_TYPES = 16;

struct CReplayCounts {
    uint64_t Frames = 0;
    uint64_t Bytes = 0;
    uint64_t Segments = 0;
    uint64_t Sweeps = 0;  // sweeps whose last segment went out
    uint64_t Points = 0;
    uint64_t Commands = 0;
    uint64_t CommandsByType[REPLAY_COUNTED_TYPES] = {};
    uint64_t CommandsIgnored = 0;
    uint64_t PlanCommands = 0;  // plan, reference level, trigger: answered, not followed
};

class CReplaySource {
public:
    CReplaySource();
    ~CReplaySource();
    CReplaySource(const CReplaySource&) = delete;
    CReplaySource& operator=(const CReplaySource&) = delete;

    // Reads the recording; false with a one-line reason naming the file.
    bool Open(const CReplayOptions& options, std::string& error);

    void Receive(const uint8_t* bytes, int n, double nowS);
    // Appends the next frame's wire bytes and returns true; false when
    // nothing is due at this time.
    bool NextFrame(double nowS, std::vector<uint8_t>& out);
    // Seconds until NextFrame has something; 0 when it has now, below 0
    // when nothing is due until a command or a control comes.
    double DueIn(double nowS) const;

    void TogglePause(double nowS);
    // Moves the position by `seconds` of the recording (back when negative),
    // to the first sweep that starts there.
    void Step(double seconds, double nowS);
    // Looks at the file's size when a second has passed since the last look.
    void CheckFile(double nowS);

    CReplayStatus Status(double nowS) const;
    const CReplayCounts& Counts() const { return Count; }
    // The plan and reference level of the last segment played.
    const CLogSweepPlan& PlayedPlan() const { return Played; }
    uint8_t AcqMode() const { return Acquisition; }
    // A few words for the board's status line.
    std::string StatusNote(double nowS) const;

    const CReplayOptions& Options() const { return Chosen; }
    double DurationS() const { return Segments.empty() ? 0.0 : Segments.back().AtS; }
    size_t SegmentCount() const { return Segments.size(); }
    const std::string& Firmware() const { return FirmwareText; }
    const std::string& Serial() const { return SerialText; }

private:
    struct CPlayed {
        uint64_t Offset;  // of the record's payload in Bytes
        uint16_t Length;  // the recorded body, check byte included
        uint8_t Type;
        bool SweepStart;
        double AtS;  // recorded seconds after the first segment
    };
    struct CAnchor {  // a clock stamp of the file
        double AtS;
        int64_t ClockS;
    };

    bool ReadFile(std::string& error);
    bool Index(std::string& error);
    void HandleCommand(uint8_t type, const uint8_t* body, int length, double nowS);
    void QueueReply(uint8_t type, const uint8_t* payload, int n);
    double PositionAt(double nowS) const;
    void PlayFrom(size_t index, double atS, double nowS);
    void StopWith(std::string reason, double nowS);
    size_t SweepStartFrom(double atS) const;

    CReplayOptions Chosen;
    int File = -1;
    std::vector<uint8_t> Bytes;
    std::unique_ptr<CFrameAssembler> Assembler;
    std::string FirmwareText;
    std::string SerialText;
    std::vector<uint8_t> BandReply;  // count, then the recorded entries
    std::vector<CPlayed> Segments;
    std::vector<CAnchor> Anchors;
    std::string Fault;  // where the file stops being readable, if it does
    size_t First = 0;   // the segment --from starts at

    std::deque<std::vector<uint8_t>> Replies;  // wire bytes, oldest first
    EReplayPhase Phase = EReplayPhase::Waiting;
    size_t Next = 0;
    // The position is OriginS recorded seconds at OriginNowS on the driver's
    // clock, moving `Speed` times as fast while playing.
    double OriginS = 0.0;
    double OriginNowS = 0.0;
    double LastCheckS = 0.0;
    std::string Stop;
    uint64_t Retunes = 0;
    CReplayCounts Count;
    CLogSweepPlan Played;
    bool PlayedAny = false;
    uint8_t Acquisition = 0;
};

}  // namespace tq
