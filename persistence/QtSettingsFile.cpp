#include "persistence/QtSettingsFile.h"

#include <unistd.h>

#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstring>

#include "persistence/ReadableFile.h"

namespace tq {

std::optional<std::string> WriteSettingsFile(const std::string& path,
                                             const uint8_t bytes[SETTINGS_FILE_BYTES]) {
    QSaveFile file(QString::fromStdString(path));
    // Unbuffered, so a write the disk refuses fails here: a refusal found
    // only by the flush at commit would still put the short file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.errorString().toStdString();
    }
    // A short write is followed by another for the rest, whose failure
    // carries the system's reason.
    qint64 written = 0;
    const auto size = static_cast<qint64>(SETTINGS_FILE_BYTES);
    while (written < size) {
        const qint64 n = file.write(reinterpret_cast<const char*>(bytes) + written, size - written);
        if (n <= 0) {
            const std::string error = file.errorString().toStdString();
            file.cancelWriting();
            return error;
        }
        written += n;
    }
    if (!file.commit()) return file.errorString().toStdString();
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadSettingsFile(const std::string& path, std::string& error) {
    const int fd = OpenRegularFile(path, error);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> held(SETTINGS_FILE_BYTES);
    size_t got = 0;
    while (got < held.size()) {
        const ssize_t n = ::read(fd, held.data() + got, held.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    held.resize(got);
    return held;
}

}  // namespace tq
