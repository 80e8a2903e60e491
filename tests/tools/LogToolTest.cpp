// tarnquill-log on small logs built byte by byte: info, check's verdicts and
// exit codes, csv lines computed by hand, and bytes that are no log at all.
#include "tools/LogTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "support/LogBuilder.h"
#include "support/LogFiles.h"
#include "support/LogToolRun.h"
#include "tools/LogCsv.h"

namespace tq {
namespace {

using test::CLogBuilder;

using test::CRun;
using test::RunTool;

// The bytes run month, day, year less 2000, hour, minute, second, so AT(2) is 2026-12-18 12:00:02.
constexpr test::CStampBytes AT(int second) {
    return {12, 18, 26, 12, 0, static_cast<uint8_t>(second)};
}

// Two sweeps with the clock stamps placed so their times come out even:
// sweep 1 starts half way between the header (12:00:00, offset 0) and the
// first status record (12:00:02, offset 794); sweep 2 starts a quarter of the
// way from there to the second status record (12:00:04, offset 870).
CLogBuilder SmallRecording() {
    CLogBuilder log(AT(0));
    // The first sweep comes as two segments of two levels each, which csv must join into one line
    // of four. Frequencies count in steps of 50 kHz: 48000 gives 2400000000 Hz, and the second
    // segment goes on two bins higher, at 48002.
    log.Segment(48000, 4, 1, 1600, 48000, {-800, 16});  // offset 397
    log.Segment(48000, 4, 1, 1600, 48002, {-1, 2});
    // The filler sizes hold the stamps in place. A segment takes 25 bytes plus two per level and a
    // filler four more than its size, so 397 + 29 + 29 + 339 = 794. Changing a record here moves
    // the interpolated times and the offsets that the check cases name.
    log.Filler(9, 335);
    log.Status(AT(2));                                               // offset 794
    // Five bins of 40 x 50 kHz, or 2 MHz each, from 4900 MHz up to 4910 MHz. The start time
    // follows from the offsets: (813 - 794) / (870 - 794) = 19 / 76, a quarter of the two seconds
    // between the stamps, hence 12:00:02.5.
    log.Segment(98000, 5, 40, 80, 98000, {-1600, -1608, 6, -6, 0});  // offset 813
    log.Filler(9, 18);
    log.Status(AT(4));  // offset 870
    // The time mark fills offsets 889 to 1023 and the log stays without a closing record. Callers
    // that want a closed log add End() themselves.
    log.TimeMark(7);
    return log;
}

TEST(LogTool, CsvLinesOfASmallRecording) {
    CLogBuilder log = SmallRecording();
    log.End();
    // 1024 bytes of records and 7 of the closing record. This asserts rather than expects, because
    // the times below hold only for this exact layout.
    ASSERT_EQ(log.Size(), 1031u);
    test::CTempFolder folder;
    test::WriteBytes(folder.File("small.qz"), log.Bytes);

    const CRun rtl = RunTool({"csv", folder.File("small.qz")});
    EXPECT_EQ(rtl.Exit, 0) << rtl.Err;
    // Levels are sixteenths of a decibel: -800 / 16 is -50.00. Exact ties go to the even digit, so
    // 2 / 16 = 0.125 prints as 0.12 but 6 / 16 = 0.375 as 0.38. This format drops the fraction of
    // the second, so 12:00:02.5 shows as 12:00:02.
    EXPECT_EQ(rtl.Out,
              "2026-12-18, 12:00:01, 2400000000, 2400200000, 50000.00, 1600, -50.00, 1.00, "
              "-0.06, 0.12\n"
              "2026-12-18, 12:00:02, 4900000000, 4910000000, 2000000.00, 80, -100.00, -100.50, "
              "0.38, -0.38, 0.00\n");

    const CRun hackrf = RunTool({"csv", folder.File("small.qz"), "--format", "hackrf_sweep"});
    EXPECT_EQ(hackrf.Exit, 0) << hackrf.Err;
    // This format keeps the microseconds and splits the second sweep into rows of two 2 MHz bins,
    // the last row taking the one left over. Each row carries its own frequency limits but the
    // time of the whole sweep. The first sweep, 200 kHz wide, stays in one row.
    EXPECT_EQ(hackrf.Out,
              "2026-12-18, 12:00:01.000000, 2400000000, 2400200000, 50000.00, 1600, -50.00, "
              "1.00, -0.06, 0.12\n"
              "2026-12-18, 12:00:02.500000, 4900000000, 4904000000, 2000000.00, 80, -100.00, "
              "-100.50\n"
              "2026-12-18, 12:00:02.500000, 4904000000, 4908000000, 2000000.00, 80, 0.38, -0.38\n"
              "2026-12-18, 12:00:02.500000, 4908000000, 4910000000, 2000000.00, 80, 0.00\n");
}

TEST(LogTool, InfoDescribesTheRecording) {
    CLogBuilder log = SmallRecording();
    log.End();
    test::CTempFolder folder;
    test::WriteBytes(folder.File("small.qz"), log.Bytes);
    const CRun info = RunTool({"info", folder.File("small.qz")});
    EXPECT_EQ(info.Exit, 0);
    // Each text ends in a line break, so extra words at the end of a line fail the search, but the
    // order of the entries is not tested. The five messages are three segments of type 6 and two
    // fillers of type 9; they make two sweeps because the first two segments belong together.
    for (const char* line : {
             "Signature:       TARNQUILL, format version 1\n",
             "Firmware:        2.41\n",
             "Serial number:   QZ000123\n",
             "Started:         2026-12-18 12:00:00\n",
             "Bands:           2\n  2400.00 MHz to 2500.00 MHz\n  4900.00 MHz to 4990.00 MHz\n",
             "Markers:         marker on at bin 200, delta off at bin 0\n",
             "Duration:        4 s (from 3 clock stamps)\nClock steps:     none\n",
             "Records:         10 (header 1, status 2, time mark 1, closing 1, messages 5)\n",
             "Messages (type): 6: 3, 9: 2\n",
             "Sweeps:          2 completed (0 triggered)\n",
             "Ending:          closed: the closing record counts 10 records, as the file holds\n",
         }) {
        EXPECT_NE(info.Out.find(line), std::string::npos) << line << "\nin:\n" << info.Out;
    }
}

// Summer time both ways, with a status record a second and each sweep half
// way to the next status record: csv stamps each sweep from the stamps of its
// own run (never half an hour off, never back), and info counts the seconds
// recorded and names the step.
TEST(LogTool, ClockStepsOfSummerTime) {
    struct CCase {
        const char* Name;
        std::vector<test::CStampBytes> Stamps;  // the header's, then one a second
        std::vector<std::string> Times;         // of the first sweeps, hackrf_sweep style
        // The step is the plain difference of two neighbouring stamps, including the second that
        // really passed: 01:59:59 to 03:00:00 is 3601 s forward, 02:59:59 to 02:00:00 is 3599 s
        // back. Records count from 1 with the header, and each round below adds three, so the
        // third status record is number 8.
        const char* Step;
    } cases[] = {
        {"forward",
         {{3, 28, 27, 1, 59, 57},
          {3, 28, 27, 1, 59, 58},
          {3, 28, 27, 1, 59, 59},
          {3, 28, 27, 3, 0, 0},
          {3, 28, 27, 3, 0, 1}},
         {"2027-03-28, 01:59:58.500000", "2027-03-28, 01:59:59.500000",
          "2027-03-28, 03:00:00.500000"},
         "Clock steps:     clock set forward 3601 s at record 8\n"},
        {"back",
         {{10, 31, 27, 2, 59, 57},
          {10, 31, 27, 2, 59, 58},
          {10, 31, 27, 2, 59, 59},
          {10, 31, 27, 2, 0, 0},
          {10, 31, 27, 2, 0, 1}},
         {"2027-10-31, 02:59:58.500000", "2027-10-31, 02:59:59.500000",
          "2027-10-31, 02:00:00.500000"},
         "Clock steps:     clock set back 3599 s at record 8\n"},
    };
    test::CTempFolder folder;
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CLogBuilder log(c.Stamps[0]);
        // Stamp 0 went into the header, so the rounds start at 1. The status record must come
        // first in each round: the sweep then starts 33 bytes after it and 33 bytes before the
        // next one.
        for (size_t i = 1; i < c.Stamps.size(); ++i) {
            // 19 + 14 bytes, then the 33-byte sweep: half way between stamps.
            log.Status(c.Stamps[i]).Filler(9, 10).Segment(48000, 4, 1, 16, 48000, {0, 0, 0, 0});
        }
        log.End();
        const std::string path = folder.File("summer.qz");
        test::WriteBytes(path, log.Bytes);

        const CRun csv = RunTool({"csv", path, "--format", "hackrf_sweep"});
        EXPECT_EQ(csv.Exit, 0) << csv.Err;
        std::vector<std::string> times;
        // Takes the date and time, 27 characters, from the front of each row. The loop ends
        // because the last row closes with a line break, which puts the next position exactly at
        // the size of the output.
        for (size_t at = 0; at < csv.Out.size(); at = csv.Out.find('\n', at) + 1) {
            times.push_back(csv.Out.substr(at, 27));
        }
        ASSERT_EQ(times.size(), 4u) << csv.Out;
        times.pop_back();  // after the last stamp: carried on at the byte rate
        EXPECT_EQ(times, c.Times);

        const CRun info = RunTool({"info", path});
        // The clock itself moved 3604 s forward or 3596 s back between the first and last stamp;
        // the duration must still be the 4 s that were recorded.
        EXPECT_NE(info.Out.find("Duration:        4 s (from 5 clock stamps)\n"), std::string::npos)
            << info.Out;
        EXPECT_NE(info.Out.find(c.Step), std::string::npos) << info.Out;
    }
}

TEST(LogTool, CheckNamesTheOffsetAndTheFault) {
    const CLogBuilder whole = [] {
        CLogBuilder log = SmallRecording();
        log.End();
        return log;
    }();
    // The same records without the end, 1024 bytes. The torn cases cut this one, so that the time
    // mark at 889 is the record that suffers.
    const CLogBuilder unclosed = SmallRecording();
    auto cut = [](std::vector<uint8_t> bytes, size_t n) {
        bytes.resize(n);
        return bytes;
    };
    // Flipping one bit always changes the byte, whatever it held. At offset 19 it turns format
    // version 1 into 65, and at 430 it hits the inside of the segment that starts at 426.
    auto flip = [](std::vector<uint8_t> bytes, size_t at) {
        bytes[at] ^= 0x40;
        return bytes;
    };
    auto append = [](std::vector<uint8_t> bytes, std::vector<uint8_t> more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return bytes;
    };
    // The closing record is a three-byte head and a four-byte count, lowest byte first, so the
    // fourth byte from the end turns 10 into 9.
    std::vector<uint8_t> badCount = whole.Bytes;
    badCount[badCount.size() - 4] = 9;
    std::vector<uint8_t> badStatus = unclosed.Bytes;
    badStatus[795] = 15;  // the first status record's length

    struct CCase {
        const char* Name;
        std::vector<uint8_t> Bytes;
        int Exit;
        // Part of the expected output, searched for anywhere in it. The second header is appended
        // to the unclosed log, since after a closing record the verdict would be about trailing
        // data instead.
        std::string Says;
    } cases[] = {
        {"sound", whole.Bytes, 0, "sound, closed: the closing record counts 10 records"},
        {"no closing record", unclosed.Bytes, 1,
         "incomplete, no closing record: the recording was not stopped; 9 whole records, 1024 "
         "bytes"},
        {"torn inside the last record", cut(unclosed.Bytes, 1000), 1,
         "incomplete, torn at offset 889: the last record (time mark, 132 bytes) is cut off; "
         "readable up to there (8 whole records)"},
        {"torn inside a record head", cut(unclosed.Bytes, 890), 1,
         "incomplete, torn at offset 889: the last record is cut off inside its head"},
        {"torn inside the header", cut(unclosed.Bytes, 100), 1,
         "incomplete, torn at offset 0: the header record is cut off"},
        {"a message whose check byte fails", flip(whole.Bytes, 430), 2,
         "damaged, damaged at offset 426: message record of type 6 fails its check byte"},
        {"a status record of the wrong length", badStatus, 2,
         "damaged at offset 794: a status record of 15 bytes instead of 16"},
        {"the closing count disagrees", badCount, 2,
         "damaged at offset 1024: the closing record counts 9 records, the file holds 10"},
        {"data after the closing record", append(whole.Bytes, {3, 1, 0, 3}), 2,
         "damaged at offset 1031: data after the closing record"},
        {"a second header", append(unclosed.Bytes, cut(unclosed.Bytes, 397)), 2,
         "damaged at offset 1024: a second header record"},
        {"an unknown version", flip(whole.Bytes, 19), 2, "format version 65 is not known"},
        {"empty", {}, 2, "the file is empty"},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, 2, "not a Tarnquill log: no header record"},
        {"another signature", flip(whole.Bytes, 5), 2,
         "not a Tarnquill log: no TARNQUILL signature"},
    };
    test::CTempFolder folder;
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder.File("case.qz");
        test::WriteBytes(path, c.Bytes);
        const CRun check = RunTool({"check", path});
        // 0 stands for a sound log, 1 for one that is cut short or was never closed, 2 for damage
        // or a file that is no log.
        EXPECT_EQ(check.Exit, c.Exit);
        EXPECT_NE(check.Out.find(c.Says), std::string::npos) << check.Out;
    }
}

