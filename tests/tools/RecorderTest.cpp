// tarnquill-record against the simulated board over a pseudo-terminal, run
// as a service runs it: a sound log with the plan asked for and a status
// record each second, rotation by size without a lost segment, SIGTERM and
// SIGUSR1, and a board that goes away and comes back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "tools/LogReport.h"
#include "tools/Recorder.h"
#include "tools/RecorderRun.h"

namespace tq {
namespace {

using namespace std::chrono_literals;
using test::CLogSeen;

constexpr auto START_TIMEOUT = 60s;  // bring-up and the first records
// Limits waits on a recorder that is already running: for a signal to take effect, for more
// records, or for the process to exit. Waits that include bringing the board up use START_TIMEOUT
// instead.
constexpr auto END_TIMEOUT = 30s;

// Uses the log checker's own exit status as the verdict, so a test counts a file as sound exactly
// when that check does.
bool Sound(const CLogSeen& log) { return LogCheckExit(log.Summary) == LOG_EXIT_SOUND; }

// The last segment of a sweep: its points reach the plan's last bin.
bool EndsSweep(const test::CRecordSeen& r) {
    // Bins counts points, so both ends are scaled by Stride before they are compared. With
    // StartBin 48640, 200 bins and stride 1 the plan ends at 48840; a segment of 40 points from
    // bin 48800 reaches it, one of 40 from 48760 does not. Records that are not segments give
    // false before their Fields are compared.
    const CLogSweepPlan& p = r.Fields.Plan;
    return r.Segment && r.Fields.FirstBin + uint32_t(r.Fields.Points) * p.Stride ==
                            p.StartBin + p.Bins * p.Stride;
}
bool StartsSweep(const test::CRecordSeen& r) {
    return r.Segment && r.Fields.FirstBin == r.Fields.Plan.StartBin;
}

class Recorder : public ::testing::Test {
protected:
    // The board starts here rather than in a constructor because ASSERT_TRUE needs a function
    // returning void. If it fails, GoogleTest skips the test body, so no recorder is launched
    // against a board that never came up.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Board.Start(error)) << error;
    }
    std::string File(const std::string& name) const { return Folder.File(name); }

