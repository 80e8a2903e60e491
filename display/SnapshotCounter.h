// The snapshot counter file: one decimal number, the number of the next
// snapshot, and a line feed. It lives in the user's data folder for the
// program and proposes the next snapshot's name.
#pragma once

#include <QString>
#include <string>

namespace tq {

constexpr const char* SNAPSHOT_COUNTER_FILE = "qzimgcnt.cnt";

// "qz%06d.jpg": 7 gives qz000007.jpg, 1000000 gives qz1000000.jpg.
std::string SnapshotFileName(int counter);

class CSnapshotCounter {
public:
    // folder: where the counter file is kept; empty means the user's data
    // folder for the program.
    explicit CSnapshotCounter(QString folder = {});

    // The leading decimal number of the file's first line (0 when there is
    // none); 1 when the file is missing, cannot be read or is not a regular
    // file (a FIFO there does not hold the snapshot up).
    int ReadCounter() const;
    // Replaces the file's content with `next`; a file that cannot be written
    // is left as it was, without a message.
    void WriteCounter(long long next) const;

    QString FolderPath() const;
    QString FilePath() const;

private:
    QString Folder;
};

}  // namespace tq
