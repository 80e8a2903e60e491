/*
 * Checks that one thread may take the state lock repeatedly, that only the outermost guard
 * releases it, and that an unlocked scope lends it to other threads and takes it back at its end.
 */
#include "engine/StateLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tq {
namespace {

using namespace std::chrono_literals;

TEST(StateLock, NestedHoldsOnOneThreadDoNotDeadlockAndReleaseAtTheOuterEnd) {
    CStateLock lock;
    std::atomic<bool> otherGotIt{false};
    {
        CStateLockGuard outer(lock);
        {
            CStateLockGuard inner(lock);
            EXPECT_TRUE(lock.HeldByThisThread());
        }
        EXPECT_TRUE(lock.HeldByThisThread());
        std::thread other([&] {
            CStateLockGuard hold(lock);
            otherGotIt = true;
        });
        // Gives the other thread time to reach the lock; if the inner guard had released it, the
        // flag would be set by now.
        std::this_thread::sleep_for(20ms);
        EXPECT_FALSE(otherGotIt.load()) << "released by the inner guard";
        {
            // A blocking wait lets the other thread in, then takes the lock back.
            CStateUnlockedScope unlocked(lock);
            // The join has to be inside this scope: with the lock held, the other thread could
            // never finish.
            other.join();
        }
        EXPECT_TRUE(otherGotIt.load());
        EXPECT_TRUE(lock.HeldByThisThread());
    }
    EXPECT_FALSE(lock.HeldByThisThread());
}

TEST(StateLock, UnlockedScopeWithoutAHoldChangesNothing) {
    CStateLock lock;
    { CStateUnlockedScope unlocked(lock); }
    CStateLockGuard hold(lock);
    EXPECT_TRUE(lock.HeldByThisThread());
}

}  // namespace
}  // namespace tq
