// The reasons the link gives for a missing board: the line for each cause,
// and which of several the status strip shows.
#include "link/LineReason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace tq {
namespace {

// Checks the reasons for a missing board in two parts, with no device opened. A table passes an
// errno value and a searched flag through OpenFailure, then compares the problem it picks and the
// line ReasonText makes of it. The second test hands pairs of ready-made reasons to MoreUseful and
// expects the same winner whichever argument comes first. The tests share no state.
TEST(LineReason, EachFailedOpenNamesTheDeviceAndWhatToDo) {
    struct CCase {
        int Error;
        bool Searched;
        ELineProblem Problem;
        const char* Text;
    };
    // The searched flag changes the outcome only for ENOENT: a named device is Missing, while a
    // search gives NoDevice and a text without the path. EACCES reads the same either way.
    const CCase cases[] = {
        {ENOENT, false, ELineProblem::Missing, "/dev/ttyUSB0: no such device"},
        {ENXIO, false, ELineProblem::Missing, "/dev/ttyUSB0: no such device"},
        {ENOENT, true, ELineProblem::NoDevice, "no serial device found"},
        {EACCES, false, ELineProblem::NoPermission,
         "/dev/ttyUSB0: permission denied - add your user to the dialout group (sudo usermod "
         "-aG dialout USER) and log in again"},
        {EACCES, true, ELineProblem::NoPermission,
         "/dev/ttyUSB0: permission denied - add your user to the dialout group (sudo usermod "
         "-aG dialout USER) and log in again"},
        {EBUSY, false, ELineProblem::CannotOpen, "/dev/ttyUSB0: Device or resource busy"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const CLineReason reason = OpenFailure("/dev/ttyUSB0", c.Error, c.Searched);
        EXPECT_EQ(reason.Problem, c.Problem);
        EXPECT_EQ(ReasonText(reason), c.Text);
    }
    EXPECT_EQ(ReasonText({ELineProblem::NoReply, "/dev/ttyS0"}),
              "/dev/ttyS0: no reply at 115200 or 38400 bit/s");
    // A default-made reason means no problem, so its text is empty.
    EXPECT_EQ(ReasonText({}), "");
}

TEST(LineReason, TheMostUsefulIsTheOneTheUserCanActOn) {
    const CLineReason none;
    const CLineReason noDevice{ELineProblem::NoDevice, "/dev/ttyS0", ENOENT};
    const CLineReason missing{ELineProblem::Missing, "/dev/ttyUSB1", ENOENT};
    const CLineReason silent{ELineProblem::NoReply, "/dev/ttyS0"};
    const CLineReason busy{ELineProblem::CannotOpen, "/dev/ttyUSB2", EBUSY};
    const CLineReason denied{ELineProblem::NoPermission, "/dev/ttyUSB0", EACCES};
    // In rising usefulness: each beats every one before it, from either side.
    const CLineReason* ranked[] = {&none, &noDevice, &missing, &silent, &busy, &denied};
    // Six entries give 15 pairs, each tried in both orders, so an accidental preference for the
    // first argument would fail.
    for (size_t hi = 1; hi < std::size(ranked); ++hi) {
        for (size_t lo = 0; lo < hi; ++lo) {
            EXPECT_EQ(MoreUseful(*ranked[lo], *ranked[hi]), *ranked[hi]) << lo << " " << hi;
            EXPECT_EQ(MoreUseful(*ranked[hi], *ranked[lo]), *ranked[hi]) << hi << " " << lo;
        }
    }
}

}  // namespace
}  // namespace tq
