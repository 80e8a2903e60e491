/*
 * These tests pass message bodies to DispatchFrame and compare everything a frame can touch: state
 * fields, commands sent, messages posted to the main window, log records and reply events. The
 * fixture's Dispatch wraps a payload into a body that ends in a check byte, and the recording
 * state and poster keep what comes out. A test that replaces State must set MainWindow again
 * before it can expect posts. The later tests cover how band tables become coverage ranges, and
 * when a segment asks for a repaint.
 */
#include "link/Dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DispatchTestState.h"
#include "IngestionFrames.h"
#include "engine/Commands.h"
#include "engine/StateLock.h"
#include "support/InboundFrame.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

using test::CPost;
using test::CSentCommand;

class DispatchTest : public ::testing::Test {
protected:
    // Only the first State gets this poster; one created later in a test starts without it.
    void SetUp() override { State->MainWindow = &Poster; }

    // The size passed on is that of the whole body, check byte included, not that of the payload.
    void Dispatch(uint8_t type, const std::vector<uint8_t>& payload) {
        const std::vector<uint8_t> body = test::InboundBody(type, payload);
        DispatchFrame(*State, type, body.data(), static_cast<int>(body.size()));
    }

    // Copying every counter lets a test prove that no other event was signalled, not just that the
    // expected one was.
    std::array<uint64_t, MAX_TYPES> Generations() const {
        std::array<uint64_t, MAX_TYPES> out{};
        for (int t = 0; t < MAX_TYPES; ++t) out[t] = State->ReplyEvent[t].Generation();
        return out;
    }

    std::unique_ptr<test::CRecordingState> State = test::MakeState<test::CRecordingState>();
    test::CRecordingPoster Poster;
};

// The bytes are copied by range, so zeros inside the string survive if it was built with an
// explicit length.
std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

bool AllLevels(const CTraceRecord& trace, double level) {
    return std::all_of(std::begin(trace.Level), std::end(trace.Level),
                       [&](double v) { return v == level; });
}

// An empty Check is skipped, and AcqMode stands last with a default so that most rows can leave it
// out. Sent and Posts are compared as whole lists, so an unexpected extra entry fails too.
struct CFrameCase {
    const char* Name;
    uint8_t Type;
    std::vector<uint8_t> Payload;
    std::vector<CSentCommand> Sent;
    std::vector<CPost> Posts;
    std::function<void(const CAnalyzerState&)> Check;
    uint8_t AcqMode = 0;  // the acquisition asked for before the frame
};

