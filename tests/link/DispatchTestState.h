// Recorders for the main window's posts and the log writer's pending
// records, beside the state that records its commands.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/FrameLogSink.h"
#include "engine/MainWindowPoster.h"
#include "support/RecordingState.h"

namespace tq::test {

struct CPost {
    uint32_t Message;
    uintptr_t WParam;
    bool operator==(const CPost&) const = default;
};

// Locked because posts may come from a receiver thread while the test reads them.
class CRecordingPoster : public IMainWindowPoster {
public:
    void PostToMainWindow(uint32_t message, uintptr_t wParam) override {
        std::lock_guard lock(Mutex);
        Posted.push_back({message, wParam});
    }
    // Returns a copy, so the caller can walk through it while more posts arrive.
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
    // Holds the body as handed over, check byte included.
    std::vector<uint8_t> Body;
    bool operator==(const CPendingRecord&) const = default;
};

// Has no lock, unlike the poster, so read Pending only when no other thread is dispatching.
class CRecordingLogSink : public IFrameLogSink {
public:
    void SetPending(uint8_t type, const uint8_t* body, int length) override {
        // Copies the bytes, so the record does not depend on the caller's buffer.
        Pending.push_back({type, std::vector<uint8_t>(body, body + length)});
    }
    std::vector<CPendingRecord> Pending;
};

}  // namespace tq::test
