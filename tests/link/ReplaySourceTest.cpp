// A recording played as the board, driven with made-up times: the bring-up
// answered from the header, the segments at the recording's own pace (or
// faster) whatever its clock stamps do, plan commands answered without
// changing what is played, --from and --loop, pause and steps, and files that
// cannot be played or that change under the replay.
#include "link/ReplaySource.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/AnalyzerState.h"
#include "link/BoardFrame.h"
#include "link/ReplayPipe.h"
#include "persistence/LogTimeline.h"
#include "persistence/LogWriter.h"
#include "support/LogBuilder.h"
#include "support/LogFiles.h"
#include "support/RecordingMessageBox.h"
#include "support/StateFactory.h"
#include "tests/sim/SimFrames.h"

namespace tq {
namespace {

using test::CommandBytes;
using test::CStampBytes;
using test::SplitFrames;

constexpr CStampBytes START{3, 1, 26, 8, 0, 0};

CStampBytes At(int secondsAfterStart) {
    const int s = 8 * 3600 + secondsAfterStart;
    return {3,
            1,
            26,
            static_cast<uint8_t>(s / 3600),
            static_cast<uint8_t>(s / 60 % 60),
            static_cast<uint8_t>(s % 60)};
}

// Four 101-byte segments a second (a 152-point sweep in four), each second
// closed by a status record stamped as `stamps` says, so the first segment of
// each second lies exactly one recorded second after that of the second
// before.
test::CLogBuilder Recording(const std::vector<CStampBytes>& stamps) {
    test::CLogBuilder log(START, "1.07", "RP000042");
    const std::vector<int16_t> levels(38, -1280);
    log.Status(START);
    for (const CStampBytes& stamp : stamps) {
        for (uint32_t k = 0; k < 4; ++k) log.Segment(48000, 152, 1, 1600, 48000 + 38 * k, levels);
        log.Status(stamp);
    }
    return log;
}

std::vector<CStampBytes> Seconds(int n) {
    std::vector<CStampBytes> stamps;
    for (int s = 1; s <= n; ++s) stamps.push_back(At(s));
    return stamps;
}

struct CReplay {
    explicit CReplay(CReplayOptions options, const test::CLogBuilder& log = Recording(Seconds(3))) {
        options.File = Folder.File("replay.qz");
        test::WriteBytes(options.File, log.Bytes);
        Opened = Source.Open(options, Error);
    }
    std::vector<test::CBoardFrame> Send(uint8_t type, const std::vector<uint8_t>& payload,
                                        double nowS) {
        const std::vector<uint8_t> bytes = CommandBytes(type, payload);
        Source.Receive(bytes.data(), static_cast<int>(bytes.size()), nowS);
        return Drain(nowS);
    }
    std::vector<test::CBoardFrame> Drain(double nowS) {
        std::vector<uint8_t> out;
        while (Source.NextFrame(nowS, out)) {
        }
        return SplitFrames(out);
    }
    // Plays in steps of `step` seconds until `untilS`; the time each
    // segment came out.
    std::vector<double> PlayTimes(double fromS, double untilS, double step = 0.01) {
        std::vector<double> times;
        for (double t = fromS; t <= untilS; t += step) {
            for (const auto& frame : Drain(t)) {
                if (frame.Type == BOARD_SWEEP_SEGMENT) times.push_back(t);
            }
        }
        return times;
    }
    test::CTempFolder Folder;
    CReplaySource Source;
    std::string Error;
    bool Opened = false;
};

TEST(ReplaySource, AnswersTheBringUpFromTheRecording) {
    CReplay replay({});
    ASSERT_TRUE(replay.Opened) << replay.Error;
    EXPECT_EQ(replay.Source.SegmentCount(), 12u);
    auto firmware = replay.Send(BOARD_FIRMWARE, {}, 0.0);
    ASSERT_EQ(firmware.size(), 1u);
    EXPECT_EQ(firmware[0].Payload(), (std::vector<uint8_t>{'1', '.', '0', '7', 0}));
    auto serial = replay.Send(BOARD_SERIAL, {}, 0.1);
    ASSERT_EQ(serial.size(), 1u);
    EXPECT_EQ(serial[0].Payload(),
              (std::vector<uint8_t>{'R', 'P', '0', '0', '0', '0', '4', '2', 0}));
    auto bands = replay.Send(BOARD_BANDS, {}, 0.2);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_TRUE(bands[0].Valid());
    const std::vector<uint8_t> table = bands[0].Payload();
    ASSERT_EQ(table.size(), 17u);
    EXPECT_EQ(table[0], 2);
    EXPECT_EQ(GetU32(&table[1]), 48000u);
    EXPECT_EQ(GetU32(&table[13]), 99800u);
    // Nothing plays before acquisition is asked for.
    EXPECT_TRUE(replay.Drain(100.0).empty());
    EXPECT_EQ(replay.Source.Status(100.0).Phase, EReplayPhase::Waiting);
    EXPECT_LT(replay.Source.DueIn(100.0), 0.0);
}

TEST(ReplaySource, PlaysAtTheRecordedPaceOrFaster) {
    for (double speed : {1.0, 4.0}) {
        SCOPED_TRACE(speed);
        CReplay replay({"", speed, false, 0.0});
        ASSERT_TRUE(replay.Opened) << replay.Error;
        const double at = 50.0;
        auto started = replay.Send(BOARD_ACQUISITION, {1}, at);
        ASSERT_EQ(started.size(), 2u);  // the reply, then the first segment at once
        EXPECT_EQ(started[0].Type, BOARD_ACQUISITION);
        EXPECT_EQ(started[1].Type, BOARD_SWEEP_SEGMENT);
        // The segments of the second second start one recorded second later.
        const double second = 1.0 / speed;
        size_t sent = 1;
        sent += replay.Drain(at + second * 0.99).size();
        EXPECT_LT(sent, 5u);
        EXPECT_NEAR(replay.Source.DueIn(at + second * 0.99), second * 0.01, 1e-6);
        sent += replay.Drain(at + second * 1.01).size();
        EXPECT_GE(sent, 5u);
        sent += replay.Drain(at + 10.0 * second).size();
        EXPECT_EQ(sent, 12u);
        EXPECT_EQ(replay.Source.Counts().Sweeps, 3u);
        EXPECT_TRUE(replay.Drain(at + 100.0).empty());  // played once
        EXPECT_EQ(replay.Source.Status(at + 100.0).Phase, EReplayPhase::Ended);
        EXPECT_NE(replay.Source.StatusNote(at + 100.0).find("ended"), std::string::npos);
    }
}

TEST(ReplaySource, PlanCommandsAreAnsweredButNotFollowed) {
    CReplay replay({});
    ASSERT_TRUE(replay.Opened) << replay.Error;
    replay.Send(BOARD_ACQUISITION, {1}, 0.0);
    // Asking for the plan and level that are played is no retune.
    replay.Send(BOARD_SWEEP_REQUEST, test::PlanBytes(48000, 152, 1, 1600), 0.0);
    replay.Send(BOARD_REF_LEVEL, {0xD8, 0xFF}, 0.0);
    EXPECT_EQ(replay.Source.Status(0.0).RetuneAttempts, 0u);
    auto answer = replay.Send(BOARD_SWEEP_REQUEST, test::PlanBytes(98000, 400, 2, 80), 0.0);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].Type, BOARD_SWEEP_REQUEST);
    EXPECT_EQ(answer[0].Payload(), test::PlanBytes(98000, 400, 2, 80));
    auto ref = replay.Send(BOARD_REF_LEVEL, {0xE2, 0xFF}, 0.0);
    ASSERT_EQ(ref.size(), 1u);
    EXPECT_EQ(replay.Source.Status(0.0).RetuneAttempts, 2u);
    auto played = replay.Drain(5.0);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(GetU32(played[0].Body.data()), 48000u);  // still the recorded plan
    EXPECT_EQ(replay.Source.PlayedPlan().StartBin, 48000u);
    EXPECT_EQ(replay.Source.PlayedPlan().Bins, 152u);
    EXPECT_NE(replay.Source.StatusNote(5.0).find("4 plan commands answered, not followed"),
              std::string::npos);
}

