// The link session's reports: one line for each device tried that failed,
// repeated only when its reason changes, and the status strip's text.
#include <algorithm>
#include <string>

#include "link/LinkSession.h"

namespace tq {

void CLinkSession::NoteProblem(const CLineReason& reason) {
    if (std::find(Reported.begin(), Reported.end(), reason) == Reported.end()) {
        std::erase_if(Reported, [&](const CLineReason& r) { return r.Device == reason.Device; });
        Reported.push_back(reason);
        if (Reports.Problem) Reports.Problem(ReasonText(reason));
    }
    // Each device's latest reason counts, so one unplugged since stops
    // speaking for its earlier silence.
    CLineReason best;
    for (const CLineReason& r : Reported) best = MoreUseful(best, r);
    SetStatus(ReasonText(best));
}

void CLinkSession::NoteConnected(const std::string& device, int rate) {
    Reported.clear();
    SetStatus(device + ", " + std::to_string(rate) + " bit/s");
}

void CLinkSession::SetStatus(const std::string& text) {
    {
        std::lock_guard lock(StatusMutex);
        if (Status == text) return;
        Status = text;
    }
    if (Reports.Status) Reports.Status(text);
}

std::string CLinkSession::StatusText() const {
    std::lock_guard lock(StatusMutex);
    return Status;
}

}  // namespace tq