TEST_F(DispatchTest, EachMessageTypeHasItsEffects) {
    // Levels travel in sixteenths of a dB: -800 / 16 = -50.0 and 16 / 16 = 1.0.
    const std::vector<uint8_t> segment = test::SweepSegment({}, 48000, {-800, 16});
    const std::vector<uint8_t> triggered =
        test::TriggeredSegment({}, 0xFFD8, 8, -40, 48000, {-800, 16});
    const std::vector<CFrameCase> cases = {
        {"firmware",
         1,
         Text(std::string("1.23\0junk", 9)),
         {},
         {},
         [](const CAnalyzerState& s) {
             EXPECT_STREQ(s.FirmwareVersion, "1.23");
             // Index 4 holds the terminator, so index 5 is where the "j" would land if the whole
             // payload were copied.
             EXPECT_EQ(s.FirmwareVersion[5], 0);  // no "junk" after the zero
             EXPECT_EQ(s.FirmwareReplied, 1);
         }},
        {"firmware cut to 31",
         1,
         Text(std::string(40, 'v')),
         {},
         {},
         [](const CAnalyzerState& s) {
             EXPECT_EQ(std::string(s.FirmwareVersion), std::string(31, 'v'));
         }},
        {"serial cut to 8",
         2,
         Text("AB12345678"),
         {},
         {},
         [](const CAnalyzerState& s) {
             EXPECT_STREQ(s.SerialNumber, "AB123456");
             // All of the 32 bytes after the text must be zero, not just the next one: 32 - 8 =
             // 24.
             EXPECT_EQ(std::count(s.SerialNumber + 8, s.SerialNumber + 32, 0), 24);
         }},
        {"serial short",
         2,
         Text(std::string("AB1\0XYZ", 7)),
         {},
         {},
         [](const CAnalyzerState& s) {
             EXPECT_STREQ(s.SerialNumber, "AB1");
             // The default "XXXXXX" is longer than "AB1", so writing only a terminator would leave
             // old characters behind it. The count of 32 - 3 = 29 zeros rules that out.
             EXPECT_EQ(std::count(s.SerialNumber + 3, s.SerialNumber + 32, 0), 29);
         }},
        {"acquisition reply", 3, {0x01}, {}, {}, nullptr},
        {"sweep request reply",
         4,
         {},
         {},
         {},
         [](const CAnalyzerState& s) {
             EXPECT_TRUE(s.RedrawFlags.StatusLine);
             // The two replies that clear the display traces raise different redraw flags: this
             // one the status line, the reference level reply the spectrogram frame.
             EXPECT_FALSE(s.RedrawFlags.SpectrogramFrame);
             for (int k = 1; k <= 3; ++k) EXPECT_TRUE(AllLevels(s.TraceRecord[k], -150.0));
             EXPECT_TRUE(AllLevels(s.TraceRecord[0], LEVEL_UNSET_DBM));
             EXPECT_EQ(s.TraceRecord[2].Mode, TRACE_BLANK);
         }},
        {"sweep segment",
         6,
         segment,
         {},
         {{WM_APP_REPAINT, 6}},
         [](const CAnalyzerState& s) {
             EXPECT_EQ(s.TraceRecord[1].Level[0], -50.0);
             EXPECT_EQ(s.TraceRecord[1].Level[1], 1.0);
         }},
        {"reference level reply",
         7,
         {},
         {},
         {},
         [](const CAnalyzerState& s) {
             EXPECT_TRUE(s.RedrawFlags.SpectrogramFrame);
             EXPECT_FALSE(s.RedrawFlags.StatusLine);
             for (int k = 1; k <= 3; ++k) EXPECT_TRUE(AllLevels(s.TraceRecord[k], -150.0));
         }},
        {"band table",
         8,
         {1, 0x80, 0xBB, 0, 0, 0x68, 0xBF, 0, 0},
         {},
         {},
         [](const CAnalyzerState& s) {
             EXPECT_EQ(s.AcqMode, 0) << "nobody asked for it: no acquisition started";
             EXPECT_EQ(s.Band2400, 1);
             EXPECT_EQ(s.CoverageCount, 1);
             // The payload is a count of 1 followed by two low-byte-first values: 80 BB 00 00 is
             // 48000 and 68 BF 00 00 is 49000.
             EXPECT_EQ(s.CoverageStop[0], 49000u);
         }},
        {"trigger reply", 9, {}, {}, {}, nullptr},
        {"triggered segment",
         10,
         triggered,
         {},
         {{WM_APP_REPAINT, 10}},
         [](const CAnalyzerState& s) {
             EXPECT_EQ(s.TraceRecord[1].Level[1], 1.0);
             EXPECT_EQ(s.TriggerState, 17);
         },
         ACQ_TRIGGERED},
        {"triggered segment in normal acquisition",
         10,
         triggered,
         {},
         {{WM_APP_REPAINT, 10}},
         [](const CAnalyzerState& s) {
             // A triggered segment that nobody asked for is counted and its levels are discarded,
             // so the trigger state stays 0. The repaint is still posted.
             EXPECT_EQ(s.TraceRecord[1].Level[1], LEVEL_UNSET_DBM);
             EXPECT_EQ(s.TriggerState, 0);
             EXPECT_EQ(s.UnaskedTriggeredSegments, 1u);
         },
         ACQ_NORMAL},
        {"unknown type with an event", 49, {1, 2, 3}, {}, {}, nullptr},
        {"type beyond the events", 200, {1, 2, 3}, {}, {}, nullptr},
    };
    for (const CFrameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh state and poster for each row keep earlier traces, flags and posts out of the
        // comparison.
        State = test::MakeState<test::CRecordingState>();
        test::CRecordingPoster poster;
        State->MainWindow = &poster;
        State->AcqMode = c.AcqMode;
        const auto before = Generations();

        Dispatch(c.Type, c.Payload);

        EXPECT_EQ(State->Sent, c.Sent);
        EXPECT_EQ(poster.Posts(), c.Posts);
        const auto after = Generations();
        for (int t = 0; t < MAX_TYPES; ++t) {
            // Type 200 matches no index, so that row requires every counter to stay still.
            EXPECT_EQ(after[t] - before[t], t == c.Type ? 1u : 0u) << "reply event " << t;
        }
        // The busy flag must be released after every type, including unknown ones, or the next
        // frame would be dropped.
        EXPECT_EQ(State->DispatchBusy, 0);
        if (c.Check) c.Check(*State);
    }
}