TEST(ReplaySource, StartsLaterAndLoops) {
    CReplay replay({"", 1.0, true, 1.9});
    ASSERT_TRUE(replay.Opened) << replay.Error;
    auto first = replay.Send(BOARD_ACQUISITION, {1}, 0.0);
    ASSERT_EQ(first.size(), 2u);
    // --from 1.9 starts with the third second's first segment.
    EXPECT_EQ(GetU32(first[1].Body.data() + 15), 48000u);
    size_t sent = 1 + replay.Drain(0.5).size();
    EXPECT_EQ(sent, 3u);
    sent += replay.Drain(5.0).size();
    EXPECT_EQ(sent, 4u);
    // After a short pause it starts again from the same place, and nothing
    // is due before that pause is over.
    EXPECT_NEAR(replay.Source.DueIn(5.0), 0.5, 1e-9);
    const auto again = replay.Drain(6.0);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(GetU32(again[0].Body.data() + 15), 48000u);

    CReplaySource tooFar;
    std::string error;
    CReplayOptions options{replay.Folder.File("replay.qz"), 1.0, false, 30.0};
    EXPECT_FALSE(tooFar.Open(options, error));
    EXPECT_NE(error.find("the recording is only"), std::string::npos) << error;
    options = {replay.Folder.File("none.qz"), 1.0, false, 0.0};
    EXPECT_FALSE(tooFar.Open(options, error));
    EXPECT_EQ(error, replay.Folder.File("none.qz") + ": No such file or directory");
}

