// A sweep log played back as the board: the bring-up is answered with the
// recorded firmware, serial number and band table, and once acquisition is
// asked for, the recorded sweep segments go out at their recorded pace (times
// interpolated between the log's clock stamps), or `Speed` times faster.
// Commands that would change the plan are answered as a board would, but what
// is played stays the recording.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "persistence/LogFileMapping.h"
#include "sim/BoardSource.h"

namespace tq {
class CFrameAssembler;
}

namespace tq::sim {

struct CReplayOptions {
    std::string Path;
    double Speed = 1.0;
    double FromS = 0.0;  // seconds into the recording
    bool Loop = false;
};

class CReplaySource : public IBoardSource {
public:
    CReplaySource();
    ~CReplaySource() override;

    // Reads the recording; false with a reason when it cannot be played.
    bool Open(const CReplayOptions& options, std::string& error);

    void SetLineRate(int) override {}
    void Receive(const uint8_t* bytes, int n, double nowS) override;
    bool NextFrame(double nowS, std::vector<uint8_t>& out) override;

    const CBoardCounters& Counters() const override { return Count; }
    const CSweepPlan& Plan() const override { return SweepPlan; }
    int16_t RefLevel() const override { return RefLevelDbm; }
    uint8_t AcqMode() const override { return Acquisition; }
    bool Hearing() const override { return true; }
    std::string StatusNote() const override;

    // The recording's length in seconds, from its first sweep segment to its last.
    double DurationS() const { return Segments.empty() ? 0.0 : Segments.back().AtS; }
    size_t SegmentCount() const { return Segments.size(); }
    const std::string& Firmware() const { return FirmwareText; }
    const std::string& Serial() const { return SerialText; }

private:
    struct CPlayed {
        const uint8_t* Payload;  // the recorded body, check byte included
        uint16_t Length;
        uint8_t Type;
        double AtS;  // seconds after the first segment
    };

    void HandleCommand(uint8_t type, const uint8_t* body, int length);
    void QueueReply(uint8_t type, const uint8_t* payload, int n);
    void StartPlaying(double nowS);

    CReplayOptions Options;
    CLogFileMapping File;
    std::unique_ptr<CFrameAssembler> Assembler;
    std::string FirmwareText;
    std::string SerialText;
    std::vector<uint8_t> BandReply;  // count, then the recorded entries
    std::vector<CPlayed> Segments;
    size_t First = 0;  // the segment --from starts at

    std::vector<std::vector<uint8_t>> Replies;  // wire bytes, oldest first
    bool Playing = false;
    bool Ended = false;
    size_t Next = 0;
    double StartedS = 0.0;  // board time at which Segments[First] went out
    double NowS = 0.0;
    uint64_t PlanCommands = 0;
    CBoardCounters Count;
    CSweepPlan SweepPlan;
    int16_t RefLevelDbm = 0;
    uint8_t Acquisition = 0;
};

}  // namespace tq::sim
