// The settings store the program talks to: the stored values mirrored in
// memory, and a thread of its own that alone touches the backing store. A
// group that equals what is stored costs nothing; changes reach the backing
// store at most once per interval, the last value winning, and what is still
// pending is written when the writer ends. Saves from the receiver thread
// thus never wait on a file.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/SettingsStore.h"
#include "persistence/WriterClock.h"

namespace tq {

class CSettingsWriter : public ISettingsStore {
public:
    // backing: used from the writer's thread only, from its first read on.
    // names: the values read ahead, the only ones ReadInt can return.
    // clock: what the interval is measured by (the steady clock when null);
    // it must outlive the writer.
    CSettingsWriter(std::unique_ptr<ISettingsStore> backing, std::vector<std::string> names,
                    std::chrono::milliseconds interval = std::chrono::seconds(1),
                    IWriterClock* clock = nullptr);
    ~CSettingsWriter() override;  // writes what is pending, then its thread ends
    CSettingsWriter(const CSettingsWriter&) = delete;
    CSettingsWriter& operator=(const CSettingsWriter&) = delete;

    // The value as the program last wrote it, else as stored.
    std::optional<int32_t> ReadInt(const std::string& name) override;
    // Held until Flush hands the group over.
    void WriteInt(const std::string& name, int32_t value) override;
    // Hands the values written since the last Flush to the writer's thread;
    // returns at once.
    void Flush() override;

    // How often the backing store has been written and flushed.
    int Writes() const;

private:
    void Run(std::vector<std::string> names);
    bool Differs() const;  // something handed over is not yet stored

    std::unique_ptr<ISettingsStore> Backing;
    const std::chrono::milliseconds Interval;
    CSteadyWriterClock SteadyClock;
    IWriterClock& Time;

    mutable std::mutex Mutex;
    std::condition_variable Wake;
    bool Loaded = false;
    bool Stopping = false;
    int WriteCount = 0;
    std::map<std::string, int32_t> Latest;  // what the program holds
    std::set<std::string> Unflushed;        // written since the last Flush
    std::map<std::string, int32_t> Handed;  // handed over, the last value per name
    std::map<std::string, int32_t> Stored;  // what the backing store holds
    std::thread Thread;
};

}  // namespace tq
