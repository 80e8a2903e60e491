// A state that records the commands it is asked to send, and recorders for
// the main window's posts and the log writer's pending records.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/FrameLogSink.h"
#include "engine/MainWindowPoster.h"

namespace tq::test {

struct CSentCommand {
    uint8_t Type;
    std::vector<uint8_t> Payload;
    bool operator==(const CSentCommand&) const = default;
};

class CRecordingState : public CAnalyzerState {
public:
    int SendCommand(uint8_t type, const uint8_t* payload, int n) override {
        Sent.push_back({type, std::vector<uint8_t>(payload, payload + n)});
        return 1;
    }
    std::vector<CSentCommand> Sent;
};

struct CPost {
    uint32_t Message;
    uintptr_t WParam;
    bool operator==(const CPost&) const = default;
};

class CRecordingPoster : public IMainWindowPoster {
public:
    void PostToMainWindow(uint32_t message, uintptr_t wParam) override {
        std::lock_guard lock(Mutex);
        Posted.push_back({message, wParam});
    }
    std::vector<CPost> Posts() const {
        std::lock_guard lock(Mutex);
        return Posted;
    }

private:
    mutable std::mutex Mutex;
    std::vector<CPost> Posted;
};

struct CPendingRecord {
    uint8_t Type;
    std::vector<uint8_t> Body;
    bool operator==(const CPendingRecord&) const = default;
};

class CRecordingLogSink : public IFrameLogSink {
public:
    void SetPending(uint8_t type, const uint8_t* body, int length) override {
        Pending.push_back({type, std::vector<uint8_t>(body, body + length)});
    }
    std::vector<CPendingRecord> Pending;
};

}  // namespace tq::test
