// A state that records the commands it is asked to send instead of sending
// them, and answers each with Reply.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <vector>

#include "engine/AnalyzerState.h"

namespace tq::test {

struct CSentCommand {
    uint8_t Type;
    std::vector<uint8_t> Payload;
    bool operator==(const CSentCommand&) const = default;
};

// Failures show the command's type and bytes, not the object's memory.
inline void PrintTo(const CSentCommand& command, std::ostream* os) {
    *os << "command " << static_cast<int>(command.Type) << " [";
    for (uint8_t byte : command.Payload) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", byte);
        *os << hex;
    }
    *os << " ]";
}

class CRecordingState : public CAnalyzerState {
public:
    int SendCommand(uint8_t type, const uint8_t* payload, int n) override {
        Sent.push_back({type, std::vector<uint8_t>(payload, payload + n)});
        return Reply;
    }
    void PostCommand(uint8_t type, const uint8_t* payload, int n) override {
        Sent.push_back({type, std::vector<uint8_t>(payload, payload + n)});
    }
    std::vector<CSentCommand> Sent;
    int Reply = 1;
};

}  // namespace tq::test
