#include "link/DispatchSink.h"

#include "link/Dispatch.h"
#include "link/FrameFormat.h"

namespace tq {

CDispatchSink::CDispatchSink(CAnalyzerState& state) : State(state) {}

void CDispatchSink::OnFrame(uint8_t type, const uint8_t* body, int length) {
    if (length < 0 || !FrameIsValid(type, body, length)) {
        Rejected.fetch_add(1);
        return;
    }
    DispatchFrame(State, type, body, length);
    Dispatched.fetch_add(1);
}

}  // namespace tq