TEST_F(DispatchTest, WrongCheckByteChangesNothing) {
    test::CRecordingLogSink log;
    // Recording is switched on so that a damaged frame reaching the log would be noticed.
    State->Logging = 1;
    State->LogWriter = &log;
    const auto before = Generations();
    for (uint8_t type : {1, 2, 4, 6, 8}) {
        std::vector<uint8_t> body =
            test::InboundBody(type, type == 6 ? test::SweepSegment({}, 48000, {16}) : Text("9.9"));
        // Only the last byte, the check byte, is changed. The payload stays well formed, so
        // nothing but the check can be the reason for rejecting it.
        body.back() ^= 0x40;
        DispatchFrame(*State, type, body.data(), static_cast<int>(body.size()));
    }
    EXPECT_STREQ(State->FirmwareVersion, "0.00");
    EXPECT_STREQ(State->SerialNumber, "XXXXXX");
    EXPECT_EQ(State->FirmwareReplied, 0);
    EXPECT_TRUE(AllLevels(State->TraceRecord[1], LEVEL_UNSET_DBM));
    EXPECT_FALSE(State->RedrawFlags.StatusLine);
    EXPECT_EQ(State->CoverageCount, 0);
    EXPECT_TRUE(State->Sent.empty());
    EXPECT_TRUE(Poster.Posts().empty());
    EXPECT_TRUE(log.Pending.empty());
    // Reply events must not move either, or a waiting sender would take a damaged frame for its
    // answer.
    EXPECT_EQ(Generations(), before);
}

TEST_F(DispatchTest, RecordingHandsEveryValidFrameToTheLogWriter) {
    test::CRecordingLogSink log;
    State->LogWriter = &log;
    Dispatch(3, {1});  // not recording yet
    State->Logging = 1;
    Dispatch(3, {1});
    Dispatch(6, test::SweepSegment({}, 48000, {16}));
    ASSERT_EQ(log.Pending.size(), 2u);
    // The record holds the complete body with its check byte, not just the payload.
    EXPECT_EQ(log.Pending[0], (test::CPendingRecord{3, test::InboundBody(3, {1})}));
    EXPECT_EQ(log.Pending[1].Type, 6);
    // For the segment, the log message is posted before the repaint. The type 3 frame posts
    // nothing of its own, which is why one entry stands for it.
    EXPECT_EQ(
        Poster.Posts(),
        (std::vector<CPost>{{WM_APP_LOG_WRITE, 0}, {WM_APP_LOG_WRITE, 0}, {WM_APP_REPAINT, 6}}));

    // Recording without a writer hands nothing over and announces nothing.
    State->LogWriter = nullptr;
    Dispatch(3, {1});
    EXPECT_EQ(Poster.Posts().size(), 3u);
}

TEST_F(DispatchTest, NoRepaintRequestWhilePaintingIsHeldOff) {
    State->PaintAllowed = 0;
    Dispatch(6, test::SweepSegment({}, 48000, {16}));
    EXPECT_TRUE(Poster.Posts().empty());
    // Holding off painting stops only the post; the level is still stored.
    EXPECT_EQ(State->TraceRecord[1].Level[0], 1.0);

    State->MainWindow = nullptr;  // no main window yet: nothing to post to
    State->PaintAllowed = 1;
    Dispatch(6, test::SweepSegment({}, 48000, {32}));
    // The second segment carries 32 / 16 = 2.0, so this value cannot be left over from the first
    // one.
    EXPECT_EQ(State->TraceRecord[1].Level[0], 2.0);
}

TEST_F(DispatchTest, AFrameArrivingDuringADispatchIsDropped) {
    // Setting the flag by hand imitates a dispatch in progress without needing a second thread.
    State->DispatchBusy = 1;
    const auto before = Generations();
    Dispatch(1, Text("2.00"));
    EXPECT_STREQ(State->FirmwareVersion, "0.00");
    EXPECT_EQ(Generations(), before);
    // The flag belongs to the dispatch already running, so the dropped frame must not clear it on
    // its way out.
    EXPECT_EQ(State->DispatchBusy, 1);
    EXPECT_EQ(State->FramesDroppedBusy, 1u) << "a dropped frame is counted";
}

TEST_F(DispatchTest, ASegmentWaitsForTheStateLockInsteadOfBeingDropped) {
    // The thread captures the body by reference, so it is declared outside the block and lives
    // until the join.
    const std::vector<uint8_t> body = test::InboundBody(6, test::SweepSegment({}, 48000, {16}));
    std::thread receiver;
    {
        // The lock is taken before the thread starts, so the segment cannot get in first. The
        // block ends before the join, because joining while holding the lock would deadlock.
        CStateLockGuard ui(State->SweepLock);
        receiver = std::thread(
            [&] { DispatchFrame(*State, 6, body.data(), static_cast<int>(body.size())); });
        // The pause gives the thread time to reach the lock. If it is slower than that, the two
        // checks below still hold, so the test cannot fail by chance here.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(State->TraceRecord[1].Level[0], LEVEL_UNSET_DBM);
        EXPECT_TRUE(Poster.Posts().empty());
    }
    receiver.join();
    EXPECT_EQ(State->TraceRecord[1].Level[0], 1.0);
    EXPECT_EQ(Poster.Posts(), (std::vector<CPost>{{WM_APP_REPAINT, 6}}));
}