TEST(LogTool, CommandLineErrors) {
    test::CTempFolder folder;
    test::WriteBytes(folder.File("a.qz"), SmallRecording().Bytes);
    struct CCase {
        std::vector<std::string> Args;
        // 64 means the command line is wrong, 3 that the file cannot be read. The bare name a.qz
        // is not a path into the folder, so those cases also show that the arguments are judged
        // before a file is opened.
        int Exit;
        std::string Err;
    } cases[] = {
        {{}, 64, "no command given"},
        {{"import", "a.qz"}, 64, "unknown command 'import'"},
        {{"export", "a.qz"}, 64, "export needs --db URL"},
        {{"export", "a.qz", "--db", "mysql://ann:pw9@h/d"}, 64, "unknown database kind 'mysql'"},
        {{"export", "--db", "x.db"}, 64, "no file given"},
        {{"info"}, 64, "no file given"},
        {{"csv", folder.File("a.qz"), "--format", "gnuplot"}, 64, "unknown format 'gnuplot'"},
        {{"csv", folder.File("a.qz"), "--format"}, 64, "--format needs a value"},
        {{"check", folder.File("a.qz"), "--fast"}, 64, "unknown option '--fast'"},
        {{"check", folder.File("missing.qz")}, 3, "No such file or directory"},
        {{"info", folder.Path}, 3, "Is a directory"},
    };
    for (const CCase& c : cases) {
        const CRun run = RunTool(c.Args);
        EXPECT_EQ(run.Exit, c.Exit) << c.Err;
        EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
    }
    const CRun help = RunTool({"--help"});
    EXPECT_EQ(help.Exit, 0);
    EXPECT_NE(help.Out.find("interpolated"), std::string::npos);
    const CRun version = RunTool({"--version"});
    EXPECT_EQ(version.Exit, 0);
    // rfind with position 0 matches only at the very start, so this tests a prefix and leaves the
    // rest of the version free.
    EXPECT_EQ(version.Out.rfind("tarnquill-log 0.", 0), 0u) << version.Out;
}

