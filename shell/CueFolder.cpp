/*
 * Gives one run a private folder guarded by a lock file. FilePath drives the work: its first call
 * settles the parent, sweeps out folders whose lock is free, then creates a lock file and the
 * folder that goes with it. The locked descriptor stays open in LockFd until the destructor, and a
 * negative LockFd means there is no folder. The two paths differ only by the suffix, so one is
 * derived from the other.
 */
#include "shell/CueFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tq {

namespace {

constexpr const char* LOCK_SUFFIX = ".lock";
constexpr int NAME_ATTEMPTS = 8;

// Cuts the suffix off: "run-Ab12Cd.lock" has 15 characters, less 5 leaves "run-Ab12Cd".
QString FolderOfLock(const QString& lockPath) {
    return lockPath.left(lockPath.size() - int(qstrlen(LOCK_SUFFIX)));
}

// True while `fd` is still the file at `path`: a remover that took a new
// lock file for a stale one in the moment before it was locked has
// unlinked it.
bool StillAt(int fd, const QString& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

CCueFolder::CCueFolder(QString parent) : ParentPath(std::move(parent)) {}

CCueFolder::~CCueFolder() {
    if (LockFd < 0) return;
    // The folder goes first: a folder is only ever removed with its lock.
    QDir(FolderPath).removeRecursively();
    // The descriptor is closed last, so the lock is held until both folder and lock file are gone.
    QFile::remove(FolderPath + QLatin1String(LOCK_SUFFIX));
    ::close(LockFd);
}

QString CCueFolder::DefaultParent() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return QDir(runtime).filePath(QStringLiteral("tarnquill-cues"));
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("cues"));
}

void CCueFolder::RemoveStale(const QString& parent) {
    const QDir folder(parent);
    const QStringList locks = folder.entryList(
        {QStringLiteral("run-*") + QLatin1String(LOCK_SUFFIX)}, QDir::Files | QDir::Hidden);
    for (const QString& name : locks) {
        const QString lockPath = folder.filePath(name);
        const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        // Non-blocking, so the lock of a living run fails at once and its folder is left alone.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            QDir(FolderOfLock(lockPath)).removeRecursively();
            QFile::remove(lockPath);
        }
        ::close(fd);
    }
}

bool CCueFolder::Create() {
    if (!QDir().mkpath(ParentPath)) return false;
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        QByteArray name =
            QFile::encodeName(QDir(ParentPath).filePath(QStringLiteral("run-XXXXXX.lock")));
        // Fills in the six X's in place and creates the file; the suffix length tells it where
        // they end. O_CLOEXEC keeps a started program from inheriting the descriptor, which would
        // hold the lock after this run ended.
        const int fd = ::mkostemps(name.data(), int(qstrlen(LOCK_SUFFIX)), O_CLOEXEC);
        if (fd < 0) return false;
        const QString lockPath = QFile::decodeName(name);
        // Another run's RemoveStale can lock or unlink the file between its creation and this
        // flock; a fresh name is then tried, up to NAME_ATTEMPTS times.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillAt(fd, lockPath)) {
            ::close(fd);
            continue;
        }
        const QString folder = FolderOfLock(lockPath);
        if (!QDir().mkdir(folder)) {
            QFile::remove(lockPath);
            ::close(fd);
            return false;
        }
        LockFd = fd;
        FolderPath = folder;
        return true;
    }
    return false;
}

QString CCueFolder::FilePath(const QString& name) {
    // Tried makes a failure final: later calls return an empty path without another attempt.
    if (LockFd < 0 && !Tried) {
        Tried = true;
        // Looked up when first used: the program's name is set by then.
        if (ParentPath.isEmpty()) ParentPath = DefaultParent();
        RemoveStale(ParentPath);
        Create();
    }
    if (LockFd < 0) return {};
    return QDir(FolderPath).filePath(name);
}

}  // namespace tq
