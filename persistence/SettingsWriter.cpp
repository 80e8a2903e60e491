/*
 * Mirrors integer settings in memory and lets one thread carry changes to the backing store.
 * WriteInt puts a value into Latest, Flush copies it to Handed, and Run writes whatever in Handed
 * differs from Stored. One mutex guards these maps and the flags, and Wake carries signals both
 * ways: loading done to the constructor, work or stopping to the thread. A value with no Flush
 * after it does not reach the store.
 */
#include "persistence/SettingsWriter.h"

#include <utility>

namespace tq {

CSettingsWriter::CSettingsWriter(std::unique_ptr<ISettingsStore> backing,
                                 std::vector<std::string> names, std::chrono::milliseconds interval,
                                 IWriterClock* clock)
    : Backing(std::move(backing)), Interval(interval), Time(clock ? *clock : SteadyClock) {
    // The thread starts in the body, once the members it uses are built. The wait below holds the
    // caller until the first read is in, so ReadInt finds the stored values from the start.
    Thread = std::thread([this, names = std::move(names)]() mutable { Run(std::move(names)); });
    std::unique_lock lock(Mutex);
    Wake.wait(lock, [this] { return Loaded; });
}

CSettingsWriter::~CSettingsWriter() {
    {
        std::lock_guard lock(Mutex);
        // Set under the mutex, so the thread cannot miss it between testing its condition and
        // going to sleep.
        Stopping = true;
    }
    Wake.notify_all();
    Thread.join();
}

std::optional<int32_t> CSettingsWriter::ReadInt(const std::string& name) {
    std::lock_guard lock(Mutex);
    const auto found = Latest.find(name);
    if (found == Latest.end()) return std::nullopt;
    return found->second;
}

void CSettingsWriter::WriteInt(const std::string& name, int32_t value) {
    std::lock_guard lock(Mutex);
    Latest[name] = value;
    Unflushed.insert(name);
}

void CSettingsWriter::Flush() {
    bool wake = false;
    {
        std::lock_guard lock(Mutex);
        const bool pending = Differs();
        for (const std::string& name : Unflushed) Handed[name] = Latest[name];
        Unflushed.clear();
        // Only a change of what is due needs the writer; a value that went
        // back to what is stored wakes nobody.
        wake = !pending && Differs();
    }
    if (wake) Wake.notify_all();
}

int CSettingsWriter::Writes() const {
    std::lock_guard lock(Mutex);
    return WriteCount;
}

bool CSettingsWriter::Differs() const {
    for (const auto& [name, value] : Handed) {
        const auto stored = Stored.find(name);
        if (stored == Stored.end() || stored->second != value) return true;
    }
    return false;
}

void CSettingsWriter::Run(std::vector<std::string> names) {
    std::map<std::string, int32_t> initial;
    for (const std::string& name : names) {
        if (const std::optional<int32_t> value = Backing->ReadInt(name)) initial[name] = *value;
    }
    std::unique_lock lock(Mutex);
    Stored = initial;
    Latest = std::move(initial);
    Loaded = true;
    Wake.notify_all();

    IWriterClock::Clock::time_point lastWrite;
    bool written = false;
    for (;;) {
        Wake.wait(lock, [this] { return Stopping || Differs(); });
        // Values that keep changing wait out the interval; the last one wins.
        if (!Stopping && written) {
            // Only Stopping ends this wait early. If 5 is stored and 7, then 5 again, is handed
            // over before the interval is up, nothing differs afterwards and no write is made.
            Time.WaitUntil(lock, Wake, lastWrite + Interval, [this] { return Stopping; });
        }
        // A copy, because Flush may change Handed while the lock is released for the slow write; a
        // newer value then still differs from Stored and gets another round.
        std::vector<std::pair<std::string, int32_t>> changes;
        for (const auto& [name, value] : Handed) {
            const auto stored = Stored.find(name);
            if (stored == Stored.end() || stored->second != value)
                changes.emplace_back(name, value);
        }
        if (!changes.empty()) {
            lock.unlock();
            for (const auto& [name, value] : changes) Backing->WriteInt(name, value);
            Backing->Flush();
            lock.lock();
            for (const auto& [name, value] : changes) Stored[name] = value;
            ++WriteCount;
            lastWrite = Time.Now();
            written = true;
        }
        if (Stopping && !Differs()) break;
    }
    lock.unlock();
    // Gone in the thread that used it.
    Backing.reset();
}

}  // namespace tq