TEST(ReplaySource, PausesAndStepsByRecordedSeconds) {
    CReplay replay({}, Recording(Seconds(30)));
    ASSERT_TRUE(replay.Opened) << replay.Error;
    replay.Send(BOARD_ACQUISITION, {1}, 0.0);
    replay.PlayTimes(0.0, 12.1);
    EXPECT_NEAR(replay.Source.Status(12.1).PositionS, 12.1, 1e-6);

    replay.Source.TogglePause(12.1);
    EXPECT_LT(replay.Source.DueIn(12.1), 0.0);
    EXPECT_TRUE(replay.PlayTimes(12.1, 40.0, 0.5).empty()) << "played while paused";
    EXPECT_EQ(replay.Source.Status(40.0).Phase, EReplayPhase::Paused);
    EXPECT_NEAR(replay.Source.Status(40.0).PositionS, 12.1, 1e-6);
    // A step while paused moves the position, to the next sweep's start at
    // 3 s, and stays paused.
    replay.Source.Step(-10.0, 40.0);
    EXPECT_EQ(replay.Source.Status(40.0).Phase, EReplayPhase::Paused);
    EXPECT_NEAR(replay.Source.Status(40.0).PositionS, 3.0, 1e-6);
    replay.Source.TogglePause(40.0);
    // It goes on from there, with that sweep's first segment.
    auto frames = replay.Drain(40.0);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(test::ReadSegmentHeader(frames[0]).SegmentBin, 48000u);
    EXPECT_EQ(replay.Source.Status(41.0).ClockS, replay.Source.Status(40.0).ClockS + 1);

    // Forward past the end: the replay has ended; back from the end plays again.
    replay.Source.Step(100.0, 41.0);
    replay.Drain(41.0);
    EXPECT_EQ(replay.Source.Status(41.0).Phase, EReplayPhase::Ended);
    replay.Source.Step(-10.0, 42.0);
    EXPECT_EQ(replay.Source.Status(42.0).Phase, EReplayPhase::Playing);
    EXPECT_EQ(replay.PlayTimes(42.0, 60.0).size(), 40u);
}

TEST(ReplaySource, RecordedSecondsIgnoreClockSteps) {
    struct CCase {
        int64_t Earlier, Later;
        double Seconds;
    };
    const CCase cases[] = {
        {100, 101, 1.0},  {100, 100, 0.0},  {100, 102, 2.0},  // as stamped
        {100, 103, 1.0},  {100, 3701, 1.0},                   // set forward, summer time begins
        {3700, 101, 1.0}, {100, 99, 1.0},                     // set back, summer time ends
    };
    for (const CCase& c : cases) {
        EXPECT_EQ(RecordedSecondsBetween(c.Earlier, c.Later), c.Seconds)
            << c.Earlier << " to " << c.Later;
    }
}

