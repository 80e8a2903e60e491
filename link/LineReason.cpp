/*
 * Sorts the errno of a failed open into a problem kind, words it as one line, and ranks reasons so
 * that the link session can show the best of several devices.
 */
#include "link/LineReason.h"

#include <cerrno>
#include <cstring>

#include "link/SerialLine.h"

namespace tq {

namespace {

// Higher tells the user more: a permission they can grant beats a board
// that is silent, which beats a device that is not there.
int Usefulness(ELineProblem problem) {
    switch (problem) {
        case ELineProblem::NoPermission:
            return 5;
        case ELineProblem::CannotOpen:
            return 4;
        case ELineProblem::NoReply:
            return 3;
        case ELineProblem::Missing:
            return 2;
        case ELineProblem::NoDevice:
            return 1;
        case ELineProblem::None:
            break;
    }
    // Below every real problem, so a default CLineReason can seed a search for the best.
    return 0;
}

}  // namespace

CLineReason OpenFailure(const std::string& device, int error, bool searched) {
    // ENOENT after a search gives NoDevice, whose text names no device; for a configured name it
    // gives Missing, which does.
    if (error == ENOENT || error == ENXIO || error == ENODEV) {
        return {searched ? ELineProblem::NoDevice : ELineProblem::Missing, device, error};
    }
    if (error == EACCES || error == EPERM) return {ELineProblem::NoPermission, device, error};
    return {ELineProblem::CannotOpen, device, error};
}

std::string ReasonText(const CLineReason& reason) {
    switch (reason.Problem) {
        case ELineProblem::None:
            return {};
        case ELineProblem::NoDevice:
            return "no serial device found";
        case ELineProblem::Missing:
            return reason.Device + ": no such device";
        case ELineProblem::NoPermission:
            return reason.Device + ": permission denied - " + DIALOUT_HINT;
        case ELineProblem::CannotOpen:
            // Uses the stored value, as later calls may have changed errno itself.
            return reason.Device + ": " + std::strerror(reason.Error);
        case ELineProblem::NoReply:
            return reason.Device + ": no reply at " + std::to_string(LINE_RATE_FAST) + " or " +
                   std::to_string(LINE_RATE_FALLBACK) + " bit/s";
    }
    return {};
}

// On a tie `a` stays, so the earlier of two NoReply reasons is kept. The result refers to an
// argument and must not outlive it.
const CLineReason& MoreUseful(const CLineReason& a, const CLineReason& b) {
    return Usefulness(b.Problem) > Usefulness(a.Problem) ? b : a;
}

}  // namespace tq
