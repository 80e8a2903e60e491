// Why the link to the board is not up, as one line that names the device:
// for standard error and for the status strip under the view.
#pragma once

#include <string>

namespace tq {

enum class ELineProblem {
    None,
    NoDevice,      // the card search found no serial device
    Missing,       // the configured device does not exist
    NoPermission,  // the user may not open it
    CannotOpen,    // any other reason it could not be opened
    NoReply,       // opened, but the board answered at neither rate
};

struct CLineReason {
    ELineProblem Problem = ELineProblem::None;
    std::string Device;
    int Error = 0;  // errno of a failed open

    bool operator==(const CLineReason&) const = default;
};

constexpr const char* DIALOUT_HINT =
    "add your user to the dialout group (sudo usermod -aG dialout USER) and log in again";

// The reason of an open that failed with `error` (an errno value).
CLineReason OpenFailure(const std::string& device, int error, bool searched);
std::string ReasonText(const CLineReason& reason);
// Of two reasons, the one that tells the user more about what to do.
const CLineReason& MoreUseful(const CLineReason& a, const CLineReason& b);

}  // namespace tq
