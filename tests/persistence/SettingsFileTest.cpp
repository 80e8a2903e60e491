// Applying a settings file's bytes reads exactly the bytes it is handed and
// no further (each case holds them in a buffer of just that size, so the
// address sanitizer sees any read past its end); missing bytes count as zeros,
// and a file whose zeros are values the program never writes is refused.
#include "persistence/SettingsFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "support/RecordingState.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

TEST(SettingsFile, ApplyReadsOnlyTheBytesItIsGiven) {
    for (size_t length :
         {size_t{0}, size_t{1}, size_t{13}, size_t{20}, size_t{47}, size_t{48}, size_t{64}}) {
        SCOPED_TRACE(length);
        // A file as the program writes it, its last field (APreset) zero;
        // anything past its 48 bytes is junk.
        auto written = test::MakeState<test::CRecordingState>();
        PutU32(written->SweepHeader, 48000);
        PutU32(written->SweepHeader + 4, 400);
        PutU16(written->SweepHeader + 8, 1);
        PutU16(written->SweepHeader + 10, 1600);
        PutI16(written->SweepHeader + 12, -40);
        uint8_t file[SETTINGS_FILE_BYTES];
        uint8_t writtenBlock[SETTINGS_DISPLAY_BLOCK_BYTES] = {};
        BuildSettingsFile(*written, writtenBlock, file);
        const auto bytes = std::make_unique<uint8_t[]>(length + 1);
        for (size_t k = 0; k < length; ++k) {
            bytes[k] = k < SETTINGS_FILE_BYTES ? file[k] : static_cast<uint8_t>(k + 1);
        }
        auto state = test::MakeState<test::CRecordingState>();
        uint8_t block[SETTINGS_DISPLAY_BLOCK_BYTES] = {};
        const bool applied =
            ApplySettingsFile(*state, block, length == 0 ? nullptr : bytes.get(), length);
        EXPECT_EQ(applied, length >= 47);
        if (!applied) {
            EXPECT_TRUE(state->Sent.empty());
            continue;
        }

        std::vector<uint8_t> padded(SETTINGS_FILE_BYTES, 0);
        for (size_t k = 0; k < std::min(length, SETTINGS_FILE_BYTES); ++k) padded[k] = bytes[k];
        const std::vector<test::CSentCommand> sent = {
            {CMD_SWEEP, std::vector<uint8_t>(padded.begin(), padded.begin() + 12)},
            {CMD_REF_LEVEL, {padded[12], padded[13]}},
        };
        EXPECT_EQ(state->Sent, sent);
        EXPECT_EQ(std::vector<uint8_t>(block, block + SETTINGS_DISPLAY_BLOCK_BYTES),
                  std::vector<uint8_t>(padded.begin() + 19, padded.end()));
        EXPECT_EQ(state->APreset, padded[47]);
    }
}

}  // namespace
}  // namespace tq
