// The analyzer's command line: each argument list to what the program is
// asked to do, or to the one-line reason it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CommandLine.h"

namespace tq {
namespace {

// Each row goes through ParseCommandLine alone. Its command must match exactly, while its Error
// text is only searched for inside the reason given. The order of arguments matters little to
// help: --port with its value before --help still gives Help.
TEST(CommandLine, ArgumentsToOptionsOrTheReason) {
    using A = std::vector<std::string>;
    struct Case {
        A Args;
        EProgramCommand Command;
        std::string Error;  // a part of the reason, for Fail
    } cases[] = {
        {{}, EProgramCommand::Run, ""},
        {{"--help"}, EProgramCommand::Help, ""},
        {{"-h"}, EProgramCommand::Help, ""},
        {{"--port", "/dev/ttyUSB0", "--help"}, EProgramCommand::Help, ""},
        {{"--version"}, EProgramCommand::Version, ""},
        {{"--bogus"}, EProgramCommand::Fail, "unknown option '--bogus'"},
        {{"-x"}, EProgramCommand::Fail, "unknown option '-x'"},
        {{"--port"}, EProgramCommand::Fail, "--port needs a value (PATH)"},
        {{"--port="}, EProgramCommand::Fail, "--port needs a device path"},
        {{"--loop=yes"}, EProgramCommand::Fail, "--loop takes no value"},
        {{"--scale", "0.5"}, EProgramCommand::Fail, "scale must be a number from 1 to 6"},
        {{"--scale", "7"}, EProgramCommand::Fail, "not '7'"},
        {{"--scale", "2x"}, EProgramCommand::Fail, "not '2x'"},
        {{"--scale", "nan"}, EProgramCommand::Fail, "not 'nan'"},
        // A device path is no recording: it is refused, not played.
        {{"/dev/ttyUSB0"}, EProgramCommand::Fail, "'/dev/ttyUSB0' is no recording"},
        {{"a.qz", "b.qz"}, EProgramCommand::Fail, "one recording at a time"},
        {{"a.qz", "--replay", "b.qz"}, EProgramCommand::Fail, "one recording at a time"},
        {{"--speed", "2"}, EProgramCommand::Fail, "go with a recording"},
        {{"--loop"}, EProgramCommand::Fail, "go with a recording"},
        {{"a.qz", "--speed", "0"}, EProgramCommand::Fail, "more than 0"},
        {{"a.qz", "--speed", "1001"}, EProgramCommand::Fail, "at most 1000"},
        {{"a.qz", "--from", "-1"}, EProgramCommand::Fail, "0 or more"},
        {{"a.qz", "--port", "/dev/ttyS0"}, EProgramCommand::Fail, "in place of a board"},
        {{"-platform"}, EProgramCommand::Fail, "-platform needs a value"},
    };
    for (const Case& c : cases) {
        std::string joined;
        // The arguments name the failing row in the output; the first row, with none, shows an
        // empty trace.
        for (const std::string& a : c.Args) joined += a + " ";
        SCOPED_TRACE(joined);
        const CCommandLine line = ParseCommandLine(c.Args);
        EXPECT_EQ(line.Command, c.Command);
        if (c.Command == EProgramCommand::Fail) {
            // A row holds just a fragment, so the wording around it may change without touching
            // the table. The whole reason is printed when the fragment is absent.
            EXPECT_NE(line.Error.find(c.Error), std::string::npos) << line.Error;
            EXPECT_EQ(line.Error.find('\n'), std::string::npos);
        } else {
            // A reason left behind on Run, Help or Version fails the row too.
            EXPECT_TRUE(line.Error.empty());
        }
    }
}

TEST(CommandLine, ValuesLandInTheirFields) {
    // One option carries its value after an equals sign and the other in the next argument, so
    // both spellings are read in one call.
    const CCommandLine run = ParseCommandLine({"--port=/dev/ttyACM0", "--scale", "1.5"});
    ASSERT_EQ(run.Command, EProgramCommand::Run);
    EXPECT_EQ(run.Port, "/dev/ttyACM0");
    // 1.5 has an exact binary form, as do 4 and 12.5 below, so comparing for equality needs no
    // tolerance.
    EXPECT_EQ(run.Scale, 1.5);
    EXPECT_TRUE(run.ReplayPath.empty());

    // The bare name lands in the same field that --replay fills.
    const CCommandLine replay =
        ParseCommandLine({"survey.qz", "--speed", "4", "--loop", "--from=12.5"});
    ASSERT_EQ(replay.Command, EProgramCommand::Run) << replay.Error;
    EXPECT_EQ(replay.ReplayPath, "survey.qz");
    EXPECT_EQ(replay.ReplaySpeed, 4.0);
    EXPECT_EQ(replay.ReplayFromS, 12.5);
    EXPECT_TRUE(replay.ReplayLoop);
    // Named through --replay, a file is accepted without a .qz ending.
    EXPECT_EQ(ParseCommandLine({"--replay", "any-name"}).ReplayPath, "any-name");
    // After "--" a name starting with a dash is a recording.
    EXPECT_EQ(ParseCommandLine({"--", "-odd.qz"}).ReplayPath, "-odd.qz");

    // The toolkit's options are kept for it, in order, values and all.
    const CCommandLine toolkit =
        ParseCommandLine({"-platform", "offscreen", "--scale", "2", "-reverse"});
    ASSERT_EQ(toolkit.Command, EProgramCommand::Run);
    // The pair --scale 2 is taken out from between the toolkit's options, and "offscreen" stays
    // behind -platform instead of being read as a recording.
    EXPECT_EQ(toolkit.ToolkitArgs,
              (std::vector<std::string>{"-platform", "offscreen", "-reverse"}));
}

TEST(CommandLine, HelpNamesEveryOptionAndKeyWithinEightyColumns) {
    const std::string help = CommandLineHelp();
    for (const char* word :
         {"--port PATH", "--scale N", "--replay FILE", "--speed X", "--from S", "--loop",
          "--version", "--help", "Escape", "Ctrl+Plus", "Space", "Left Right", "Exit status"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    size_t from = 0;
    while (from < help.size()) {
        const size_t end = help.find('\n', from);
        // The last line must end in a newline too. Stopping here also prevents an endless loop:
        // with end at npos, end + 1 wraps to 0 and the walk would start again.
        ASSERT_NE(end, std::string::npos);
        // The newline is not counted, so a line of 79 bytes passes and one of 80 fails.
        EXPECT_LE(end - from, 79u) << help.substr(from, end - from);
        from = end + 1;
    }
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(VersionText().rfind("tarnquill ", 0), 0u);
}

}  // namespace
}  // namespace tq
