#include "display/SnapshotCounter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tq {

namespace {
constexpr qint64 LINE_LIMIT = 79;
}

std::string SnapshotFileName(int counter) {
    char name[32];
    std::snprintf(name, sizeof name, "qz%06d.jpg", counter);
    return name;
}

CSnapshotCounter::CSnapshotCounter(QString folder) : Folder(std::move(folder)) {}

QString CSnapshotCounter::FolderPath() const {
    // Looked up when used: the program's name is set after this is built.
    return Folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                            : Folder;
}

QString CSnapshotCounter::FilePath() const {
    return QDir(FolderPath()).filePath(QString::fromLatin1(SNAPSHOT_COUNTER_FILE));
}

int CSnapshotCounter::ReadCounter() const {
    // Only a regular file: a FIFO put in its place must not hold up the
    // snapshot, so the open does not wait and the kind is looked at first.
    const QByteArray path = QFile::encodeName(FilePath());
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) ::close(fd);
    if (fd < 0 || !S_ISREG(info.st_mode)) return 1;
    char line[LINE_LIMIT + 2] = {};
    ssize_t got;
    do {
        got = ::read(fd, line, LINE_LIMIT + 1);
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got < 0) return 1;
    // The first line only.
    if (char* end = static_cast<char*>(std::memchr(line, '\n', size_t(got)))) *end = 0;
    // Leading blanks, a sign and digits, as a C conversion reads them; a
    // number beyond the int range stops at its end.
    const long long value = std::strtoll(line, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

void CSnapshotCounter::WriteCounter(long long next) const {
    if (!QDir().mkpath(FolderPath())) return;
    QSaveFile file(FilePath());
    // Unbuffered: a write the disk refuses must cancel the file, not reach
    // the commit's flush, which would still put a short number in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray line = QByteArray::number(next) + '\n';
    if (file.write(line) != line.size()) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

}  // namespace tq
