// Runs part of a test in a child process: with a limit that would stay with
// the test process (a largest file size), or on a small memory file system
// mounted for the child alone, in a mount namespace of its own (and a user
// namespace where the test does not run as root), so nothing outlives it.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace tq::test {

// The child's exit status when the file system cannot be made here.
constexpr int CHILD_SKIPPED = 77;

inline bool WriteProcText(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return bool(out.flush());
}

// The child's exit status, 128 + the signal that ended it, or -1.
inline int RunInChild(const std::function<int()>& body, const std::string& mountPoint = {},
                      size_t bytes = 0) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!mountPoint.empty()) {
            const uid_t uid = ::getuid();
            const gid_t gid = ::getgid();
            if (::unshare(CLONE_NEWNS | (uid != 0 ? CLONE_NEWUSER : 0)) != 0) _exit(CHILD_SKIPPED);
            if (uid != 0 &&
                !(WriteProcText("/proc/self/setgroups", "deny") &&
                  WriteProcText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                  WriteProcText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))) {
                _exit(CHILD_SKIPPED);
            }
            if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                _exit(CHILD_SKIPPED);
            }
            const std::string size = "size=" + std::to_string(bytes);
            if (::mount("tarnquill-test", mountPoint.c_str(), "tmpfs", 0, size.c_str()) != 0) {
                _exit(CHILD_SKIPPED);
            }
        }
        _exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace tq::test
