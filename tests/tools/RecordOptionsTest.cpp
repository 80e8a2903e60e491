// tarnquill-record's command line: each option's values and refusals, and
// the file names a recording takes (never one that is there already).
#include "tools/RecordOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/LogFiles.h"
#include "tools/Recorder.h"

namespace tq {
namespace {

// Tries each argument list on its own, then looks at the parsed values of one long accepted list.
TEST(RecordOptions, ValuesAndRefusals) {
    struct CCase {
        std::vector<std::string> Args;
        // For refusals this is the start of the message. Note -35, refused although it lies
        // between -70 and -20 while -30 passes: being in range is not enough. A bare 100 is no
        // size either, and --rotate takes 1h as a time but not 5s.
        std::string Error;  // empty: accepted
    } const cases[] = {
        {{"--port", "/dev/ttyUSB0", "--center", "2437", "--span", "10"}, ""},
        {{"--start=2400", "--stop", "2483.5", "--rbw", "100", "--ref-level", "-30"}, ""},
        {{"--duration", "1h", "--rotate", "100M"}, ""},
        {{"--rotate", "1h"}, ""},
        {{"--center", "2437", "--start", "2400", "--stop", "2450"},
         "give --center and --span, or --start and --stop"},
        {{"--start", "2400"}, "--start and --stop go together"},
        {{"--start", "2450", "--stop", "2400"}, "--stop must lie above --start"},
        {{"--center", "abc"}, "--center: 'abc' is not a frequency in MHz"},
        {{"--ref-level", "-35"}, "--ref-level: '-35' is not a level of -70 to -20 dBm"},
        {{"--ref-level", "-10"}, "--ref-level: '-10' is not a level of -70 to -20 dBm"},
        {{"--duration", "0"}, "--duration: '0' is not a duration"},
        {{"--duration", "1w"}, "--duration: '1w' is not a duration"},
        {{"--rotate", "100"}, "--rotate: '100' is not a size"},
        {{"--rotate", "1k"}, "--rotate: '1k' is not a size"},
        {{"--rotate", "5s"}, "--rotate: '5s' is not a size"},
        {{"--span"}, "--span needs a value"},
        {{"--colour"}, "unknown option '--colour'"},
        {{"--db", ""}, "--db: the URL is an empty database URL"},
    };
    for (const CCase& c : cases) {
        const CRecordOptions o = ParseRecordOptions(c.Args);
        if (c.Error.empty()) {
            EXPECT_EQ(o.Command, ERecordCommand::Run) << c.Args[0] << ": " << o.Error;
        } else {
            EXPECT_EQ(o.Command, ERecordCommand::Fail) << c.Args[0];
            // Compares only the beginning, so a message may go on after the expected words. An
            // accepted list must come out as Run, which is tested above.
            EXPECT_EQ(o.Error.rfind(c.Error, 0), 0u) << o.Error;
        }
    }
    // Mixes the joined form --start=2400 with the separate form, since both must fill the same
    // plan.
    const CRecordOptions o = ParseRecordOptions(
        {"--start=2400", "--stop", "2483.5", "--duration", "90m", "--rotate", "2G", "-q"});
    EXPECT_EQ(*o.Plan.StartMHz, 2400.0);
    EXPECT_EQ(*o.Plan.StopMHz, 2483.5);
    // 90 minutes x 60 = 5400 seconds.
    EXPECT_EQ(o.DurationS, 5400u);
    // G counts in powers of two, 2 x 1073741824 bytes; the ull suffix keeps the shift from
    // overflowing an int. A size leaves the time limit at 0, and the other way round 2d gives 2 x
    // 86400 = 172800 seconds.
    EXPECT_EQ(o.RotateBytes, 2ull << 30);
    EXPECT_EQ(o.RotateS, 0u);
    EXPECT_TRUE(o.Quiet);
    EXPECT_EQ(ParseRecordOptions({"--rotate", "2d"}).RotateS, 172800u);
}

TEST(RecordOptions, ADatabasePasswordIsNeverRepeated) {
    // The first list ends in an unknown option, so it must fail even where the URL is accepted.
    // The second has only the URL to complain about, so its message concerns the very text that
    // holds the password.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--db", "postgresql://a:Pw-77@h/d", "--x"},
          std::vector<std::string>{"--db", "mysql://a:Pw-77@h/d"}}) {
        const CRecordOptions o = ParseRecordOptions(args);
        EXPECT_EQ(o.Command, ERecordCommand::Fail) << args[1];
        EXPECT_FALSE(o.Error.empty());
        EXPECT_EQ(o.Error.find("Pw-77"), std::string::npos) << o.Error;
    }
}

TEST(RecordingFileName, FillsInTheStartTimeAndNeverTakesAFileThatIsThere) {
    test::CTempFolder folder;
    const char* zone = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string savedZone = zone != nullptr ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // This time is midnight UTC at the start of 2026, so %H%M must become 0000. The zone is fixed
    // to UTC because the pattern is filled in with local time.
    const std::string name = RecordingFileName(folder.File("%H%M.qz"), 1767225600);
    // The old zone comes back before anything is checked. An unset TZ has to be unset again, not
    // set to an empty text, because the two can mean different zones.
    if (zone != nullptr) {
        ::setenv("TZ", savedZone.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    EXPECT_EQ(name, folder.File("0000.qz"));
    const std::time_t at = 1767225600;
    std::tm local{};
    ::localtime_r(&at, &local);
    char stamp[32];
    // From here on the machine's own zone applies, so the expected stamp is worked out with the
    // same local time instead of being written down.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string pattern = folder.File("survey-%Y%m%d-%H%M%S.qz");
    const std::string first = folder.File("survey-" + std::string(stamp) + ".qz");
    const std::string second = folder.File("survey-" + std::string(stamp) + "-2.qz");
    EXPECT_EQ(RecordingFileName(pattern, at), first);
    test::WriteBytes(first, {1});
    // Same pattern and same time, but the first name is now taken: the number goes before the
    // extension and starts at 2. With that one taken as well, the next is 3.
    EXPECT_EQ(RecordingFileName(pattern, at), second);
    test::WriteBytes(second, {1});
    EXPECT_EQ(RecordingFileName(pattern, at),
              folder.File("survey-" + std::string(stamp) + "-3.qz"));
    test::WriteBytes(folder.File("plain"), {1});
    // Without an extension the number goes at the very end, and a name without time fields is
    // protected in the same way.
    EXPECT_EQ(RecordingFileName(folder.File("plain"), at), folder.File("plain-2"));
}

}  // namespace
}  // namespace tq