// Summer time both ways in the middle of a ten-second recording: the segments
// keep their pace across the step, no gap and no burst, the duration is the
// seconds recorded, and the clock shown follows the stamps.
TEST(ReplaySource, PlaysThroughAClockStepWithoutGapOrBurst) {
    struct CStep {
        const char* Name;
        int Shift;
    };
    for (const CStep step : {CStep{"forward", 3600}, CStep{"back", -3600}}) {
        SCOPED_TRACE(step.Name);
        std::vector<CStampBytes> stamps;
        for (int s = 1; s <= 10; ++s) stamps.push_back(At(s <= 5 ? s : s + step.Shift));
        CReplay replay({}, Recording(stamps));
        ASSERT_TRUE(replay.Opened) << replay.Error;
        EXPECT_NEAR(replay.Source.DurationS(), 9.7, 0.05);
        replay.Send(BOARD_ACQUISITION, {1}, 0.0);
        const int64_t startClock = replay.Source.Status(0.0).ClockS;
        const std::vector<double> times = replay.PlayTimes(0.0, 15.0);
        ASSERT_EQ(times.size(), 39u);  // the first went out with the reply
        double longest = 0.0;
        double shortest = 1.0;
        for (size_t i = 1; i < times.size(); ++i) {
            longest = std::max(longest, times[i] - times[i - 1]);
            shortest = std::min(shortest, times[i] - times[i - 1]);
        }
        // Spread by offset, the segments lie 0.24 s apart, 0.28 s across a
        // status record.
        EXPECT_LT(longest, 0.3) << "a gap in the replay";
        EXPECT_GT(shortest, 0.2) << "a burst in the replay";
        // 6 s after the start the clock reads an hour off the start's.
        replay.Source.Step(-100.0, 15.0);
        replay.PlayTimes(15.0, 21.5);
        EXPECT_EQ(replay.Source.Status(21.5).ClockS - startClock, 6 + step.Shift);
    }
}

TEST(ReplaySource, ADamagedFilePlaysUpToItsFault) {
    test::CLogBuilder log = Recording(Seconds(2));
    const size_t fault = log.Size();
    log.Bytes.insert(log.Bytes.end(), {LOG_STATUS, 3, 0, 1, 2, 3});  // a status of 3 bytes
    const std::vector<int16_t> levels(38, -1280);
    log.Segment(48000, 152, 1, 1600, 48000, levels);
    CReplay replay({}, log);
    ASSERT_TRUE(replay.Opened) << replay.Error;
    EXPECT_EQ(replay.Source.SegmentCount(), 8u);
    replay.Send(BOARD_ACQUISITION, {1}, 0.0);
    EXPECT_EQ(replay.PlayTimes(0.0, 5.0).size(), 7u);
    const CReplayStatus status = replay.Source.Status(5.0);
    EXPECT_EQ(status.Phase, EReplayPhase::Stopped);
    EXPECT_EQ(status.StopReason.rfind("damaged at offset " + std::to_string(fault) + ": ", 0), 0u)
        << status.StopReason;
    EXPECT_NEAR(status.PositionS, replay.Source.DurationS(), 1e-6);
    // A file with no segment before its fault is refused with the fault.
    test::CLogBuilder early(START);
    early.Bytes.insert(early.Bytes.end(), {LOG_STATUS, 3, 0, 1, 2, 3});
    CReplay none({}, early);
    EXPECT_FALSE(none.Opened);
    EXPECT_NE(none.Error.find(": damaged at offset 397: "), std::string::npos) << none.Error;
}

// A FIFO, a directory, a device and a socket are refused at once, none
// waited on.
TEST(ReplaySource, RefusesWhatIsNotARegularFile) {
    test::CTempFolder folder;
    const std::string fifo = folder.File("fifo.qz");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = folder.File("socket.qz");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (const std::string& path : {fifo, folder.Path, std::string("/dev/null"), socketPath}) {
        CReplaySource source;
        std::string error;
        EXPECT_FALSE(source.Open({path, 1.0, false, 0.0}, error));
        EXPECT_EQ(error, path + ": not a regular file");
    }
    ::close(listener);
}

