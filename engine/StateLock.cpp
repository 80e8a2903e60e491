/*
 * Makes a plain mutex re-entrant with an owner id and a depth that changes only while the mutex is
 * held.
 */
#include "engine/StateLock.h"

namespace tq {

void CStateLock::Lock() {
    if (HeldByThisThread()) {
        ++Depth;
        return;
    }
    Mutex.lock();
    Owner.store(std::this_thread::get_id());
    Depth = 1;
}

void CStateLock::Unlock() {
    if (--Depth == 0) {
        // Cleared before the mutex is freed; afterwards it could wipe the id the next holder has
        // just stored.
        Owner.store(std::thread::id{});
        Mutex.unlock();
    }
}

int CStateLock::ReleaseAll() {
    const int depth = Depth;
    Depth = 0;
    Owner.store(std::thread::id{});
    Mutex.unlock();
    return depth;
}

void CStateLock::Reacquire(int depth) {
    Mutex.lock();
    Owner.store(std::this_thread::get_id());
    Depth = depth;
}

}  // namespace tq