// --- band tables ---

struct CBand {
    uint32_t Start;
    uint32_t Stop;
};

// A negative count means the real number of bands. An explicit one lets the count byte disagree
// with the entries that follow.
std::vector<uint8_t> BandTablePayload(const std::vector<CBand>& bands, int count = -1) {
    std::vector<uint8_t> out = {static_cast<uint8_t>(count < 0 ? bands.size() : count)};
    for (const CBand& b : bands) {
        test::AppendU32(out, b.Start);
        test::AppendU32(out, b.Stop);
    }
    return out;
}

// Only the first CoverageCount entries are read, since slots beyond it are not part of the
// coverage.
std::vector<std::pair<uint32_t, uint32_t>> Coverage(const CAnalyzerState& s) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (int j = 0; j < s.CoverageCount; ++j)
        out.emplace_back(s.CoverageStart[j], s.CoverageStop[j]);
    return out;
}

// Bands join only where a stop equals a start; overlapping or identical bands stay separate. A new
// band extends each range it touches, but those ranges are not joined to each other. In "gap
// closed later", {2, 5} stretches {1, 2} to {1, 5} and {5, 6} to {2, 6}, so two overlapping ranges
// remain. An empty table still yields one range, {0, 0}.
TEST_F(DispatchTest, BandTableMergesTouchingBandsIntoRanges) {
    struct CMergeCase {
        const char* Name;
        std::vector<CBand> Bands;
        std::vector<std::pair<uint32_t, uint32_t>> Ranges;
    };
    const std::vector<CMergeCase> cases = {
        {"end to end", {{48000, 49000}, {49000, 50000}}, {{48000, 50000}}},
        {"joined at the front", {{49000, 50000}, {48000, 49000}}, {{48000, 50000}}},
        {"same band twice", {{48000, 49000}, {48000, 49000}}, {{48000, 49000}, {48000, 49000}}},
        {"overlap", {{48000, 49000}, {48500, 50000}}, {{48000, 49000}, {48500, 50000}}},
        {"gap", {{48000, 49000}, {49001, 50000}}, {{48000, 49000}, {49001, 50000}}},
        {"chain of three", {{1, 2}, {2, 3}, {3, 4}}, {{1, 4}}},
        {"gap closed later", {{1, 2}, {5, 6}, {2, 5}}, {{1, 5}, {2, 6}}},
        {"empty table", {}, {{0, 0}}},
    };
    for (const CMergeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        State = test::MakeState<test::CRecordingState>();
        Dispatch(8, BandTablePayload(c.Bands));
        EXPECT_EQ(Coverage(*State), c.Ranges);
        // The band count is that of the raw table and is not reduced by merging.
        EXPECT_EQ(State->BandCount(), c.Bands.size());
    }
}

TEST_F(DispatchTest, BandTableSetsPresetFlagsAndNeverClearsThem) {
    Dispatch(8, BandTablePayload({{18048, 18500}, {98000, 99000}}));
    EXPECT_EQ(State->Band900, 1);
    EXPECT_EQ(State->Band4900, 1);
    EXPECT_EQ(State->Band2400, 0);
    EXPECT_EQ(State->Band5000, 0);

    // This table contains neither of the earlier bands, so their flags can be 1 afterwards only
    // because they were kept.
    Dispatch(8, BandTablePayload({{103000, 117000}}));
    EXPECT_EQ(State->Band5000, 1);
    EXPECT_EQ(State->Band900, 1);
    EXPECT_EQ(State->Band4900, 1);
}

