// Notices serial devices appearing: inotify on /dev, /dev/serial/by-id and
// the folder of a configured device path, on a thread of its own that sleeps
// in poll() until the system reports a change (no timer). A folder that does
// not exist yet is watched through the nearest one above it that does.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tq {

// A folder to watch and the entries in it that matter.
struct CWatchedFolder {
    std::string Folder;
    std::vector<std::string> Names;     // exact names
    std::vector<std::string> Prefixes;  // leading characters; an empty one takes every name
};

// /dev and /dev/serial/by-id, and the folder of `device` when it is given
// (the TARNQUILL_PORT setting or the device the search found).
std::vector<CWatchedFolder> SerialDeviceFolders(const std::string& device);
bool FolderWants(const CWatchedFolder& folder, const std::string& name);

class CDeviceWatch {
public:
    // `appeared` runs on the watch's thread for each entry that appears or
    // whose rights change (udev sets them after it creates a node).
    CDeviceWatch(std::vector<CWatchedFolder> folders, std::function<void()> appeared);
    ~CDeviceWatch();  // Stop
    CDeviceWatch(const CDeviceWatch&) = delete;
    CDeviceWatch& operator=(const CDeviceWatch&) = delete;

    // False when the system offers no watch; then nothing is reported.
    bool Start();
    void Stop();
    bool Running() const { return Worker.joinable(); }
    // Times the thread came back from poll(), for tests and measurements.
    uint64_t Wakeups() const { return WakeCount.load(); }

private:
    struct CArmed {
        int Descriptor = -1;
        std::string Path;  // the folder itself, or the nearest one above it
        bool Above = false;
    };

    void Arm(size_t k);
    void Run();
    // One batch of events; true when one of them matters.
    bool HandleEvents();

    std::vector<CWatchedFolder> Folders;
    std::vector<CArmed> Armed;  // one per folder; watch thread only after Start
    std::function<void()> Appeared;
    int Notify = -1;
    int StopFd = -1;
    std::thread Worker;
    std::atomic<uint64_t> WakeCount{0};
};

}  // namespace tq