    // Must stay declared before Board: Board's initializer asks Folder for its link path, and
    // members are destroyed in reverse, so the folder outlives the board that has its link there.
    test::CTempFolder Folder;
    test::CLinkedBoard Board{Folder.File("board")};
};

TEST_F(Recorder, RecordsThePlanAskedForWithAStatusRecordEachSecond) {
    const std::string log = File("survey.qz");
    test::CRecorderProcess recorder({"--port", Board.Link, "--center", "2437", "--span", "10",
                                     "--rbw", "200", "--duration", "4s", "--output", log},
                                    File("err"));
    // The four seconds of recording are allowed on top of the bring-up time. The exit status is
    // asserted before the log is read, so what follows looks at a finished file.
    ASSERT_EQ(recorder.Wait(START_TIMEOUT + 4s), 0) << test::FileText(File("err"));
    const CLogSeen seen = test::ReadLog(log);
    ASSERT_TRUE(Sound(seen)) << LogCheckText(log, seen.Summary);
    EXPECT_GT(seen.Summary.Sweeps, 10u);
    // 2432 to 2442 MHz in 50 kHz bins, 800 samples a bin for 200 kHz.
    for (const test::CRecordSeen& r : seen.Records) {
        if (!r.Segment) continue;
        // 2432 MHz / 50 kHz gives bin 48640, and the 10 MHz span / 50 kHz gives 200 bins.
        EXPECT_EQ(r.Fields.Plan.StartBin, 48640u);
        EXPECT_EQ(r.Fields.Plan.Bins, 200u);
        EXPECT_EQ(r.Fields.Plan.Samples, 800u);
    }
    // A status record each second of the four: none missing, none doubled.
    EXPECT_GE(seen.Statuses, 3u);
    // One record of slack on either side of four, because the run's start and end need not line up
    // with the ticks.
    EXPECT_LE(seen.Statuses, 5u);
    // Starting from the header's stamp also holds the first status record to within two seconds of
    // the file's beginning.
    int64_t last = seen.Summary.Header.Stamp.Seconds();
    for (const test::CRecordSeen& r : seen.Records) {
        if (r.Type != LOG_STATUS) continue;
        // A little jitter can make two records about a second apart differ by 0 or 2 when counted
        // in seconds, so both pass. A stamp that runs backwards or a gap of 3 fails.
        EXPECT_GE(r.Stamp.Seconds() - last, 0);
        EXPECT_LE(r.Stamp.Seconds() - last, 2);
        last = r.Stamp.Seconds();
    }
    // This run is not quiet, so stderr may carry other lines too; the closing notice is searched
    // for rather than compared with the whole text.
    EXPECT_NE(test::FileText(File("err")).find(log + " closed"), std::string::npos)
        << test::FileText(File("err"));
}

TEST_F(Recorder, APlanOutsideTheBandsIsPulledInAndSaysSo) {
    const std::string log = File("fit.qz");
    test::CRecorderProcess recorder({"--port", Board.Link, "--center", "6000", "--span", "10",
                                     "--duration", "2s", "--output", log, "--quiet"},
                                    File("err"));
    ASSERT_EQ(recorder.Wait(START_TIMEOUT + 2s), 0) << test::FileText(File("err"));
    // The comparison is with the whole of stderr: --quiet must leave this notice in and let
    // nothing else through. The 10 MHz width asked for is kept, only its position moves.
    EXPECT_EQ(test::FileText(File("err")),
              "tarnquill-record: 5995.00 to 6005.00 MHz is not within the board's bands; "
              "recording 5150.00 to 5160.00 MHz\n");
    const CLogSeen seen = test::ReadLog(log);
    // Counted so that a log without a single segment cannot pass by leaving the loop with nothing
    // to check.
    uint64_t segments = 0;
    for (const test::CRecordSeen& r : seen.Records) {
        if (!r.Segment) continue;
        ++segments;
        EXPECT_EQ(r.Fields.Plan.StartBin, 103000u);  // 5150 MHz
        EXPECT_EQ(r.Fields.Plan.Bins, 200u);
    }
    EXPECT_GT(segments, 0u);
}

TEST_F(Recorder, ABoardThatIsNotThereYetIsWaitedFor) {
    Board.Stop();
    const std::string log = File("late.qz");
    test::CRecorderProcess recorder({"--port", Board.Link, "--duration", "2s", "--output", log},
                                    File("err"));
    // Seeing the notice proves the recorder was up and had found no board before the board is
    // started below; otherwise the test could pass without any waiting having happened.
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            return test::FileText(File("err")).find("waiting for the board") != std::string::npos;
        },
        START_TIMEOUT))
        << test::FileText(File("err"));
    // While the recorder waits there is no log yet, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(log));
    std::string error;
    ASSERT_TRUE(Board.Start(error)) << error;
    ASSERT_EQ(recorder.Wait(START_TIMEOUT + 2s), 0) << test::FileText(File("err"));
    const CLogSeen seen = test::ReadLog(log);
    EXPECT_TRUE(Sound(seen)) << LogCheckText(log, seen.Summary);
    EXPECT_GT(seen.Segments, 0u);
}

TEST_F(Recorder, SigtermClosesTheFileAndSigusr1MarksTheTime) {
    const std::string log = File("term.qz");
    test::CRecorderProcess recorder({"--port", Board.Link, "--output", log, "--quiet"},
                                    File("err"));
    // A status record in the file shows that recording is under way. A signal sent too early could
    // meet a process with no handler yet, and the default action of SIGUSR1 is to terminate it.
    ASSERT_TRUE(test::WaitForLog(
        log, [](const CLogSeen& s) { return s.Statuses >= 1; }, START_TIMEOUT))
        << test::FileText(File("err"));
    recorder.Signal(SIGUSR1);
    // The mark has to reach the file while recording goes on, so SIGTERM is held back until it is
    // there. One signal gives exactly one mark.
    ASSERT_TRUE(test::WaitForLog(
        log, [](const CLogSeen& s) { return s.Summary.ByType[LOG_TIME_MARK] == 1; }, END_TIMEOUT));
    recorder.Signal(SIGTERM);
    EXPECT_EQ(recorder.Wait(END_TIMEOUT), 0);
    const CLogSeen seen = test::ReadLog(log);
    EXPECT_TRUE(Sound(seen)) << LogCheckText(log, seen.Summary);
    EXPECT_EQ(test::FileText(File("err")), "");  // --quiet
}

