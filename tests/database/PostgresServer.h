// A PostgreSQL server of the test's own: Debian's server programs run a
// fresh cluster in a temporary folder, on a Unix socket in that folder only,
// with password authentication. As root the cluster runs as `nobody` (the
// server refuses to run as root). Where no server is installed the tests
// that need it are skipped, saying so.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace tq::test {

// Runs a throwaway PostgreSQL cluster for as long as the object lives. Start finds the programs,
// makes Folder, lets initdb finish there, then leaves postgres running as a child and polls it
// until it answers. Url and Conninfo are built from Folder, so they are of use only after Start
// has returned true. Stop ends the child and removes the folder unless Keep is set; the destructor
// calls it, which also cleans up after a Start that failed halfway.
class CPostgresServer {
public:
    static constexpr const char* USER = "tq";
    static constexpr const char* PASSWORD = "Tq-s3cret-4711";
    static constexpr int PORT = 5432;  // on a socket in the folder: no clash with others

    CPostgresServer() = default;
    ~CPostgresServer() { Stop(); }
    CPostgresServer(const CPostgresServer&) = delete;
    CPostgresServer& operator=(const CPostgresServer&) = delete;

    // False with the reason the server cannot run here.
    bool Start(std::string& why) {
        const std::string bin = ServerPrograms();
        if (bin.empty()) {
            why =
                "no PostgreSQL server installed (Debian package postgresql; scripts/test "
                "installs it when run as root)";
            return false;
        }
        // mkdtemp overwrites the X's in place, so it needs the string's writable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "tqpg-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            why = "cannot make a temporary folder";
            return false;
        }
        // Set only once the directory exists; from here on Stop has something to remove, even if a
        // later step fails.
        Folder = pattern;
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr) {
                why = "running as root and there is no user 'nobody' to run the server as";
                return false;
            }
            // Copied at once, because getpwnam returns static storage that a later call may
            // overwrite. Without root both ids stay 0, which the code below and Spawn read as
            // "keep the current user".
            Uid = nobody->pw_uid;
            Gid = nobody->pw_gid;
            // mkdtemp makes the folder with mode 0700, so without this the server's user could not
            // even enter it.
            if (::chown(Folder.c_str(), Uid, Gid) != 0) {
                why = "cannot hand the temporary folder to 'nobody'";
                return false;
            }
        }
        {
            // The inner block closes the stream, so the password is on disk before initdb reads
            // it.
            std::ofstream pw(Folder + "/pw");
            pw << PASSWORD << "\n";
        }
        if (Uid != 0 && ::chown((Folder + "/pw").c_str(), Uid, Gid) != 0) {
            why = "cannot hand the password file to 'nobody'";
            return false;
        }
        ::setenv("LC_ALL", "C", 1);
        // scram-sha-256 applies to socket connections too; initdb's default there is trust, under
        // which a wrong password would be accepted. LC_ALL=C, inherited by both programs, keeps
        // the server's messages in English for tests that match their text.
        const pid_t init =
            Spawn({bin + "/initdb", "-D", Folder + "/data", "-U", USER, "--auth=scram-sha-256",
                   "--pwfile=" + Folder + "/pw", "-E", "UTF8", "--no-sync", "--no-instructions"},
                  Folder + "/initdb.log");
        if (WaitExit(init, std::chrono::seconds(120)) != 0) {
            why = "initdb failed; see " + Folder + "/initdb.log";
            Keep = true;
            return false;
        }
        // The empty listen_addresses turns TCP off, and -k puts the socket in Folder. -F skips
        // fsync, which is fine for data nobody needs after a crash.
        Server = Spawn({bin + "/postgres", "-D", Folder + "/data", "-k", Folder, "-p",
                        std::to_string(PORT), "-c", "listen_addresses=", "-F"},
                       Folder + "/server.log");
        // No password is needed here: PQping reports whether the server accepts connections, not
        // whether a login would succeed.
        const std::string ping =
            "host=" + Folder + " port=" + std::to_string(PORT) + " dbname=postgres user=" + USER;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (PQping(ping.c_str()) != PQPING_OK) {
            if (std::chrono::steady_clock::now() >= end) {
                why = "the server did not answer within 60 s; see " + Folder + "/server.log";
                Keep = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // The host part of the URL is empty and the folder is passed as the host parameter; libpq
    // takes a host starting with a slash as a socket directory. The password goes in as it is, so
    // one with characters reserved in a URL must come percent-encoded.
    std::string Url(const std::string& password = PASSWORD) const {
        return std::string("postgresql://") + USER + ":" + password + "@/postgres?host=" + Folder +
               "&port=" + std::to_string(PORT);
    }
    // A connection string for the test's own queries.
    std::string Conninfo() const {
        return "host=" + Folder + " port=" + std::to_string(PORT) +
               " dbname=postgres user=" + USER + " password=" + PASSWORD;
    }

    // May be called repeatedly: Server and Folder are reset, so a second call does nothing.
    // SIGTERM makes postgres wait for its clients to leave, so close connections first or this
    // takes the full 30 seconds and ends in SIGKILL.
    void Stop() {
        if (Server > 0) {
            ::kill(Server, SIGTERM);
            if (WaitExit(Server, std::chrono::seconds(30)) == -1) {
                ::kill(Server, SIGKILL);
                ::waitpid(Server, nullptr, 0);
            }
            Server = -1;
        }
        if (!Folder.empty() && !Keep) {
            // The error_code overload reports failures without throwing, which matters because the
            // destructor runs this.
            std::error_code ignored;
            std::filesystem::remove_all(Folder, ignored);
        }
        Folder.clear();
    }

private:
    // Returns the bin folder that sorts last as text among those with an executable postgres, so
    // .../17/bin wins over .../15/bin. When the directory is missing the loop has no entries and
    // the result is empty.
    static std::string ServerPrograms() {
        std::string best;
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator("/usr/lib/postgresql", ignored)) {
            const std::string bin = entry.path().string() + "/bin";
            if (::access((bin + "/postgres").c_str(), X_OK) == 0 && bin > best) best = bin;
        }
        return best;
    }

    pid_t Spawn(const std::vector<std::string>& args, const std::string& log) const {
        // Everything that allocates happens before the fork.
        std::vector<char*> argv;
        // argv points into the strings of args, which must stay unchanged until execv; args[0]
        // must be a full path, as execv does not search PATH.
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // O_CLOEXEC closes this descriptor at exec, while the copies dup2 puts on 1 and 2 stay
        // open.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out >= 0 && Uid != 0 && ::fchown(out, Uid, Gid) != 0) return -1;
        const pid_t pid = ::fork();
        if (pid != 0) {
            if (out >= 0) ::close(out);
            return pid;
        }
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        // The user id goes last: after setuid the process no longer has the right to change its
        // groups. _exit ends the child without flushing stdio buffers or running exit handlers
        // copied from the parent.
        if (Uid != 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Gid) != 0 || ::setuid(Uid) != 0)) {
            ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }

    // The exit status, or -1 when it did not end in time.
    static int WaitExit(pid_t pid, std::chrono::seconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                // A process killed by a signal gives 128, which differs from both success and the
                // -1 of a timeout.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            if (std::chrono::steady_clock::now() >= end) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::string Folder;
    uid_t Uid = 0;
    gid_t Gid = 0;
    pid_t Server = -1;
    bool Keep = false;  // a failed start leaves its logs to read
};

}  // namespace tq::test
