// Whole sweeps out of a log's segments, and times between its clock stamps.
#include "persistence/LogSweeps.h"

#include <gtest/gtest.h>

#include "persistence/LogFileReader.h"
#include "persistence/LogTimeline.h"
#include "support/LogBuilder.h"

namespace tq {
namespace {

// One segment to be encoded. Start, Bins and Stride describe the whole sweep and must agree
// between its segments; First is the bin of this segment's first point.
struct CSeg {
    uint8_t Type;
    uint32_t Start, Bins;
    uint16_t Stride;
    uint32_t First;
    uint16_t Points;
    int Cut = 0;  // bytes taken off the payload's end
};

// Runs the segments through the assembler; returns the completed sweeps and
// the levels of the last one.
std::pair<uint64_t, std::vector<int16_t>> Assemble(const std::vector<CSeg>& segments) {
    CLogSweepAssembler assembler;
    std::vector<int16_t> last;
    // Records begin behind the file header, which takes 3 + 394 bytes.
    uint64_t offset = 397;
    for (const CSeg& s : segments) {
        // Type 10 has four more header bytes. First and Points stay the last six bytes of either
        // header, so they are placed from its end.
        const int header = s.Type == 10 ? 25 : 21;
        std::vector<uint8_t> p(header + 2 * s.Points + 1, 0);
        PutU32(&p[0], s.Start);
        PutU32(&p[4], s.Bins);
        PutU16(&p[8], s.Stride);
        PutU16(&p[10], 1600);
        PutU32(&p[header - 6], s.First);
        PutU16(&p[header - 2], s.Points);
        // Each level is derived from First, so the result shows which segment filled which point.
        // With stride 2 the second segment gives 104 and 105.
        for (int j = 0; j < s.Points; ++j)
            PutI16(&p[header + 2 * j], static_cast<int16_t>(s.First + j));
        // Points keeps its value while the bytes go. Two points need 21 + 4 = 25 bytes; a cut of 2
        // leaves 24 of the 26.
        p.resize(p.size() - s.Cut);
        // The record points into p, which lives for one turn of the loop, so the levels are copied
        // out before the next segment.
        const CLogRecord record{offset, s.Type, static_cast<uint16_t>(p.size()), p.data()};
        offset += 3 + p.size();
        if (assembler.Add(record)) last = assembler.Sweep().Levels;
    }
    return {assembler.Completed(), last};
}

TEST(LogSweeps, OnlyWholeSweepsComeOut) {
    // A segment counts only where the sweep so far ends. In the lost-segment case bin 104 is point
    // 4 while point 2 is due; in the overrun case points 2 and 3 do not fit into 3 bins.
    struct CCase {
        const char* Name;
        std::vector<CSeg> Segments;
        uint64_t Sweeps;
        std::vector<int16_t> Last;
    } cases[] = {
        {"two halves in order",
         {{6, 100, 4, 1, 100, 2}, {6, 100, 4, 1, 102, 2}},
         1,
         {100, 101, 102, 103}},
        {"the second half alone", {{6, 100, 4, 1, 102, 2}}, 0, {}},
        {"a sweep started again",
         {{6, 100, 4, 1, 100, 2}, {6, 100, 4, 1, 100, 2}, {6, 100, 4, 1, 102, 2}},
         1,
         {100, 101, 102, 103}},
        {"a plan change between the halves",
         {{6, 100, 4, 1, 100, 2}, {6, 100, 4, 2, 104, 2}},
         0,
         {}},
        {"a lost middle segment", {{6, 100, 6, 1, 100, 2}, {6, 100, 6, 1, 104, 2}}, 0, {}},
        {"stride 2: the segment 4 bins on is point 2",
         {{6, 100, 4, 2, 100, 2}, {6, 100, 4, 2, 104, 2}},
         1,
         {100, 101, 104, 105}},
        {"stride 0 is no segment", {{6, 100, 2, 0, 100, 2}}, 0, {}},
        {"longer than a trace holds", {{6, 100, 30001, 1, 100, 2}}, 0, {}},
        {"a segment running past the sweep",
         {{6, 100, 3, 1, 100, 2}, {6, 100, 3, 1, 102, 2}},
         0,
         {}},
        {"triggered segments", {{10, 100, 2, 1, 100, 2}}, 1, {100, 101}},
        {"a payload shorter than its points", {{6, 100, 2, 1, 100, 2, 2}}, 0, {}},
        {"a reply is no segment", {{9, 100, 2, 1, 100, 2}}, 0, {}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto [sweeps, last] = Assemble(c.Segments);
        EXPECT_EQ(sweeps, c.Sweeps);
        EXPECT_EQ(last, c.Last);
    }
}

TEST(LogTimeline, InterpolatesBetweenStampsAndCarriesOnAfterTheLast) {
    CLogTimeline timeline;
    // Stamps are month, day, two-digit year, then hour, minute and second.
    timeline.AddStamp(0, {12, 31, 26, 23, 59, 58});
    timeline.AddStamp(100, {0, 0, 0, 0, 0, 0});    // no date: skipped
    timeline.AddStamp(1000, {1, 1, 27, 0, 0, 0});  // over the new year, 2 s later
    const double start = CLogStamp{12, 31, 26, 23, 59, 58}.Seconds();
    struct CCase {
        uint64_t Offset;
        double After;
    } cases[] = {{0, 0.0}, {250, 0.5}, {500, 1.0}, {1000, 2.0}, {1500, 3.0}};
    // The stamps put 2 s on 1000 bytes, so offset 250 is 0.5 s in. Past the last stamp the same
    // rate goes on: 1500 gives 3 s.
    for (const CCase& c : cases) {
        EXPECT_DOUBLE_EQ(timeline.SecondsAt(c.Offset) - start, c.After) << c.Offset;
    }
    EXPECT_EQ(timeline.Stamps(), 2);
    EXPECT_DOUBLE_EQ(timeline.SpanSeconds(), 2.0);
    // Three seconds after 23:59:58 is 00:00:01 on the first day of 2027, and the added quarter
    // second must come out as 250000 microseconds.
    const CCivilTime t = CivilTimeOf(timeline.SecondsAt(1500) + 0.25);
    EXPECT_EQ((std::vector<int>{t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, t.Microsecond}),
              (std::vector<int>{2027, 1, 1, 0, 0, 1, 250000}));
    const CCivilTime leap = CivilTimeOf(CLogStamp{2, 29, 24, 12, 0, 0}.Seconds());
    EXPECT_EQ((std::vector<int>{leap.Year, leap.Month, leap.Day}), (std::vector<int>{2024, 2, 29}));
}

// Summer time both ways in a recording with a status record a second: the
// stamps jump an hour, but the recording's own seconds go on one a second,
// local times are never interpolated across the step, and never go back
// within a run.
TEST(LogTimeline, ClockStepsSplitTheRecordingIntoRuns) {
    struct CCase {
        const char* Name;
        CLogStamp Before;  // the last stamp before the step, at offset 1000
        CLogStamp After;   // the first after it, at offset 2000
        int64_t Step;
    } cases[] = {
        {"summer time begins", {3, 28, 27, 1, 59, 59}, {3, 28, 27, 3, 0, 0}, 3601},
        {"summer time ends", {10, 31, 27, 2, 59, 59}, {10, 31, 27, 2, 0, 0}, -3599},
        {"three seconds is a step", {5, 1, 27, 12, 0, 5}, {5, 1, 27, 12, 0, 8}, 3},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int64_t before = c.Before.Seconds();
        const int64_t after = c.After.Seconds();
        CLogTimeline timeline;
        timeline.AddStamp(0,
                          CLogStamp{c.Before.Month, c.Before.Day, c.Before.Year, c.Before.Hour,
                                    c.Before.Minute, static_cast<uint8_t>(c.Before.Second - 1)},
                          1);
        timeline.AddStamp(1000, c.Before, 7);
        timeline.AddStamp(2000, c.After, 12);
        timeline.AddStamp(3000,
                          CLogStamp{c.After.Month, c.After.Day, c.After.Year, c.After.Hour,
                                    c.After.Minute, static_cast<uint8_t>(c.After.Second + 2)},
                          20);
        ASSERT_EQ(timeline.Steps().size(), 1u);
        EXPECT_EQ(timeline.Steps()[0].Seconds, c.Step);
        EXPECT_EQ(timeline.Steps()[0].Record, 12u);
        EXPECT_EQ(timeline.Steps()[0].Offset, 2000u);
        // 1 s, the step's second, then 2 s.
        EXPECT_DOUBLE_EQ(timeline.SpanSeconds(), 4.0);
        struct CAt {
            uint64_t Offset;
            double Recorded;
            double Local;  // from the stamp it is measured from
            int Run;
        } points[] = {
            {500, 0.5, before - 0.5, 0},
            {1500, 1.5, before + 0.5, 0},
            {1999, 1.999, before + 0.999, 0},
            {2000, 2.0, after + 0.0, 1},
            // After the last stamp at the mean rate, 4 s in 3000 bytes.
            {2500, 3.0, after + 1.0, 1},
            {4000, 4.0 + 4.0 / 3.0, after + 2.0 + 4.0 / 3.0, 1},
        };
        for (const CAt& p : points) {
            SCOPED_TRACE(p.Offset);
            EXPECT_DOUBLE_EQ(timeline.RecordedAt(p.Offset), p.Recorded);
            EXPECT_NEAR(timeline.SecondsAt(p.Offset), p.Local, 1e-9);
            EXPECT_EQ(timeline.RunAt(p.Offset), p.Run);
        }
    }
    // Two seconds apart is no step: a status record may come late.
    CLogTimeline late;
    late.AddStamp(0, {5, 1, 27, 12, 0, 0});
    late.AddStamp(100, {5, 1, 27, 12, 0, 2});
    EXPECT_TRUE(late.Steps().empty());
    EXPECT_DOUBLE_EQ(late.SpanSeconds(), 2.0);
}

}  // namespace
}  // namespace tq
