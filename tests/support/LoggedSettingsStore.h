// A backing store for the settings writer that logs what reaches it, when,
// and from which thread; the log outlives the writer that owns the store.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/SettingsStore.h"
#include "persistence/SettingsGroups.h"
#include "persistence/SettingsWriter.h"

namespace tq::test {

using Clock = std::chrono::steady_clock;

struct CStoreLog {
    std::mutex Mutex;
    std::map<std::string, int32_t> Values;
    std::vector<Clock::time_point> Flushes;
    std::set<std::thread::id> Threads;
};

class CLoggedStore : public ISettingsStore {
public:
    explicit CLoggedStore(CStoreLog& log) : Log(log) {}
    std::optional<int32_t> ReadInt(const std::string& name) override {
        std::lock_guard lock(Log.Mutex);
        Log.Threads.insert(std::this_thread::get_id());
        const auto found = Log.Values.find(name);
        if (found == Log.Values.end()) return std::nullopt;
        return found->second;
    }
    void WriteInt(const std::string& name, int32_t value) override {
        std::lock_guard lock(Log.Mutex);
        Log.Threads.insert(std::this_thread::get_id());
        Log.Values[name] = value;
    }
    void Flush() override {
        std::lock_guard lock(Log.Mutex);
        Log.Threads.insert(std::this_thread::get_id());
        Log.Flushes.push_back(Clock::now());
    }

private:
    CStoreLog& Log;
};

// A writer of the program's values on a logged store, with its one-second
// interval.
inline std::unique_ptr<CSettingsWriter> WriterOn(CStoreLog& log) {
    return std::make_unique<CSettingsWriter>(std::make_unique<CLoggedStore>(log),
                                             SettingsValueNames());
}

}  // namespace tq::test
