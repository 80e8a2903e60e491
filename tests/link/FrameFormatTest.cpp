/*
 * Checks the byte format of the serial link in both directions: encoding a command into wire
 * bytes, and assembling a received stream into a type and body one byte at a time. Frames open
 * with 0x11 0x12 and close with 0x11 0x13, and a 0x11 inside is sent as 0x11 0x14. The assembler
 * finds only the frame limits; whether the check byte fits is a separate test on the finished
 * body. A completed frame stays put until Reset, so a reader has to take it and reset before
 * pushing more bytes.
 */
#include "link/FrameFormat.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "support/InboundFrame.h"

namespace tq {
namespace {

using Bytes = std::vector<uint8_t>;

// Returns just the bytes written, so a comparison also catches a wrong length.
Bytes Encode(uint8_t type, const Bytes& payload) {
    uint8_t out[ENCODE_BUFFER_BYTES];
    const int n = EncodeFrame(type, payload.data(), static_cast<int>(payload.size()), out);
    return Bytes(out, out + n);
}

TEST(EncodeFrame, CommandFrames) {
    // A 0x00 trailer follows the payload in each frame. Only 0x11 is escaped, in the type as well
    // as the payload; 0x12 and 0x13 go out as they are, since they mean something only after a
    // 0x11.
    struct {
        uint8_t Type;
        Bytes Payload;
        Bytes Wire;
    } const cases[] = {
        {1, {}, {0x11, 0x12, 0x01, 0x00, 0x11, 0x13}},
        {3, {0x01}, {0x11, 0x12, 0x03, 0x01, 0x00, 0x11, 0x13}},
        {7, {0xD8, 0xFF}, {0x11, 0x12, 0x07, 0xD8, 0xFF, 0x00, 0x11, 0x13}},
        {9, {0x11, 0x12}, {0x11, 0x12, 0x09, 0x11, 0x14, 0x12, 0x00, 0x11, 0x13}},
        {0x11, {0x13}, {0x11, 0x12, 0x11, 0x14, 0x13, 0x00, 0x11, 0x13}},
    };
    for (const auto& c : cases) EXPECT_EQ(Encode(c.Type, c.Payload), c.Wire) << int(c.Type);
}

TEST(EncodeFrame, TheLongestCommandFitsItsBufferEvenFullyEscaped) {
    const Bytes payload(MAX_COMMAND_PAYLOAD, 0x11);
    // With every byte doubled, 12 payload bytes give 24, the type 2, the start and end markers 4
    // and the trailer 1: 31 in all.
    EXPECT_EQ(Encode(0x11, payload).size(), 31u);
}

struct CAssembled {
    int16_t State;
    uint8_t Type;
    Bytes Body;
};

// Never resets, so the result is the state after the last byte and not at the first finished
// frame.
CAssembled Assemble(const Bytes& wire) {
    auto assembler = std::make_unique<CFrameAssembler>();
    for (uint8_t b : wire) assembler->Push(b);
    return {assembler->State, assembler->FrameType,
            Bytes(assembler->BodyBytes, assembler->BodyBytes + assembler->Length)};
}

TEST(FrameAssembler, StateMachine) {
    const int16_t complete = CFrameAssembler::Complete;
    struct {
        const char* What;
        Bytes Wire;
        int16_t State;
        Bytes Body;
    } const cases[] = {
        {"plain frame", {0x11, 0x12, 0x01, 0x41, 0x40, 0x11, 0x13}, complete, {0x41, 0x40}},
        {"escaped body byte", {0x11, 0x12, 0x05, 0x11, 0x14, 0x11, 0x13}, complete, {0x11}},
        {"empty body", {0x11, 0x12, 0x00, 0x11, 0x13}, complete, {}},
        {"doubled lead is no start",
         {0x11, 0x11, 0x12, 0x01, 0x11, 0x13},
         CFrameAssembler::Idle,
         {}},
        {"start inside a body abandons the frame",
         {0x11, 0x12, 0x01, 0x55, 0x11, 0x12, 0x66, 0x11, 0x13},
         CFrameAssembler::Idle,
         {}},
        {"restart after an abandoned frame",
         {0x11, 0x12, 0x01, 0x55, 0x11, 0x12, 0x11, 0x12, 0x02, 0x77, 0x11, 0x13},
         complete,
         {0x77}},
        {"bad type escape", {0x11, 0x12, 0x11, 0x13}, CFrameAssembler::Idle, {}},
        {"waiting for the type", {0x11, 0x12}, CFrameAssembler::Type, {}},
        {"inside a body escape",
         {0x11, 0x12, 0x03, 0x42, 0x11},
         CFrameAssembler::BodyEscape,
         {0x42}},
        {"type escape pending", {0x11, 0x12, 0x11}, CFrameAssembler::TypeEscape, {}},
        {"bytes after Complete change nothing",
         {0x11, 0x12, 0x01, 0x41, 0x40, 0x11, 0x13, 0x11, 0x12, 0x99},
         complete,
         {0x41, 0x40}},
        {"noise before the start",
         {0x00, 0x13, 0x12, 0x14, 0x11, 0x12, 0x04, 0x04, 0x11, 0x13},
         complete,
         {0x04}},
    };
    for (const auto& c : cases) {
        const CAssembled got = Assemble(c.Wire);
        EXPECT_EQ(got.State, c.State) << c.What;
        EXPECT_EQ(got.Body, c.Body) << c.What;
    }
    // The escaped type has to come out as the single byte 0x11, which the table above does not
    // look at.
    EXPECT_EQ(Assemble({0x11, 0x12, 0x11, 0x14, 0x11, 0x13}).Type, 0x11);
}

TEST(FrameAssembler, StateValuesAreFixed) {
    EXPECT_EQ(CFrameAssembler::Idle, 0);
    EXPECT_EQ(CFrameAssembler::Lead, 16);
    EXPECT_EQ(CFrameAssembler::Type, 32);
    EXPECT_EQ(CFrameAssembler::TypeEscape, 48);
    EXPECT_EQ(CFrameAssembler::Body, 64);
    EXPECT_EQ(CFrameAssembler::BodyEscape, 80);
    EXPECT_EQ(CFrameAssembler::Complete, 96);
}

// The type can still be read after Reset, but nothing of the old body may remain, not even beyond
// the length of the next one.
TEST(FrameAssembler, ResetClearsTheBodyButKeepsTheType) {
    auto assembler = std::make_unique<CFrameAssembler>();
    for (uint8_t b : test::InboundFrame(1, {'2', '.', '3', '1', 0})) assembler->Push(b);
    ASSERT_TRUE(assembler->IsComplete());
    // The payload brings its own zero, which ends the string ahead of the check byte.
    EXPECT_STREQ(reinterpret_cast<const char*>(assembler->BodyBytes), "2.31");
    assembler->Reset();
    EXPECT_EQ(assembler->FrameType, 1);
    EXPECT_EQ(assembler->Length, 0);
    for (uint8_t b : assembler->BodyBytes) ASSERT_EQ(b, 0);
}

TEST(FrameAssembler, AnOversizedBodyIsAbandonedAndAssemblyGoesOn) {
    Bytes wire = {0x11, 0x12, 0x06};
    // One byte over the limit puts the assembler back to Idle. The end marker that follows then
    // counts as noise, and the next frame is assembled normally.
    wire.insert(wire.end(), FRAME_BODY_CAPACITY + 1, 0x22);
    wire.insert(wire.end(), {0x11, 0x13});
    const Bytes next = test::InboundFrame(2, {'A'});
    wire.insert(wire.end(), next.begin(), next.end());
    const CAssembled got = Assemble(wire);
    EXPECT_EQ(got.State, CFrameAssembler::Complete);
    EXPECT_EQ(got.Type, 2);
    EXPECT_EQ(got.Body, test::InboundBody(2, {'A'}));

    Bytes full = {0x11, 0x12, 0x06};
    // A body of exactly the capacity is still accepted. It has no valid check byte, which the
    // assembler does not mind.
    full.insert(full.end(), FRAME_BODY_CAPACITY, 0x22);
    full.insert(full.end(), {0x11, 0x13});
    EXPECT_EQ(Assemble(full).Body.size(), static_cast<size_t>(FRAME_BODY_CAPACITY));
}

// The type is part of the sum: 0x01 ^ 0x41 ^ 0x40 is 0, while type 0x02 leaves 3. With an empty
// body only type 0 comes out valid, and the null pointer is allowed as the length is 0.
TEST(FrameIsValid, TheCheckByteZeroesTheExclusiveOr) {
    const Bytes body = {0x41, 0x40};
    EXPECT_TRUE(FrameIsValid(0x01, body.data(), 2));
    EXPECT_FALSE(FrameIsValid(0x02, body.data(), 2));
    EXPECT_TRUE(FrameIsValid(0x00, nullptr, 0));
    EXPECT_FALSE(FrameIsValid(0x05, nullptr, 0));
}

// Random frames with the check byte, in a stream with noise between them and
// split at every byte boundary, come out whole and in order.
TEST(FrameAssembler, RandomFramesSurviveEverySplitAndNoise) {
    // A fixed seed gives the same stream on every run, so a failing split can be repeated.
    std::mt19937 random(2026);
    std::vector<test::CFrameExpectation> expected;
    Bytes stream;
    for (int f = 0; f < 40; ++f) {
        const auto type = static_cast<uint8_t>(random() % 256);
        Bytes payload(random() % 48);
        // About a quarter of the bytes are 0x11, so that many splits fall in the middle of an
        // escape.
        for (uint8_t& b : payload) b = random() % 4 == 0 ? 0x11 : static_cast<uint8_t>(random());
        const Bytes wire = test::InboundFrame(type, payload);
        stream.insert(stream.end(), wire.begin(), wire.end());
        expected.push_back({type, test::InboundBody(type, payload)});
        // Noise and malformed markers between frames are skipped.
        for (int k = random() % 4; k > 0; --k) {
            // Noise stays below 0x11. A stray 0x11 right before a frame would pair up with the
            // frame's own lead and lose that frame.
            stream.push_back(static_cast<uint8_t>(random() % 0x11));
        }
        // Each 0x11 here is followed by a byte that is no start, so the assembler is back at Idle
        // when the next frame begins.
        if (random() % 3 == 0) stream.insert(stream.end(), {0x11, 0x13, 0x11, 0x00, 0x12});
    }
    // Both ends are included, so one of the two parts is empty in the first and the last round.
    for (size_t split = 0; split <= stream.size(); ++split) {
        auto assembler = std::make_unique<CFrameAssembler>();
        std::vector<test::CFrameExpectation> got;
        auto feed = [&](size_t from, size_t to) {
            for (size_t k = from; k < to; ++k) {
                assembler->Push(stream[k]);
                if (assembler->IsComplete()) {
                    got.push_back(
                        {assembler->FrameType,
                         Bytes(assembler->BodyBytes, assembler->BodyBytes + assembler->Length)});
                    // Needed after each frame, as bytes pushed onto a complete one are ignored.
                    assembler->Reset();
                }
            }
        };
        feed(0, split);
        // The same assembler carries on, so whatever state it was in at the split has to survive
        // between the two calls.
        feed(split, stream.size());
        ASSERT_EQ(got, expected) << "split at " << split;
        for (const auto& frame : got) {
            EXPECT_TRUE(
                FrameIsValid(frame.Type, frame.Body.data(), static_cast<int>(frame.Body.size())));
        }
    }
}

}  // namespace
}  // namespace tq