// Random bytes, and random damage to a good recording: every command ends
// with a clear verdict and never reads outside the file.
TEST(LogTool, AnyBytesGetAClearAnswer) {
    // The fixed seed gives the same 200 inputs on each run, so a failure can be repeated.
    std::mt19937 random(20261218);
    test::CTempFolder folder;
    const std::string path = folder.File("random.qz");
    const std::vector<uint8_t> good = SmallRecording().Bytes;
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> bytes;
        if (round % 2 == 0) {
            bytes.resize(random() % 3000);
            for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
            // Every fourth round starts with the header's type byte, so that the noise gets past a
            // first look at the record type.
            if (round % 4 == 0 && !bytes.empty()) bytes[0] = LOG_HEADER;
        } else {
            bytes = good;
            // Damage starts at offset 400, behind the 397-byte header, so reading goes on into the
            // records. The cut afterwards leaves 400 to 1023 of the 1024 bytes, so the end is
            // always missing too.
            for (int k = 0; k < 3; ++k)
                bytes[400 + random() % (bytes.size() - 400)] = static_cast<uint8_t>(random());
            bytes.resize(400 + random() % (bytes.size() - 400));
        }
        test::WriteBytes(path, bytes);
        for (const char* command : {"info", "check", "csv"}) {
            const CRun run = RunTool({command, path});
            // 3 and 64 are left out on purpose: the file is there and the command line is right,
            // so only the contents may decide the result.
            EXPECT_TRUE(run.Exit == 0 || run.Exit == 1 || run.Exit == 2) << command;
            // info and check always say something; csv says why it stopped early.
            const bool silent = run.Exit == 0 ? run.Out.empty() && std::string(command) != "csv"
                                              : run.Err.empty() && run.Out.empty();
            EXPECT_FALSE(silent) << command;
        }
    }
}

TEST(LogTool, DecibelTextMatchesPrintfForEveryLevel) {
    // The counter is an int because an int16_t could never pass 32767 and end the loop. Dividing
    // by 16.0 is exact in a double, so printf rounds the true value, and the texts run from
    // -2048.00 to 2047.94.
    for (int v = -32768; v <= 32767; ++v) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.2f", v / 16.0);
        ASSERT_EQ(DecibelText(static_cast<int16_t>(v)), expected) << v;
    }
}

}  // namespace
}  // namespace tq
