// The board playing a recording on its pseudo-terminal while the file is cut
// short under it from the test's thread: the board's thread goes on, stops
// the replay and says why, and nothing faults.
#include "sim/ReplayBoard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include "link/BoardFrame.h"
#include "sim/BoardRunner.h"
#include "support/LogBuilder.h"
#include "support/LogFiles.h"
#include "support/WaitUntil.h"
#include "tests/sim/SimFrames.h"

namespace tq::sim {
namespace {

using namespace std::chrono_literals;

// The board plays on its own thread while this thread acts as the analyzer's end of the line and
// cuts the file; progress and the reason for stopping are seen only through snapshots.
TEST(ReplayBoard, StopsWithTheReasonWhenTheFileShrinksWhilePlaying) {
    test::CLogBuilder log({3, 1, 26, 8, 0, 0});
    // Four segments of 200 levels, at bins 48000, 48200, 48400 and 48600, fill one 800-point sweep
    // for each recorded second. With 59 seconds the recording is far from its end when the file is
    // cut.
    const std::vector<int16_t> levels(200, -1280);
    for (uint8_t second = 1; second <= 59; ++second) {
        for (uint32_t k = 0; k < 4; ++k) log.Segment(48000, 800, 1, 1600, 48000 + 200 * k, levels);
        log.Status({3, 1, 26, 8, 0, second});
    }
    test::CTempFolder folder;
    const std::string path = folder.File("playing.qz");
    test::WriteBytes(path, log.Bytes);
    auto source = std::make_unique<CReplaySource>();
    std::string error;
    ASSERT_TRUE(source->Open({path, 1.0, false, 0.0}, error)) << error;
    CBoardConfig config;
    config.Paced = false;
    CBoardRunner board(config, std::make_unique<CReplayBoard>(std::move(source)));
    ASSERT_TRUE(board.Open(error)) << error;
    board.Start();

    // Non-blocking, so that draining returns once the line is empty.
    const int line = ::open(board.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(line, 0);
    // Raw mode keeps the terminal from echoing, translating or line-buffering the binary frames.
    termios raw{};
    ::tcgetattr(line, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(line, TCSANOW, &raw);
    const std::vector<uint8_t> start = test::CommandBytes(BOARD_ACQUISITION, {1});
    ASSERT_EQ(::write(line, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    uint8_t sink[4096];
    // Throws the output away. A pseudo-terminal holds only a limited amount, so unread frames
    // would end up holding back the board's writes.
    auto drain = [&] {
        while (::read(line, sink, sizeof sink) > 0) {
        }
    };
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            drain();
            return board.Snapshot().Counters.Segments >= 4;
        },
        5s))
        << "the replay did not start";
    // Shortens the same file in place, as replacing it would leave the open one whole. At 425
    // bytes a segment, 1000 bytes keep at most two, fewer than the four already played.
    ASSERT_EQ(::truncate(path.c_str(), 1000), 0);
    EXPECT_TRUE(test::WaitUntil(
        [&] {
            drain();
            return !board.Snapshot().Halt.empty();
        },
        5s))
        << board.Snapshot().Note;
    const CBoardSnapshot stopped = board.Snapshot();
    // A match at position 0 tests the beginning only, leaving the original length in the message
    // open.
    EXPECT_EQ(stopped.Halt.rfind("the file was cut short under the replay (1000 of ", 0), 0u)
        << stopped.Halt;
    EXPECT_NE(stopped.Note.find("stopped at"), std::string::npos) << stopped.Note;
    // Stopped for good: nothing more is played.
    drain();
    // At about four segments a second, 300 ms is enough for another to fall due if the replay were
    // still running.
    const uint64_t segments = board.Snapshot().Counters.Segments;
    std::this_thread::sleep_for(300ms);
    drain();
    EXPECT_EQ(board.Snapshot().Counters.Segments, segments);
    ::close(line);
    board.Stop();
}

}  // namespace
}  // namespace tq::sim