// The file is cut short from another thread while the replay plays it: the
// replay stops within about a second with the reason, having sent only whole
// frames.
TEST(ReplaySource, StopsWhenTheFileShrinksUnderIt) {
    CReplay replay({}, Recording(Seconds(20)));
    ASSERT_TRUE(replay.Opened) << replay.Error;
    replay.Send(BOARD_ACQUISITION, {1}, 0.0);
    EXPECT_EQ(replay.PlayTimes(0.0, 2.9).size(), 11u);
    std::thread cutter([&] { ::truncate(replay.Source.Options().File.c_str(), 500); });
    cutter.join();
    const size_t after = replay.PlayTimes(3.01, 30.0).size();
    EXPECT_LE(after, 5u) << "played on after the file shrank";
    const CReplayStatus status = replay.Source.Status(30.0);
    EXPECT_EQ(status.Phase, EReplayPhase::Stopped);
    EXPECT_EQ(status.StopReason, "the file was cut short under the replay (500 of " +
                                     std::to_string(Recording(Seconds(20)).Size()) +
                                     " bytes left)");
}

// A recording started under the name of the file being replayed would empty
// it: the replay's lock refuses it, and the file stays whole.
TEST(ReplaySource, ARecordingCannotEmptyTheFileItPlays) {
    CReplay replay({});
    ASSERT_TRUE(replay.Opened) << replay.Error;
    const std::vector<uint8_t> before = test::FileBytes(replay.Source.Options().File);
    auto state = test::MakeState<CAnalyzerState>();
    test::CRecordingMessageBox messages;
    CLogWriter writer(replay.Source.Options().File);
    EXPECT_EQ(writer.Open(*state, messages), -1);
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(test::FileBytes(replay.Source.Options().File), before);
}

bool Readable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) == 1;
}

// The in-process pipe: commands in, replies and due segments out, and a
// handle that wakes the reader when something is due and not while paused.
TEST(ReplayPipe, AnswersAndWakesTheReaderWhenFramesAreDue) {
    test::CTempFolder folder;
    const std::string path = folder.File("pipe.qz");
    test::WriteBytes(path, Recording(Seconds(3)).Bytes);
    auto source = std::make_unique<CReplaySource>();
    std::string error;
    ASSERT_TRUE(source->Open({path, 1.0, false, 0.0}, error)) << error;
    double now = 10.0;
    CReplayPipe pipe(std::move(source), [&] { return now; });
    EXPECT_EQ(pipe.BytesWaiting(), 0);
    const std::vector<uint8_t> command = CommandBytes(BOARD_ACQUISITION, {1});
    EXPECT_EQ(pipe.WriteBytes(command.data(), static_cast<int>(command.size())),
              static_cast<int>(command.size()));
    EXPECT_TRUE(Readable(pipe.PollHandle(), 2000)) << "no wake after a command";
    const int waiting = pipe.BytesWaiting();
    std::vector<uint8_t> bytes(static_cast<size_t>(waiting));
    // Read in two parts: a frame may be taken a piece at a time.
    const int part = pipe.ReadBytes(bytes.data(), 3);
    EXPECT_EQ(part + pipe.ReadBytes(bytes.data() + part, waiting), waiting);
    const auto frames = SplitFrames(bytes);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].Type, BOARD_SWEEP_SEGMENT);

    pipe.TogglePause();
    EXPECT_EQ(pipe.BytesWaiting(), 0);
    EXPECT_FALSE(Readable(pipe.PollHandle(), 0)) << "woken while paused";
    now += 5.0;
    EXPECT_EQ(pipe.Status().Phase, EReplayPhase::Paused);
    pipe.TogglePause();
    EXPECT_TRUE(Readable(pipe.PollHandle(), 2000)) << "no wake on resume";
    EXPECT_EQ(pipe.BytesWaiting(), 0);  // the next segment comes 0.24 s on
    now += 0.3;
    EXPECT_GT(pipe.BytesWaiting(), 0);
    EXPECT_EQ(pipe.Status().Phase, EReplayPhase::Playing);

    // The status, which the strip asks for while the replay may be paused,
    // looks at the file too.
    pipe.TogglePause();
    ASSERT_EQ(::truncate(path.c_str(), 100), 0);
    now += 2.0;
    EXPECT_EQ(pipe.Status().Phase, EReplayPhase::Stopped);
    // What was on the way still arrives whole; nothing more comes.
    bytes.resize(static_cast<size_t>(pipe.BytesWaiting()));
    pipe.ReadBytes(bytes.data(), static_cast<int>(bytes.size()));
    pipe.TogglePause();
    now += 5.0;
    EXPECT_EQ(pipe.BytesWaiting(), 0);
}

}  // namespace
}  // namespace tq
