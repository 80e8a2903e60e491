// Bytes from the analyzer's side into the simulated board, at made-up times,
// with the board's frames read back as the analyzer reads them. The first
// input byte picks the mode: even, the rest is the raw byte stream in
// chunks; odd, the rest drives a builder of well-formed commands (any type,
// any payload, now and then the wrong length or end byte), so the handlers
// are reached. Every frame the board sends must assemble and pass the check,
// and every command frame must be counted once, handled or ignored.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "link/FrameFormat.h"
#include "sim/BoardConfig.h"
#include "sim/BoardEngine.h"

namespace {

using namespace tq;
using tq::fuzz::CInput;
using namespace tq::sim;

// Enough to see several sweeps and replies, few enough to stay fast.
constexpr int MAX_STEPS = 48;
constexpr int MAX_FRAMES_PER_STEP = 8;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

const uint8_t COMMAND_TYPES[] = {BOARD_FIRMWARE,      BOARD_SERIAL,    BOARD_ACQUISITION,
                                 BOARD_SWEEP_REQUEST, BOARD_REF_LEVEL, BOARD_BANDS,
                                 BOARD_TRIGGER};

// A command frame as the analyzer encodes it, with the payload from the input.
std::vector<uint8_t> BuildCommand(CInput& in, uint64_t& frames) {
    const uint8_t op = in.U8();
    const uint8_t type = op < 224 ? COMMAND_TYPES[op % 7] : in.U8();
    int n = CommandPayloadBytes(type);
    if (n < 0 || (op & 0x10) != 0) n = in.U8() % (MAX_COMMAND_PAYLOAD + 2);
    std::vector<uint8_t> payload(static_cast<size_t>(n));
    for (uint8_t& b : payload) b = in.U8();
    // Plausible sweep requests now and then: points and samples the board knows.
    if (type == BOARD_SWEEP_REQUEST && n == SWEEP_PLAN_BYTES && (op & 0x20) != 0) {
        const uint16_t samples[] = {80, 160, 267, 800, 1600};
        payload[4] = static_cast<uint8_t>(1 + in.U8() % 200);
        payload[5] = payload[6] = payload[7] = 0;
        const uint16_t s = samples[in.U8() % 5];
        payload[10] = static_cast<uint8_t>(s);
        payload[11] = static_cast<uint8_t>(s >> 8);
    }
    uint8_t wire[6 + 2 * (MAX_COMMAND_PAYLOAD + 2)];
    const int length = EncodeFrame(type, payload.data(), n, wire);
    ++frames;
    return {wire, wire + length};
}

std::vector<uint8_t> RawChunk(CInput& in) {
    std::vector<uint8_t> chunk(in.U8() % 64);
    for (uint8_t& b : chunk) b = in.U8();
    return chunk;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    CInput in(data + 1, size - 1);
    const bool structured = (data[0] & 1) != 0;
    CBoardConfig config;
    config.Paced = (data[0] & 2) != 0;
    config.SegmentPoints = 1 + (data[0] >> 2) * 16;
    if ((data[0] & 0x80) != 0) config.OnlyRate = 38400;
    CBoardEngine board(config);
    board.SetLineRate(115200);

    // The analyzer's side of the line.
    auto assembler = std::make_unique<CFrameAssembler>();
    std::vector<uint8_t> out;
    uint64_t built = 0;
    double now = 0.0;
    for (int step = 0; step < MAX_STEPS && !in.Empty(); ++step) {
        const std::vector<uint8_t> bytes = structured ? BuildCommand(in, built) : RawChunk(in);
        board.Receive(bytes.data(), static_cast<int>(bytes.size()), now);
        const uint8_t wait = in.U8();
        if (wait == 0xFF) board.SetLineRate(in.U8() & 1 ? 115200 : 38400);
        now += wait * 0.001;
        for (int k = 0; k < MAX_FRAMES_PER_STEP; ++k) {
            out.clear();
            if (!board.NextFrame(now, out)) break;
            Check(!out.empty());
            for (uint8_t b : out) {
                assembler->Push(b);
                if (!assembler->IsComplete()) continue;
                Check(FrameIsValid(assembler->FrameType, assembler->BodyBytes, assembler->Length));
                assembler->Reset();
            }
        }
    }
    const CBoardCounters& counted = board.Counters();
    if (structured && config.OnlyRate == 0) {
        Check(counted.Commands + counted.CommandsIgnored == built);
    }
    Check(board.Plan().Points >= 1 && board.Plan().Points <= MAX_PLAN_POINTS);
    return 0;
}
