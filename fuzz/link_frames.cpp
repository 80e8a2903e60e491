// Arbitrary bytes into the frame assembler; every complete frame goes on to
// the frame sink with its body, as the receiver thread hands it over.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "link/FrameFormat.h"

namespace {

// Reads every body byte the frame claims and checks the zero-fill invariant.
void ConsumeFrame(const tq::CFrameAssembler& assembler, int longest) {
    uint8_t check = assembler.FrameType;
    for (int k = 0; k < assembler.Length; ++k) check ^= assembler.BodyBytes[k];
    const bool valid = tq::FrameIsValid(assembler.FrameType, assembler.BodyBytes, assembler.Length);
    if (valid != (check == 0)) __builtin_trap();
    // The zero fill past the body: a stale byte can only be one that an
    // earlier, longer frame wrote, so the check goes as far as the longest
    // body ever held, abandoned ones included.
    for (int k = assembler.Length; k < longest; ++k) {
        if (assembler.BodyBytes[k] != 0) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto assembler = std::make_unique<tq::CFrameAssembler>();
    static int longest = 0;  // a new assembler is all zeros
    assembler->Reset();
    for (size_t k = 0; k < size; ++k) {
        assembler->Push(data[k]);
        longest = std::max(longest, static_cast<int>(assembler->Length));
        if (assembler->IsComplete()) {
            ConsumeFrame(*assembler, longest);
            assembler->Reset();
        }
    }
    return 0;
}
