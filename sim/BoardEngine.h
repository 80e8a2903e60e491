// The board's side of the protocol, with no I/O and no clock of its own: the
// caller hands it the bytes that arrived and asks for the next frame to send,
// both with the time on the board's clock (seconds). The runner drives it from
// a pseudo-terminal in real time; tests drive it with made-up times.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "link/BoardFrame.h"
#include "sim/BoardConfig.h"
#include "sim/BoardCounters.h"
#include "sim/BoardSource.h"
#include "sim/RfEnvironment.h"
#include "sim/SweepPlan.h"

namespace tq {
class CFrameAssembler;
}

namespace tq::sim {

constexpr uint8_t ACQUISITION_IDLE = 0;
constexpr uint8_t ACQUISITION_NORMAL = 1;
constexpr uint8_t ACQUISITION_TRIGGERED = 2;

constexpr int SEGMENT_HEADER_BYTES = 21;
constexpr int TRIGGERED_HEADER_BYTES = 25;
constexpr uint8_t STATUS_CLIPPED = 0x01;
constexpr uint8_t STATUS_BATTERY_LOW = 0x02;

constexpr int16_t DEFAULT_REF_LEVEL = -40;
// The receiver's sampling clock: one sample every 12.5 ns.
constexpr double SAMPLE_PERIOD_S = 12.5e-9;
// How often, at the most, an armed board looks at the channel again.
constexpr double TRIGGER_CHECK_S = 0.001;

class CBoardEngine : public IBoardSource {
public:
    explicit CBoardEngine(const CBoardConfig& config);
    ~CBoardEngine() override;
    CBoardEngine(const CBoardEngine&) = delete;
    CBoardEngine& operator=(const CBoardEngine&) = delete;

    // The rate the line runs at now; at a rate the board lacks it hears only
    // noise and stays silent.
    void SetLineRate(int bitsPerSecond) override;
    void Receive(const uint8_t* bytes, int n, double nowS) override;
    // Appends the next frame's wire bytes (junk before it included) and
    // returns true; false when nothing is due at this time.
    bool NextFrame(double nowS, std::vector<uint8_t>& out) override;

    const CBoardCounters& Counters() const override { return Count; }
    const CSweepPlan& Plan() const override { return SweepPlan; }
    int16_t RefLevel() const override { return RefLevelDbm; }
    uint8_t AcqMode() const override { return Acquisition; }
    bool Hearing() const override { return RateHeard; }
    const CRfEnvironment& Environment() const { return Air; }

private:
    struct CReply {
        uint8_t Type;
        std::vector<uint8_t> Payload;
    };

    void HandleCommand(uint8_t type, const uint8_t* body, int length);
    void QueueReply(uint8_t type, const uint8_t* payload, int n);
    void AbandonSweep();
    // Renders the whole sweep at once, so its segments share one moment of the air.
    void RenderSweep(double startS);
    double ChannelPowerDbm() const;
    double TriggerCheckIntervalS() const;
    bool SweepDue(double nowS);
    void AppendSegment(std::vector<uint8_t>& out);
    void AppendFrame(uint8_t type, const uint8_t* payload, int n, std::vector<uint8_t>& out);
    bool Chance(double rate);

    CBoardConfig Config;
    CRfEnvironment Air;
    std::unique_ptr<CFrameAssembler> Assembler;
    std::mt19937_64 FaultRandom;
    CBoardCounters Count;

    bool RateHeard = true;
    uint8_t Acquisition = ACQUISITION_IDLE;
    CSweepPlan SweepPlan;
    int16_t RefLevelDbm = DEFAULT_REF_LEVEL;
    uint8_t TriggerWords[4] = {};  // level and delay, as command 9 sent them
    std::deque<CReply> Replies;

    // The sweep being sent: its levels, in 1/16 dB, and the next point to send.
    std::vector<int16_t> Levels;
    std::vector<double> LevelsMw;
    uint32_t NextPoint = 0;
    bool SweepOpen = false;
    uint64_t SweepNumber = 0;
    double NextTriggerCheckS = 0.0;
    double NowS = 0.0;
    std::vector<uint8_t> Payload;  // reused for each segment
};

}  // namespace tq::sim
