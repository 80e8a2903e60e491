// The fuzz input read as a stream of little-endian values; past its end every
// value reads as 0, so a target never runs out of choices.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tq::fuzz {

class CInput {
public:
    CInput(const uint8_t* data, size_t size) : Data(data), Size(size) {}
    bool Empty() const { return Pos >= Size; }
    uint8_t U8() { return Pos < Size ? Data[Pos++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
    uint32_t U32() { return U16() | (static_cast<uint32_t>(U16()) << 16); }

private:
    const uint8_t* Data;
    size_t Size;
    size_t Pos = 0;
};

}  // namespace tq::fuzz
