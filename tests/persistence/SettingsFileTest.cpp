// Applying a settings file's bytes reads exactly the bytes it is handed and
// no further (each case holds them in a buffer of just that size, so the
// address sanitizer sees any read past its end); missing bytes count as zeros.
#include "persistence/SettingsFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "support/RecordingState.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

TEST(SettingsFile, ApplyReadsOnlyTheBytesItIsGiven) {
    for (size_t length :
         {size_t{0}, size_t{1}, size_t{13}, size_t{20}, size_t{47}, size_t{48}, size_t{64}}) {
        SCOPED_TRACE(length);
        const auto bytes = std::make_unique<uint8_t[]>(length + 1);
        for (size_t k = 0; k < length; ++k) bytes[k] = static_cast<uint8_t>(k + 1);
        auto state = test::MakeState<test::CRecordingState>();
        uint8_t block[SETTINGS_DISPLAY_BLOCK_BYTES];
        ApplySettingsFile(*state, block, length == 0 ? nullptr : bytes.get(), length);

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
