/*
 * Turns inotify events into a callback when a matching entry appears. Start arms a watch for each
 * folder, then leaves the armed state to a worker thread that blocks in poll on the inotify
 * descriptor and an eventfd. HandleEvents drains the queue, filters the names and re-arms folders
 * that went or may have come back. Stop signals the eventfd and joins the worker, so the
 * destructor closes both descriptors only once nothing uses them.
 */
#include "link/DeviceWatch.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tq {

namespace {

constexpr uint32_t FOLDER_EVENTS =
    IN_CREATE | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Rights changes are left out here: on the way down to a missing folder only a new entry can help.
constexpr uint32_t ABOVE_EVENTS = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR;

// Serial devices' names under /dev: USB adapters, modems, on-board and
// PCI ports, Bluetooth serial links.
const std::vector<std::string> SERIAL_PREFIXES = {"ttyUSB", "ttyACM", "ttyS",   "ttyAMA",
                                                  "ttyXR",  "ttyCH",  "rfcomm", "serial"};

// "/dev/ttyS0" gives "/dev", "/dev" gives "/", and a bare name gives "."; the last two are where
// the climb in Arm ends.
std::string Parent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::vector<CWatchedFolder> SerialDeviceFolders(const std::string& device) {
    std::vector<CWatchedFolder> folders = {{"/dev", {}, SERIAL_PREFIXES},
                                           {"/dev/serial/by-id", {}, {""}}};
    if (device.empty()) return folders;
    const std::string folder = Parent(device);
    const std::string name = BaseName(device);
    // A device in a folder already listed adds its exact name there, so names outside the prefixes
    // are matched without a second entry for the folder.
    for (CWatchedFolder& known : folders) {
        if (known.Folder == folder) {
            known.Names.push_back(name);
            return folders;
        }
    }
    folders.push_back({folder, {name}, {}});
    return folders;
}

bool FolderWants(const CWatchedFolder& folder, const std::string& name) {
    for (const std::string& n : folder.Names) {
        if (n == name) return true;
    }
    for (const std::string& p : folder.Prefixes) {
        if (name.starts_with(p)) return true;
    }
    return false;
}

CDeviceWatch::CDeviceWatch(std::vector<CWatchedFolder> folders, std::function<void()> appeared)
    : Folders(std::move(folders)), Armed(Folders.size()), Appeared(std::move(appeared)) {}

CDeviceWatch::~CDeviceWatch() {
    Stop();
    if (Notify >= 0) ::close(Notify);
    if (StopFd >= 0) ::close(StopFd);
}

void CDeviceWatch::Arm(size_t k) {
    CArmed& armed = Armed[k];
    // Two folders may be watched through the same one (their masks added
    // up): its watch stays while the other still uses it.
    bool shared = false;
    for (size_t j = 0; j < Armed.size(); ++j) {
        shared = shared || (j != k && Armed[j].Descriptor == armed.Descriptor);
    }
    if (armed.Descriptor >= 0 && !shared) ::inotify_rm_watch(Notify, armed.Descriptor);
    armed = {};
    std::string path = Folders[k].Folder;
    while (!IsFolder(path) && path != "/" && path != ".") path = Parent(path);
    armed.Above = path != Folders[k].Folder;
    armed.Path = path;
    // inotify keeps one descriptor per directory, so without IN_MASK_ADD a second folder would
    // replace the first one's events. With /dev/serial missing, by-id climbs to /dev and shares
    // its watch.
    const uint32_t events = (armed.Above ? ABOVE_EVENTS : FOLDER_EVENTS) | IN_MASK_ADD;
    armed.Descriptor = ::inotify_add_watch(Notify, path.c_str(), events);
}

bool CDeviceWatch::Start() {
    if (Worker.joinable()) return true;
    // Non-blocking, because HandleEvents reads until the queue is empty and would otherwise hang
    // there, deaf to Stop.
    if (Notify < 0) Notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (StopFd < 0) StopFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (Notify < 0 || StopFd < 0) return false;
    bool any = false;
    for (size_t k = 0; k < Folders.size(); ++k) {
        Arm(k);
        any = any || Armed[k].Descriptor >= 0;
    }
    // One armed folder is enough to run; the thread starts after arming, so Armed needs no lock.
    if (!any) return false;
    Worker = std::thread(&CDeviceWatch::Run, this);
    return true;
}

void CDeviceWatch::Stop() {
    if (!Worker.joinable()) return;
    const uint64_t one = 1;
    while (::write(StopFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
    Worker.join();
}

bool CDeviceWatch::HandleEvents() {
    alignas(inotify_event) char buffer[8192];
    bool wanted = false;
    std::vector<size_t> rearm;
    for (;;) {
        const ssize_t n = ::read(Notify, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Records vary in length: len counts the name with its zero padding, which the string
            // built below stops at.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const std::string name = event->len > 0 ? std::string(event->name) : std::string();
            // No early exit on a match, since several folders can share one descriptor.
            for (size_t k = 0; k < Armed.size(); ++k) {
                if (Armed[k].Descriptor != event->wd) continue;
                if ((event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0) {
                    // The folder went (by-id goes with the last USB adapter):
                    // watch the one above until it is back.
                    rearm.push_back(k);
                } else if (Armed[k].Above) {
                    // Something appeared on the way down: perhaps the folder itself.
                    rearm.push_back(k);
                } else if (FolderWants(Folders[k], name)) {
                    wanted = true;
                }
            }
        }
    }
    // Re-arming waits until the queue is drained, because it changes the descriptors that the
    // events still being read are matched against.
    for (const size_t k : rearm) {
        Arm(k);
        // A folder that came back may already hold the device.
        if (!Armed[k].Above) wanted = true;
    }
    return wanted;
}

void CDeviceWatch::Run() {
    ::pthread_setname_np(::pthread_self(), "tq-devwatch");
    for (;;) {
        pollfd fds[2] = {{StopFd, POLLIN, 0}, {Notify, POLLIN, 0}};
        // An interrupted poll leaves revents at zero, so the pass does nothing but count and polls
        // again.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if ((fds[0].revents & POLLIN) != 0) return;
        // The callback runs once for a whole batch, however many entries matched.
        if ((fds[1].revents & POLLIN) != 0 && HandleEvents() && Appeared) Appeared();
        // Counted once handled, so a test that sees the count sees the outcome.
        WakeCount.fetch_add(1);
    }
}

}  // namespace tq
