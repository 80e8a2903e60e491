// A state that records the commands a settings load sends.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/AnalyzerState.h"

namespace tq::test {

struct CSentFrame {
    uint8_t Type;
    std::vector<uint8_t> Payload;
    bool operator==(const CSentFrame&) const = default;
};

class CCommandRecordingState : public CAnalyzerState {
public:
    int SendCommand(uint8_t type, const uint8_t* payload, int n) override {
        Sent.push_back({type, std::vector<uint8_t>(payload, payload + n)});
        return Reply;
    }
    std::vector<CSentFrame> Sent;
    int Reply = 1;
};

}  // namespace tq::test