TEST_F(DispatchTest, OversizedAndShortBandTablesKeepWhatFits) {
    std::vector<CBand> disjoint;
    // Each band is 10 bins wide with 990 bins to the next, so none of them merge and both limits
    // are reached.
    for (uint32_t k = 0; k < 45; ++k) disjoint.push_back({1000 * k, 1000 * k + 10});
    Dispatch(8, BandTablePayload(disjoint));
    EXPECT_EQ(State->BandCount(), MAX_BANDS);
    // Entry 39 starts at 39 x 1000 and is the last one kept, which shows that the surplus is cut
    // from the end.
    EXPECT_EQ(State->BandStart(39), 39000u);
    EXPECT_EQ(State->CoverageCount, MAX_RANGES);
    EXPECT_EQ(State->CoverageStart[19], 19000u);
    EXPECT_TRUE(State->Sent.empty()) << "an unrequested table starts nothing";

    // Entries beyond the 20th range still merge into a kept range.
    std::vector<CBand> tail(disjoint.begin(), disjoint.begin() + 25);
    tail.push_back({10, 500});  // touches range 0's stop
    // The 26 entries all fit the band table, but the ranges are full after 20. The last entry
    // starts at 10, where range 0 stops, so it needs no new slot and moves that stop to 500.
    Dispatch(8, BandTablePayload(tail));
    EXPECT_EQ(State->CoverageCount, MAX_RANGES);
    EXPECT_EQ(State->CoverageStop[0], 500u);

    // A count larger than the body holds: only the entries present are used.
    State = test::MakeState<test::CRecordingState>();
    // The count byte claims five entries while the body holds two.
    Dispatch(8, BandTablePayload({{48000, 49000}, {49000, 50000}}, 5));
    EXPECT_EQ(State->BandCount(), 2);
    EXPECT_EQ(Coverage(*State), (std::vector<std::pair<uint32_t, uint32_t>>{{48000, 50000}}));

    // A truncated entry is not an entry.
    std::vector<uint8_t> cut = BandTablePayload({{48000, 49000}, {49000, 50000}});
    // The payload shrinks from 17 to 14 bytes: the count, one whole entry of eight and five bytes
    // of the second. The count byte still says 2.
    cut.resize(cut.size() - 3);
    Dispatch(8, cut);
    EXPECT_EQ(State->BandCount(), 1);
    EXPECT_EQ(Coverage(*State), (std::vector<std::pair<uint32_t, uint32_t>>{{48000, 49000}}));
}

// A stream of segments with the start screen's facts changing in between:
// on the start screen only a segment after a change asks for a repaint
// (a dialog's close included); on the main view every segment does.
TEST_F(DispatchTest, OnTheStartScreenOnlySegmentsAfterAChangeAskForARepaint) {
    struct CStep {
        const char* What;
        std::function<void()> Change;  // before the segments
        int Segments;
        // On the main view the posts equal the number of segments, except while painting is held
        // off. On the start screen a change gives one post, however many segments follow.
        int StartScreenPosts, MainViewPosts;
    };
    const test::CSweepPlan plan;
    const std::vector<uint8_t> segment = test::SweepSegment(plan, plan.StartBin, {-1200, -1180});
    const std::vector<CStep> steps = {
        {"nothing answered yet", {}, 3, 1, 3},
        {"firmware", [this] { Dispatch(1, Text("3.15")); }, 2, 1, 2},
        {"serial number", [this] { Dispatch(2, Text("TQ000001")); }, 1, 1, 1},
        {"band table",
         [this] {
             Dispatch(8, BandTablePayload({{48000, 50000}}));
         },
         4, 1, 4},
        {"line lost", [this] { State->LinkLost = 1; }, 2, 1, 2},
        {"line back", [this] { State->LinkLost = 0; }, 1, 1, 1},
        {"a dialog open over a new band table",
         [this] {
             // The band table changes while painting is held off, so neither segment posts. The
             // pending change is not lost, as the next step gets its one repaint once painting is
             // allowed.
             State->PaintAllowed = 0;
             Dispatch(8, BandTablePayload({{18048, 18560}, {48000, 50000}}));
         },
         2, 0, 0},
        {"the dialog closed", [this] { State->PaintAllowed = 1; }, 2, 1, 2},
    };
    for (const uint8_t mainView : {0, 1}) {
        SCOPED_TRACE(mainView ? "main view" : "start screen");
        // The steps capture this and not the state object, so the same list works on the state
        // created for each view.
        State = test::MakeState<test::CRecordingState>();
        test::CRecordingPoster poster;
        State->MainWindow = &poster;
        State->StartScreenDone = mainView;
        for (const CStep& step : steps) {
            SCOPED_TRACE(step.What);
            if (step.Change) step.Change();
            // The count is taken after the change has been made, so only posts caused by the
            // segments are measured.
            const size_t before = poster.Posts().size();
            for (int k = 0; k < step.Segments; ++k) Dispatch(MSG_SWEEP_SEGMENT, segment);
            const size_t posts = poster.Posts().size() - before;
            EXPECT_EQ(posts, size_t(mainView ? step.MainViewPosts : step.StartScreenPosts));
        }
    }
}

}  // namespace
}  // namespace tq
