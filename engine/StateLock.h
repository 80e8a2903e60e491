// The one lock that guards the analyzer state between the receiver thread and
// the UI thread.
//
// Thread contract:
//  1. The receiver thread holds it while it dispatches one frame, waiting for
//     it rather than dropping the frame; the UI holds it only briefly.
//  2. The UI thread holds it while it handles one event (paint, stylus, timer,
//     command, posted message) and releases it around anything that blocks: a
//     reply wait, a start-up pause, a modal dialog or file chooser. The hold is
//     re-entrant, so an event nested on the same thread does not lock twice.
//  3. Nobody waits for a reply that cannot come: a command sent on the receiver
//     thread, or while no line is open, is only queued.
//  4. The log writer's pending records and the transmit queue have their own
//     small locks and are FIFOs, so nothing handed over is lost or reordered.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace tq {

class CStateLock {
public:
    void Lock();
    void Unlock();
    bool HeldByThisThread() const { return Owner.load() == std::this_thread::get_id(); }

    // Releases every level this thread holds and returns how many; Reacquire
    // takes the same depth back. Used around blocking waits.
    int ReleaseAll();
    void Reacquire(int depth);

private:
    std::mutex Mutex;
    std::atomic<std::thread::id> Owner{};
    int Depth = 0;  // touched only by the owner
};

class CStateLockGuard {
public:
    explicit CStateLockGuard(CStateLock& lock) : Lock(lock) { Lock.Lock(); }
    ~CStateLockGuard() { Lock.Unlock(); }
    CStateLockGuard(const CStateLockGuard&) = delete;
    CStateLockGuard& operator=(const CStateLockGuard&) = delete;

private:
    CStateLock& Lock;
};

// Lets go of the lock for the life of the scope if this thread holds it, so
// the other thread can run while this one blocks.
class CStateUnlockedScope {
public:
    explicit CStateUnlockedScope(CStateLock& lock)
        : Lock(lock), Depth(lock.HeldByThisThread() ? lock.ReleaseAll() : 0) {}
    ~CStateUnlockedScope() {
        if (Depth > 0) Lock.Reacquire(Depth);
    }
    CStateUnlockedScope(const CStateUnlockedScope&) = delete;
    CStateUnlockedScope& operator=(const CStateUnlockedScope&) = delete;

private:
    CStateLock& Lock;
    int Depth;
};

}  // namespace tq
