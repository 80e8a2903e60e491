#include "sim/BoardEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ByteOrder.h"
#include "link/FrameFormat.h"
#include "sim/HashNoise.h"

namespace tq::sim {

namespace {

constexpr int JUNK_MAX_BYTES = 16;

// Converts to 1/16 dB steps, so -40 dBm becomes -640; values beyond the 16-bit range stick at its
// ends.
int16_t ToSixteenths(double dBm) {
    const long v = std::lround(dBm * 16.0);
    return static_cast<int16_t>(std::clamp<long>(v, INT16_MIN, INT16_MAX));
}

}  // namespace

CBoardEngine::CBoardEngine(const CBoardConfig& config)
    : Config(config),
      Air(config.Seed),
      Assembler(std::make_unique<CFrameAssembler>()),
      FaultRandom(HashKey(config.Seed, 0xFA0175)) {
    // At least one point per segment keeps a sweep advancing; zero would send empty segments
    // without end.
    Config.SegmentPoints = std::clamp(Config.SegmentPoints, 1, MAX_SEGMENT_POINTS);
    if (Config.Firmware.empty()) Config.Firmware = Config.Model->Firmware;
    if (Config.Serial.empty()) Config.Serial = Config.Model->Serial;
    // Fills only the level word, -50 dBm; the delay word after it stays zero.
    PutI16(TriggerWords, -50);
}

CBoardEngine::~CBoardEngine() = default;

void CBoardEngine::SetLineRate(int bitsPerSecond) {
    const bool heard = Config.OnlyRate == 0 || bitsPerSecond == Config.OnlyRate;
    // A half-received command is dropped when the line leaves the heard rate, so it cannot join up
    // with bytes that arrive after the rate returns.
    if (!heard && RateHeard) Assembler->Reset();
    RateHeard = heard;
}

bool CBoardEngine::Chance(double rate) {
    // A rate of zero draws no random number, so a fault that is switched off does not shift the
    // sequence the others use.
    if (rate <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(FaultRandom) < rate;
}

void CBoardEngine::Receive(const uint8_t* bytes, int n, double nowS) {
    NowS = nowS;
    if (!RateHeard) {
        Count.BytesUnheard += static_cast<uint64_t>(n);
        return;
    }
    // One call may bring part of a command or several; the assembler keeps its state between calls
    // and is reset only after a complete frame.
    for (int k = 0; k < n; ++k) {
        Assembler->Push(bytes[k]);
        if (Assembler->IsComplete()) {
            HandleCommand(Assembler->FrameType, Assembler->BodyBytes, Assembler->Length);
            Assembler->Reset();
        }
    }
}

void CBoardEngine::HandleCommand(uint8_t type, const uint8_t* body, int length) {
    // The analyzer ends every command with a 0x00 where a check byte would be.
    const int expected = CommandPayloadBytes(type);
    // The length is checked before body[expected] is read. A reference level command, for example,
    // must have 3 bytes: two of level and the closing 0x00.
    if (expected < 0 || length != expected + 1 || body[expected] != 0x00) {
        ++Count.CommandsIgnored;
        return;
    }
    switch (type) {
        case BOARD_FIRMWARE: {
            const std::string& text = Config.Firmware;
            // The extra byte sends the text's terminating zero along with it.
            QueueReply(type, reinterpret_cast<const uint8_t*>(text.c_str()),
                       static_cast<int>(text.size()) + 1);
            break;
        }
        case BOARD_SERIAL: {
            const std::string& text = Config.Serial;
            QueueReply(type, reinterpret_cast<const uint8_t*>(text.c_str()),
                       static_cast<int>(text.size()) + 1);
            break;
        }
        case BOARD_BANDS: {
            const std::vector<CBand>& bands = Config.Model->Bands;
            // One count byte, then a 4-byte start and a 4-byte stop for each band: three bands
            // take 25 bytes.
            std::vector<uint8_t> table(1 + 8 * bands.size());
            table[0] = static_cast<uint8_t>(bands.size());
            for (size_t k = 0; k < bands.size(); ++k) {
                PutU32(&table[1 + 8 * k], bands[k].Start);
                PutU32(&table[5 + 8 * k], bands[k].Stop);
            }
            QueueReply(type, table.data(), static_cast<int>(table.size()));
            break;
        }
        case BOARD_ACQUISITION:
            // Idle is refused like an unknown mode, so once acquisition has begun no command
            // returns the board to idle.
            if (body[0] != ACQUISITION_NORMAL && body[0] != ACQUISITION_TRIGGERED) {
                ++Count.CommandsIgnored;
                return;
            }
            Acquisition = body[0];
            AbandonSweep();
            // Makes the first look at the channel due at once, whatever wait an earlier trigger
            // check had set.
            NextTriggerCheckS = NowS;
            QueueReply(type, body, 1);
            break;
        case BOARD_SWEEP_REQUEST: {
            const CSweepPlan plan = GetSweepPlan(body);
            // Checked before the plan is stored, so a refused request leaves the old plan and any
            // sweep in progress untouched.
            if (!PlanIsServable(plan)) {
                ++Count.CommandsIgnored;
                return;
            }
            SweepPlan = plan;
            AbandonSweep();
            QueueReply(type, body, SWEEP_PLAN_BYTES);
            break;
        }
        case BOARD_REF_LEVEL:
            RefLevelDbm = GetI16(body);
            AbandonSweep();
            QueueReply(type, body, 2);
            break;
        case BOARD_TRIGGER:
            std::memcpy(TriggerWords, body, sizeof TriggerWords);
            AbandonSweep();
            QueueReply(type, body, 4);
            break;
        default:
            break;
    }
    ++Count.Commands;
    if (type < COUNTED_COMMAND_TYPES) ++Count.CommandsByType[type];
}

void CBoardEngine::QueueReply(uint8_t type, const uint8_t* payload, int n) {
    // The payload is copied because it may point into the assembler's buffer, which is reset once
    // the command is handled.
    Replies.push_back({type, std::vector<uint8_t>(payload, payload + n)});
}

void CBoardEngine::AbandonSweep() {
    SweepOpen = false;
    NextPoint = 0;
}

void CBoardEngine::RenderSweep(double startS) {
    const CSweepPlan& plan = SweepPlan;
    const double rbwKHz = RbwKHzForSamples(plan.Samples);
    const double dwellS = plan.Samples * SAMPLE_PERIOD_S;
    // Trigger looks that send nothing advance the number too. It goes into every point's noise key
    // along with the point's index.
    ++SweepNumber;
    Levels.resize(plan.Points);
    LevelsMw.resize(plan.Points);
    for (uint32_t i = 0; i < plan.Points; ++i) {
        const double dBm =
            Air.LevelDbm(plan.PointMHz(i), rbwKHz, startS + i * dwellS, HashKey(SweepNumber, i));
        // Kept before the limit is applied, so the trigger compares the true channel power even
        // when the levels sent are clipped.
        LevelsMw[i] = DbmToMw(dBm);
        // The input stage saturates at the reference level.
        Levels[i] = ToSixteenths(std::min(dBm, static_cast<double>(RefLevelDbm)));
    }
    NextPoint = 0;
    SweepOpen = true;
}

double CBoardEngine::ChannelPowerDbm() const {
    // Each point stands for the stretch of spectrum up to the next one.
    const double rbwKHz = RbwKHzForSamples(SweepPlan.Samples);
    // The point spacing in kHz over the resolution bandwidth: points 200 kHz apart measured at 100
    // kHz count double.
    const double share = SweepPlan.Stride * BIN_MHZ * 1000.0 / rbwKHz;
    double mW = 0.0;
    for (double v : LevelsMw) mW += v * share;
    return MwToDbm(mW);
}

double CBoardEngine::TriggerCheckIntervalS() const {
    // The receiver cannot look at the channel faster than it can sweep it.
    const double sweepS = SweepPlan.Points * SweepPlan.Samples * SAMPLE_PERIOD_S;
    // With 400 points of 8000 samples each point takes 0.1 ms and the sweep 40 ms, so the wait is
    // 40 ms and not 1 ms.
    return std::max(TRIGGER_CHECK_S, sweepS);
}

// Normal mode starts a new sweep as soon as the last one ends. Triggered mode renders a trial
// sweep and keeps it only if its power reaches the level; idle never has one due.
bool CBoardEngine::SweepDue(double nowS) {
    if (SweepOpen) return true;
    if (Acquisition == ACQUISITION_NORMAL) {
        RenderSweep(nowS);
        return true;
    }
    if (Acquisition != ACQUISITION_TRIGGERED || nowS < NextTriggerCheckS) return false;
    // The delay word counts samples: 8000 of them put the sweep 0.1 ms later.
    const double delayS = GetU16(TriggerWords + 2) * SAMPLE_PERIOD_S;
    RenderSweep(nowS + delayS);
    if (ChannelPowerDbm() >= GetI16(TriggerWords)) return true;
    // RenderSweep has opened the sweep; left open, it would be sent on the next call despite
    // missing the level.
    SweepOpen = false;
    NextTriggerCheckS = nowS + TriggerCheckIntervalS();
    return false;
}

bool CBoardEngine::NextFrame(double nowS, std::vector<uint8_t>& out) {
    NowS = nowS;
    if (!RateHeard) return false;
    // Replies go ahead of sweep data, even between two segments of one sweep. A dropped reply
    // gives way to the next, or to a segment when the queue runs empty.
    while (!Replies.empty()) {
        CReply reply = std::move(Replies.front());
        Replies.pop_front();
        if (Chance(Config.Faults.DropReplyRate)) {
            ++Count.DroppedReplies;
            continue;
        }
        AppendFrame(reply.Type, reply.Payload.data(), static_cast<int>(reply.Payload.size()), out);
        return true;
    }
    if (!SweepDue(nowS)) return false;
    AppendSegment(out);
    return true;
}

void CBoardEngine::AppendSegment(std::vector<uint8_t>& out) {
    const CSweepPlan& plan = SweepPlan;
    const bool triggered = Acquisition == ACQUISITION_TRIGGERED;
    // The last segment carries what is left: 450 points at 200 per segment go out as 200, 200 and
    // 50.
    const uint32_t points =
        std::min<uint32_t>(plan.Points - NextPoint, static_cast<uint32_t>(Config.SegmentPoints));
    const int header = triggered ? TRIGGERED_HEADER_BYTES : SEGMENT_HEADER_BYTES;
    Payload.assign(static_cast<size_t>(header) + 2 * points, 0);

    uint8_t status = 0;
    const int16_t clip = ToSixteenths(RefLevelDbm);
    for (uint32_t j = 0; j < points; ++j) {
        const int16_t level = Levels[NextPoint + j];
        // RenderSweep limits levels to the reference level, so equality is what marks a clipped
        // point.
        if (level >= clip) status |= STATUS_CLIPPED;
        PutI16(&Payload[header + 2 * j], level);
    }
    if (Config.LowBatteryAfterS >= 0.0 && NowS >= Config.LowBatteryAfterS) {
        status |= STATUS_BATTERY_LOW;
    }

    uint8_t* p = Payload.data();
    PutSweepPlan(p, plan);
    p += SWEEP_PLAN_BYTES;
    if (triggered) {
        std::memcpy(p, TriggerWords, sizeof TriggerWords);
        p += sizeof TriggerWords;
    }
    PutI16(p, RefLevelDbm);
    p[2] = status;
    // The bin of this segment's first point, so it must be worked out before NextPoint moves on.
    PutU32(p + 3, plan.StartBin + NextPoint * plan.Stride);
    PutU16(p + 7, static_cast<uint16_t>(points));

    AppendFrame(triggered ? BOARD_TRIGGERED_SEGMENT : BOARD_SWEEP_SEGMENT, Payload.data(),
                static_cast<int>(Payload.size()), out);
    ++Count.Segments;
    Count.Points += points;
    NextPoint += points;
    if (NextPoint >= plan.Points) {
        ++Count.Sweeps;
        AbandonSweep();
        // The wait for the next look runs from the sweep's last segment, not from the moment it
        // triggered.
        if (triggered) NextTriggerCheckS = NowS + TriggerCheckIntervalS();
    }
}

void CBoardEngine::AppendFrame(uint8_t type, const uint8_t* payload, int n,
                               std::vector<uint8_t>& out) {
    const size_t before = out.size();
    if (Chance(Config.Faults.JunkRate)) {
        // Junk never holds a lead byte, so it cannot swallow the frame after it.
        const int junk = std::uniform_int_distribution<int>(1, JUNK_MAX_BYTES)(FaultRandom);
        for (int k = 0; k < junk; ++k) {
            uint8_t b = static_cast<uint8_t>(FaultRandom());
            if (b == FRAME_LEAD) b = 0x5A;
            out.push_back(b);
        }
        Count.JunkBytes += static_cast<uint64_t>(junk);
    }
    uint8_t spoil = 0;
    if (Chance(Config.Faults.SpoilRate)) {
        // Zero is left out because XOR with it would leave the check byte correct.
        spoil = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 255)(FaultRandom));
        ++Count.SpoiledFrames;
    }
    AppendBoardFrame(type, payload, n, out, spoil);
    ++Count.Frames;
    Count.Bytes += out.size() - before;
}

}  // namespace tq::sim
