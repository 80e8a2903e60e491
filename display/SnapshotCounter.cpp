#include "display/SnapshotCounter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <climits>
#include <cstdio>
#include <cstdlib>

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
    QFile file(FilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return 1;
    const QByteArray line = file.readLine(LINE_LIMIT + 1);
    // Leading blanks, a sign and digits, as a C conversion reads them; a
    // number beyond the int range stops at its end.
    const long long value = std::strtoll(line.constData(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

void CSnapshotCounter::WriteCounter(long long next) const {
    if (!QDir().mkpath(FolderPath())) return;
    QSaveFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    file.write(QByteArray::number(next) + '\n');
    file.commit();
}

}  // namespace tq