// A disk that takes no more (here the largest file size the process may
// write): the run ends with the reason on stderr and the file's exit status,
// and the file is not sound.
TEST_F(Recorder, AFileTheDiskRefusesEndsTheRunAndSaysWhy) {
    const std::string log = File("full.qz");
    // Read through a lambda so the saved limit can be const; it is what the test process returns
    // to once the recorder has been started.
    const rlimit before = [] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        return limit;
    }();
    // Inherited by the recorder alone: the limit and its signal go back at once.
    const rlimit small{30000, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // By default SIGXFSZ kills the process that writes past the limit. An ignored signal stays
    // ignored across exec, so the recorder's write fails with EFBIG instead, the "File too large"
    // expected below. Limit and signal must both be set before the recorder is constructed, since
    // a child takes them over when it starts.
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    test::CRecorderProcess recorder({"--port", Board.Link, "--output", log, "--quiet"},
                                    File("err"));
    ::signal(SIGXFSZ, previous);
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(recorder.Wait(START_TIMEOUT), RECORD_EXIT_FILE);
    const std::string said = test::FileText(File("err"));
    EXPECT_NE(said.find(log + ": Recording stopped: File too large ("), std::string::npos) << said;
    const CLogSeen seen = test::ReadLog(log);
    EXPECT_EQ(LogCheckExit(seen.Summary), LOG_EXIT_DAMAGED) << LogCheckText(log, seen.Summary);
}

TEST_F(Recorder, RotationBySizeLosesNoSegment) {
    const std::string log = File("part.qz");
    test::CRecorderProcess recorder(
        {"--port", Board.Link, "--output", log, "--rotate", "8k", "--quiet"}, File("err"));
    // Parts after the first get their number before the extension, counting from 2. Segments in
    // part 3 mean that two rotations are complete.
    const std::string third = File("part-3.qz");
    ASSERT_TRUE(test::WaitForLog(
        third, [](const CLogSeen& s) { return s.Segments >= 4; }, START_TIMEOUT + 30s))
        << test::FileText(File("err"));
    recorder.Signal(SIGINT);
    ASSERT_EQ(recorder.Wait(END_TIMEOUT), 0) << test::FileText(File("err"));

    std::vector<CLogSeen> parts;
    for (const std::string name : {"part.qz", "part-2.qz", "part-3.qz"}) {
        parts.push_back(test::ReadLog(File(name)));
        EXPECT_TRUE(Sound(parts.back()))
            << name << ": " << LogCheckText(name, parts.back().Summary);
    }
    // Each file hands over to the next between two sweeps, and within the
    // run every segment follows on from the one before.
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::vector<test::CRecordSeen>& r = parts[k].Records;
        // Reset for each file, so bins are compared only within a file; the step from one file to
        // the next is covered by the checks on its last and first segments.
        const test::CRecordSeen* previous = nullptr;
        for (const test::CRecordSeen& record : r) {
            if (!record.Segment) continue;
            if (previous != nullptr && !EndsSweep(*previous)) {
                const CLogSegment& a = previous->Fields;
                // Inside a sweep the next segment starts at the bin where the last one stopped: 40
                // points from bin 48640 at stride 1 must be followed by 48680. A lost segment
                // would leave a jump here.
                EXPECT_EQ(record.Fields.FirstBin, a.FirstBin + uint32_t(a.Points) * a.Plan.Stride)
                    << "file " << k;
            }
            if (previous == nullptr && k > 0) {
                EXPECT_TRUE(StartsSweep(record)) << "file " << k;
            }
            previous = &record;
        }
        ASSERT_NE(previous, nullptr) << "file " << k << " holds no segment";
        // The last part is exempt because SIGINT may end it in the middle of a sweep.
        if (k + 1 < parts.size()) {
            EXPECT_TRUE(EndsSweep(*previous)) << "file " << k;
        }
    }
}

