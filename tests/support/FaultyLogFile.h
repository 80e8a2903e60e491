// Log files for tests of the writer: the file on disk with a failure at a
// chosen step (each open, reserve, write, truncate and sync is a step), as a
// full or broken disk fails; and one that holds every write for a while, as
// a slow storage card does.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "persistence/PosixLogFile.h"

namespace tq::test {

struct CFileFaults {
    int FailAt = 0;  // the step that fails, counted from 1; 0: none
    int Error = 0;   // the error number it fails with
    // Which later steps fail too: none; those that need room on the disk
    // (a disk that stays full); all of them (a disk that died).
    enum EScope { Once, RoomFromThen, AllFromThen } Scope = Once;
    bool Partial = false;  // a failing write puts half its bytes out first
    std::atomic<int> Steps{0};
    std::atomic<int> Failed{0};
};

class CFaultyLogFile : public ILogFile {
public:
    explicit CFaultyLogFile(std::shared_ptr<CFileFaults> faults) : Faults(std::move(faults)) {}

    int Open(const std::string& path) override { return Step() ? Fault() : Disk.Open(path); }
    int WriteAt(uint64_t offset, const uint8_t* bytes, size_t n) override {
        if (!Step(true)) return Disk.WriteAt(offset, bytes, n);
        if (Faults->Partial && n > 1) Disk.WriteAt(offset, bytes, n / 2);
        return Fault();
    }
    int Reserve(uint64_t offset, uint64_t n) override {
        return Step(true) ? Fault() : Disk.Reserve(offset, n);
    }
    int Truncate(uint64_t length) override { return Step() ? Fault() : Disk.Truncate(length); }
    int Sync() override { return Step() ? Fault() : Disk.Sync(); }
    void Close() override { Disk.Close(); }

private:
    bool Step(bool needsRoom = false) {
        const int step = ++Faults->Steps;
        const int at = Faults->FailAt;
        if (at <= 0 || step < at) return false;
        if (step == at || Faults->Scope == CFileFaults::AllFromThen) return true;
        return Faults->Scope == CFileFaults::RoomFromThen && needsRoom;
    }
    int Fault() {
        ++Faults->Failed;
        return Faults->Error;
    }

    std::shared_ptr<CFileFaults> Faults;
    CPosixLogFile Disk;
};

struct CWriteHold {
    std::chrono::milliseconds PerWrite{500};
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Released = false;  // the test lets every write through at once
    int Started = 0;
    int Done = 0;
    bool InWrite = false;

    void Release() {
        {
            std::lock_guard hold(Mutex);
            Released = true;
        }
        Changed.notify_all();
    }
    int DoneCount() {
        std::lock_guard hold(Mutex);
        return Done;
    }
};

class CHeldLogFile : public ILogFile {
public:
    explicit CHeldLogFile(std::shared_ptr<CWriteHold> hold) : Hold(std::move(hold)) {}

    int Open(const std::string& path) override { return Disk.Open(path); }
    int WriteAt(uint64_t offset, const uint8_t* bytes, size_t n) override {
        {
            std::unique_lock lock(Hold->Mutex);
            ++Hold->Started;
            Hold->InWrite = true;
            Hold->Changed.wait_for(lock, Hold->PerWrite, [&] { return Hold->Released; });
        }
        const int result = Disk.WriteAt(offset, bytes, n);
        std::lock_guard lock(Hold->Mutex);
        Hold->InWrite = false;
        ++Hold->Done;
        return result;
    }
    int Reserve(uint64_t offset, uint64_t n) override { return Disk.Reserve(offset, n); }
    int Truncate(uint64_t length) override { return Disk.Truncate(length); }
    int Sync() override { return Disk.Sync(); }
    void Close() override { Disk.Close(); }

private:
    std::shared_ptr<CWriteHold> Hold;
    CPosixLogFile Disk;
};

}  // namespace tq::test
