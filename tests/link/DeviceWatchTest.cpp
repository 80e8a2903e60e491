// The device watch: which names in which folders count, and a device path
// whose folder does not exist yet seen when it appears, with no wakeups
// while nothing happens.
#include "link/DeviceWatch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "support/WaitUntil.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

// The standard folders stay watched even when a device path is configured. In /dev a name needs a
// serial prefix such as ttyUSB, ttyACM or ttyS, so tty7 does not count. A configured device in
// /dev adds its exact name to that folder's rule, which is why quatech0 counts and quatech1 does
// not.
TEST(DeviceWatch, FoldersAndTheNamesThatCount) {
    struct CCase {
        const char* Device;
        const char* Folder;
        const char* Name;
        bool Counts;
    };
    const CCase cases[] = {
        {"", "/dev", "ttyUSB0", true},
        {"", "/dev", "ttyACM3", true},
        {"", "/dev", "ttyS4", true},
        {"", "/dev", "tty7", false},
        {"", "/dev", "sda1", false},
        {"", "/dev/serial/by-id", "usb-FTDI_FT232R-if00-port0", true},
        {"/tmp/boards/left", "/tmp/boards", "left", true},
        {"/tmp/boards/left", "/tmp/boards", "right", false},
        {"/tmp/boards/left", "/dev", "ttyUSB0", true},
        {"/dev/quatech0", "/dev", "quatech0", true},
        {"/dev/quatech0", "/dev", "quatech1", false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(std::string(c.Device) + " " + c.Folder + "/" + c.Name);
        bool found = false;
        for (const CWatchedFolder& folder : SerialDeviceFolders(c.Device)) {
            if (folder.Folder != c.Folder) continue;
            // Without this flag, a row whose folder is missing from the list would pass with
            // nothing checked.
            found = true;
            EXPECT_EQ(FolderWants(folder, c.Name), c.Counts);
        }
        EXPECT_TRUE(found) << "the folder is watched";
    }
    // A device that lies in /dev must share the existing entry; a separate one would make three
    // folders.
    EXPECT_EQ(SerialDeviceFolders("/dev/ttyUSB0").size(), 2u) << "/dev once";
}

TEST(DeviceWatch, APathWhoseFolderComesLaterIsSeenWithoutWakingMeanwhile) {
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array.
    char base[] = "/tmp/tq-watch-XXXXXX";
    ASSERT_NE(::mkdtemp(base), nullptr);
    const std::string folder = std::string(base) + "/boards";
    const std::string device = folder + "/board";
    // The callback runs while this thread only sleeps or waits, so the counter must be atomic.
    std::atomic<int> appeared{0};
    CDeviceWatch watch({{folder, {"board"}, {}}}, [&] { appeared.fetch_add(1); });
    ASSERT_TRUE(watch.Start());

    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(watch.Wakeups(), 0u) << "no timer, no busy poll";
    // Something else in the folder above is not the device.
    ASSERT_EQ(::symlink("/dev/null", (std::string(base) + "/other").c_str()), 0);
    // Waiting for the wakeup first gives the zero check below its meaning, because the watch has
    // then noticed the entry and ignored it.
    ASSERT_TRUE(test::WaitUntil([&] { return watch.Wakeups() >= 1; }, 5s));
    EXPECT_EQ(appeared.load(), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_TRUE(test::WaitUntil([&] { return appeared.load() >= 1; }, 5s))
        << "a folder that comes back may already hold the device";
    const int beforeOther = appeared.load();
    ASSERT_EQ(::symlink("/dev/null", (folder + "/unrelated").c_str()), 0);
    // A link to /dev/null stands in for a device node, which would need privileges to create. It
    // is made after the unrelated entry, so if that one counted too, the total would rise by two.
    ASSERT_EQ(::symlink("/dev/null", device.c_str()), 0);
    ASSERT_TRUE(test::WaitUntil([&] { return appeared.load() > beforeOther; }, 5s));
    watch.Stop();
    EXPECT_EQ(appeared.load(), beforeOther + 1) << "the unrelated entry did not count";

    ::unlink(device.c_str());
    ::unlink((folder + "/unrelated").c_str());
    ::rmdir(folder.c_str());
    ::unlink((std::string(base) + "/other").c_str());
    ::rmdir(base);
}

}  // namespace
}  // namespace tq
