// The once-a-second status line: the plan in MHz and the rates over the
// interval between two snapshots.
#include <gtest/gtest.h>

#include "sim/StatusLine.h"

namespace tq::sim {
namespace {

TEST(StatusLine, ShowsPlanAndRatesOverTheInterval) {
    CBoardSnapshot before;
    before.UptimeS = 10.0;
    before.Counters.Sweeps = 100;
    before.BytesWritten = 50000;
    // Copied from the first snapshot, so only the fields set below differ.
    CBoardSnapshot now = before;
    now.UptimeS = 12.0;
    now.Counters.Sweeps = 126;
    now.BytesWritten = 50000 + 23040;
    now.Counters.Commands = 7;
    now.LineRate = 115200;
    now.AcqMode = 1;
    now.RefLevel = -55;
    now.Plan = {49000, 2000, 1, 1600};
    const std::string line = FormatStatusLine(now, before);
    // Two seconds lie between the snapshots: 26 sweeps make 13.0 a second and 23040 bytes make
    // 11520. Bins are 0.05 MHz, so 49000 is 2450 MHz and 2000 points end at 2550. The command
    // count is a total, not a rate.
    for (const char* part :
         {"115200 bit/s", "sweeping", "2450.00-2550.00 MHz", "2000 pts", "RBW 50 kHz",
          "ref -55 dBm", "13.0 sweeps/s", "11520 B/s", "commands 7"}) {
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    }
    now.Hearing = false;
    now.AcqMode = 0;
    EXPECT_NE(FormatStatusLine(now, before).find("(not understood) | idle"), std::string::npos);
}

}  // namespace
}  // namespace tq::sim