TEST_F(Recorder, ABoardThatGoesAwayLeavesAGapAndTheRecordingGoesOn) {
    const std::string log = File("gap.qz");
    test::CRecorderProcess recorder(
        {"--port", Board.Link, "--center", "2450", "--span", "10", "--output", log, "--quiet"},
        File("err"));
    ASSERT_TRUE(test::WaitForLog(
        log, [](const CLogSeen& s) { return s.Statuses >= 2 && s.Segments > 0; }, START_TIMEOUT))
        << test::FileText(File("err"));
    Board.Stop();
    // Counted after the board has stopped, so the three further records awaited next are written
    // during the outage.
    const uint64_t before = test::ReadLog(log).Statuses;
    ASSERT_TRUE(test::WaitForLog(
        log, [before](const CLogSeen& s) { return s.Statuses >= before + 3; }, END_TIMEOUT));
    // Taken while the board is still away, so the four more segments awaited below must come after
    // its return.
    const uint64_t segmentsBefore = test::ReadLog(log).Segments;
    std::string error;
    ASSERT_TRUE(Board.Start(error)) << error;
    // Sweeps after the gap.
    ASSERT_TRUE(test::WaitForLog(
        log, [segmentsBefore](const CLogSeen& s) { return s.Segments >= segmentsBefore + 4; },
        START_TIMEOUT));
    recorder.Signal(SIGTERM);
    ASSERT_EQ(recorder.Wait(END_TIMEOUT), 0) << test::FileText(File("err"));

    const CLogSeen seen = test::ReadLog(log);
    EXPECT_TRUE(Sound(seen)) << LogCheckText(log, seen.Summary);
    // The gap: status records in a row with no segment between them, and
    // segments of the same plan on both sides of it.
    int longestGap = 0;
    // Status records since the last segment. A segment sets it back to 0; other record types
    // neither add to it nor break it.
    int run = 0;
    // Each flag holds the verdict on the latest segment of its side, where the "after" side begins
    // once three status records have come in a row. Both start false, so a side without segments
    // fails. The plan compared is 2445 MHz / 50 kHz = 48900, with 200 bins.
    bool before2450 = false;
    bool after2450 = false;
    for (const test::CRecordSeen& r : seen.Records) {
        if (r.Type == LOG_STATUS) longestGap = std::max(longestGap, ++run);
        if (!r.Segment) continue;
        const bool planned = r.Fields.Plan.StartBin == 48900 && r.Fields.Plan.Bins == 200;
        (longestGap >= 3 ? after2450 : before2450) = planned;
        run = 0;
    }
    EXPECT_GE(longestGap, 3);
    EXPECT_TRUE(before2450);
    EXPECT_TRUE(after2450);
}

TEST_F(Recorder, LiveRowsAreTheRowsTheFileExports) {
    const std::string log = File("live.qz");
    const std::string db = "sqlite:" + File("live.db");
    test::CRecorderProcess recorder({"--port", Board.Link, "--output", log, "--db", db, "--quiet"},
                                    File("err"));
    ASSERT_TRUE(test::WaitForLog(
        log, [](const CLogSeen& s) { return s.Summary.Sweeps >= 20; }, START_TIMEOUT))
        << test::FileText(File("err"));
    recorder.Signal(SIGUSR1);
    ASSERT_TRUE(test::WaitForLog(
        log, [](const CLogSeen& s) { return s.Summary.ByType[LOG_TIME_MARK] == 1; }, END_TIMEOUT));
    recorder.Signal(SIGTERM);
    ASSERT_EQ(recorder.Wait(END_TIMEOUT), 0) << test::FileText(File("err"));
    EXPECT_EQ(test::FileText(File("err")), "");
    // Counted from the closed file, as sweeps go on arriving after the wait for 20. The export
    // then runs on the same database: a sweep missing there, or stored live under another key,
    // would be reported as new.
    const uint64_t sweeps = test::ReadLog(log).Summary.Sweeps;

    // Every sweep and the time mark are in already, under the keys the export uses.
    EXPECT_EQ(test::ExportSays(log, db),
              log + ": " + std::to_string(sweeps) +
                  " sweeps, 1 time marks; 0 sweeps and 0 time marks new\n");
}

TEST_F(Recorder, ADatabaseThatIsDownCostsTheFileNothingAndItsPasswordStaysUnsaid) {
    const std::string log = File("down.qz");
    // The host is a path in the test's own folder where nothing listens, so the connection fails
    // whatever database servers the machine runs.
    const std::string url = "postgresql://ann:Rec-Secret-1@/sweeps?host=" + File("none");
    test::CRecorderProcess recorder({"--port", Board.Link, "--output", log, "--db", url, "--quiet"},
                                    File("err"));
    ASSERT_TRUE(test::WaitForLog(
        log, [](const CLogSeen& s) { return s.Summary.Sweeps >= 10; }, START_TIMEOUT))
        << test::FileText(File("err"));
    recorder.Signal(SIGTERM);
    // An unreachable database does not change the exit status; only the file decides it here.
    ASSERT_EQ(recorder.Wait(END_TIMEOUT), 0) << test::FileText(File("err"));
    const CLogSeen seen = test::ReadLog(log);
    EXPECT_TRUE(Sound(seen)) << LogCheckText(log, seen.Summary);
    const std::string err = test::FileText(File("err"));
    // The URL is still named, without its password, and the message points to the export command.
    // The search for the password itself covers all of stderr, not just this line.
    EXPECT_NE(err.find("postgresql://ann@/sweeps?host="), std::string::npos) << err;
    EXPECT_NE(err.find("tarnquill-log export"), std::string::npos) << err;
    EXPECT_EQ(err.find("Rec-Secret-1"), std::string::npos) << err;
}

}  // namespace
}  // namespace tq
