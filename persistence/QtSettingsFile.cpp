/*
 * Writes and reads the fixed-length settings file through Qt, handing failures back as Qt's text
 * and leaving it to the caller to show them.
 */
#include "persistence/QtSettingsFile.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace tq {

std::optional<std::string> WriteSettingsFile(const std::string& path,
                                             const uint8_t bytes[SETTINGS_FILE_BYTES]) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    const auto size = static_cast<qint64>(SETTINGS_FILE_BYTES);
    // A short write counts as a failure too. The text is copied before cancelWriting, which sets
    // an error of its own.
    if (file.write(reinterpret_cast<const char*>(bytes), size) != size) {
        const std::string error = file.errorString().toStdString();
        file.cancelWriting();
        return error;
    }
    // Only commit puts the new contents under the chosen name; until then an existing file stays
    // untouched.
    if (!file.commit()) return file.errorString().toStdString();
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadSettingsFile(const std::string& path, std::string& error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString().toStdString();
        return std::nullopt;
    }
    // A shorter file gives a shorter vector, so callers must go by its size.
    const QByteArray held = file.read(static_cast<qint64>(SETTINGS_FILE_BYTES));
    return std::vector<uint8_t>(held.begin(), held.end());
}

}  // namespace tq
