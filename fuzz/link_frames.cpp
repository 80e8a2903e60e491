// Arbitrary bytes into the frame assembler; every complete frame goes on to
// the frame sink with its body, as the receiver thread hands it over.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "link/FrameFormat.h"

namespace {

// Reads every body byte the frame claims and checks the zero-fill invariant.
void ConsumeFrame(const tq::CFrameAssembler& assembler) {
    uint8_t check = assembler.FrameType;
    for (int k = 0; k < assembler.Length; ++k) check ^= assembler.BodyBytes[k];
    const bool valid = tq::FrameIsValid(assembler.FrameType, assembler.BodyBytes, assembler.Length);
    if (valid != (check == 0)) __builtin_trap();
    for (int k = assembler.Length; k < tq::FRAME_BODY_CAPACITY; ++k) {
        if (assembler.BodyBytes[k] != 0) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto assembler = std::make_unique<tq::CFrameAssembler>();
    assembler->Reset();
    for (size_t k = 0; k < size; ++k) {
        assembler->Push(data[k]);
        if (assembler->IsComplete()) {
            ConsumeFrame(*assembler);
            assembler->Reset();
        }
    }
    return 0;
}
