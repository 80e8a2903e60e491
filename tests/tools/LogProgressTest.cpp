// The progress line of plot and report: on a terminal, for a large file,
// once per percent and pass, cleared at the end; never into a file or pipe.
#include "tools/LogSurvey.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "support/PtyPair.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

TEST(LogProgress, ATerminalSeesEachPercentOnceAndALineCleared) {
    test::CPtyPair pty;
    ASSERT_TRUE(pty.Ok());
    std::FILE* terminal = std::fopen(pty.DevicePath().c_str(), "w");
    ASSERT_NE(terminal, nullptr);
    {
        CLogProgress progress(terminal, 200u << 20, 2);
        progress.StartPass(2);
        for (uint64_t at : {0ull, 1ull << 20, 2ull << 20, 100ull << 20}) progress.At(at);
    }
    std::fclose(terminal);
    const std::string expected =
        "\rreading, pass 2 of 2:   0 %\rreading, pass 2 of 2:   1 %\rreading, pass 2 of 2:  50 "
        "%\r\033[K";
    const std::vector<uint8_t> got = pty.Read(expected.size(), 5s);
    EXPECT_EQ(std::string(got.begin(), got.end()), expected);

    // Not a terminal: nothing.
    char* text = nullptr;
    size_t size = 0;
    std::FILE* memory = open_memstream(&text, &size);
    {
        CLogProgress progress(memory, 200u << 20, 2);
        progress.StartPass(1);
        progress.At(100u << 20);
    }
    std::fclose(memory);
    EXPECT_EQ(size, 0u);
    std::free(text);
}

}  // namespace
}  // namespace tq
