// The command line of tarnquill-board: each option lands in the board's
// configuration, and every bad one is refused with a reason.
#include <gtest/gtest.h>

#include <functional>

#include "sim/BoardOptions.h"

namespace tq::sim {
namespace {

// Argument lists go through ParseBoardOptions, and the tests look at the three parts of its
// result: the command chosen, the configuration filled in and the reason for a refusal. No board
// is started. Accepted options are rows with a predicate on the configuration, refused ones are
// rows with a piece of the expected message. The last test covers options that pick a command
// instead of setting a field, and how they combine with others on the same line.
TEST(BoardOptions, EachOptionSetsItsField) {
    struct CCase {
        std::vector<std::string> Args;
        // A predicate lets each row look at just the fields its options touch, without spelling
        // out a whole configuration.
        std::function<bool(const CBoardConfig&)> Holds;
    };
    const std::vector<CCase> cases = {
        {{},
         [](const CBoardConfig& c) {
             // An empty command line pins the defaults. The negative LowBatteryAfterS cannot be
             // given by a user, as the refusal of "-1" in the next test shows, so it stays
             // distinct from every accepted time.
             return c.Paced && c.Seed == 1 && std::string(c.Model->Name) == "all" &&
                    c.SegmentPoints == 200 && c.OnlyRate == 0 && c.LowBatteryAfterS < 0.0 &&
                    c.BootDelayS == 0.0;
         }},
        {{"--model", "2400"},
         [](const CBoardConfig& c) { return c.Model == FindBoardModel("2400"); }},
        {{"--model=dual"}, [](const CBoardConfig& c) { return c.Model == FindBoardModel("dual"); }},
        {{"--firmware", "9.99", "--serial", "SN000001"},
         [](const CBoardConfig& c) { return c.Firmware == "9.99" && c.Serial == "SN000001"; }},
        {{"--seed", "42"}, [](const CBoardConfig& c) { return c.Seed == 42; }},
        {{"--flood"}, [](const CBoardConfig& c) { return !c.Paced; }},
        {{"--only-rate", "38400"}, [](const CBoardConfig& c) { return c.OnlyRate == 38400; }},
        {{"--low-battery-after", "2.5"},
         [](const CBoardConfig& c) { return c.LowBatteryAfterS == 2.5; }},
        {{"--boot-delay", "1.5"}, [](const CBoardConfig& c) { return c.BootDelayS == 1.5; }},
        {{"--bad-check", "0.25", "--junk=1", "--drop-replies", "0"},
         [](const CBoardConfig& c) {
             // This row mixes the two spellings, "--name value" and "--name=value", and takes both
             // ends of the share's range, 0 and 1. The doubles can be compared exactly because
             // 0.25, 1 and 0 have exact binary forms.
             return c.Faults.SpoilRate == 0.25 && c.Faults.JunkRate == 1.0 &&
                    c.Faults.DropReplyRate == 0.0;
         }},
        {{"--segment-points", "4000"},
         [](const CBoardConfig& c) { return c.SegmentPoints == 4000; }},
        {{"--link", "/tmp/board", "--quiet"},
         [](const CBoardConfig& c) { return c.LinkPath == "/tmp/board" && c.Quiet; }},
        {{"--frame-times", "/tmp/frames.txt"},
         [](const CBoardConfig& c) { return c.FrameTimesPath == "/tmp/frames.txt"; }},
        {{"--replay", "survey.qz", "--speed", "2.5", "--from=30", "--loop"},
         [](const CBoardConfig& c) {
             // These options share one row because speed, start and loop are accepted only
             // together with --replay; "--loop" alone is refused in the next test.
             return c.ReplayPath == "survey.qz" && c.ReplaySpeed == 2.5 && c.ReplayFromS == 30.0 &&
                    c.ReplayLoop;
         }},
    };
    for (const CCase& c : cases) {
        // The defaults row has no arguments, so taking its first element for the label would read
        // past the end of an empty vector.
        SCOPED_TRACE(c.Args.empty() ? std::string("(none)") : c.Args[0]);
        const CBoardOptions options = ParseBoardOptions(c.Args);
        // ASSERT keeps the predicate from judging the configuration of a refused line, and the
        // parser's own reason is printed with the failure.
        ASSERT_EQ(options.Command, EBoardCommand::Run) << options.Error;
        EXPECT_TRUE(c.Holds(options.Config));
    }
}

TEST(BoardOptions, RefusesBadOptionsWithAReason) {
    struct CCase {
        std::vector<std::string> Args;
        // Part of the message is enough: "line rate must be one of" matches without repeating the
        // list of rates here.
        const char* Mentions;
    };
    // Several rows sit just past a limit: 4001 segment points are refused while 4000 pass in the
    // test above, and a firmware text of 32 characters is one over the longest allowed. "12x"
    // shows that a number must use up the whole value, and "-3" that a negative seed is not
    // wrapped into a large unsigned one.
    const std::vector<CCase> cases = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--replay", "a.qz", "--speed", "0"}, "speed must be more than 0"},
        {{"--replay", "a.qz", "--from", "-1"}, "seconds must be 0 or more"},
        {{"--loop"}, "--speed, --from and --loop go with --replay FILE"},
        {{"--model", "6000"}, "unknown model '6000'"},
        {{"--model"}, "--model needs a value"},
        {{"--seed", "-3"}, "seed must be a whole number"},
        {{"--seed", "12x"}, "seed must be a whole number"},
        {{"--only-rate", "12345"}, "line rate must be one of"},
        {{"--low-battery-after", "-1"}, "seconds must be 0 or more"},
        {{"--boot-delay", "-0.5"}, "boot delay must be 0 to 600 seconds"},
        {{"--boot-delay", "soon"}, "boot delay must be 0 to 600 seconds"},
        {{"--bad-check", "1.5"}, "--bad-check must be a share between 0 and 1"},
        {{"--junk", "lots"}, "--junk must be a share"},
        {{"--segment-points", "0"}, "segment points must be 1 to 4000"},
        {{"--segment-points", "4001"}, "segment points must be 1 to 4000"},
        {{"--flood=yes"}, "--flood takes no value"},
        {{"--frame-times="}, "--frame-times needs a file"},
        {{"--firmware", std::string(32, 'x')}, "firmware text must be 1 to 31 characters"},
    };
    for (const CCase& c : cases) {
        // Every row in this table has at least one argument, so the first can be taken without the
        // check used above.
        SCOPED_TRACE(c.Args[0]);
        const CBoardOptions options = ParseBoardOptions(c.Args);
        EXPECT_EQ(options.Command, EBoardCommand::Fail);
        EXPECT_NE(options.Error.find(c.Mentions), std::string::npos) << options.Error;
    }
}

TEST(BoardOptions, HelpAndDescribeAreCommandsOfTheirOwn) {
    // Help wins even after a valid option has been read.
    EXPECT_EQ(ParseBoardOptions({"--seed", "3", "--help"}).Command, EBoardCommand::Help);
    // An unknown option such as "--bogus" is normally refused, but after --version it no longer
    // changes the outcome.
    EXPECT_EQ(ParseBoardOptions({"--version", "--bogus"}).Command, EBoardCommand::Version);
    // Unlike --version, --describe does not end the reading of options: the seed that follows it
    // still lands in the configuration.
    const CBoardOptions describe = ParseBoardOptions({"--describe", "--seed", "3"});
    EXPECT_EQ(describe.Command, EBoardCommand::Describe);
    EXPECT_EQ(describe.Config.Seed, 3u);
    for (const char* option :
         {"--model", "--flood", "--only-rate", "--low-battery-after", "--bad-check", "--junk",
          "--drop-replies", "--seed", "--link", "--frame-times", "--version", "--boot-delay"}) {
        // This is a plain substring search, so it shows that the option's name occurs in the help
        // text, not how it is described.
        EXPECT_NE(BoardHelpText().find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace tq::sim
