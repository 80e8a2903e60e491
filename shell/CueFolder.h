// Where the wave cues are written for QSoundEffect, which plays files: a
// folder of this run's own, removed when the program ends. Each run holds
// a lock on a file beside its folder for as long as it lives, and the
// kernel lets go of it however the run ends, so a folder whose lock is free
// was left by a run that was killed: the next start removes it.
#pragma once

#include <QString>

namespace tq {

class CCueFolder {
public:
    // parent: where the runs' folders are made; empty means the user's
    // runtime folder (a memory file system cleared at logout) or, without
    // one, the program's cache folder.
    explicit CCueFolder(QString parent = {});
    ~CCueFolder();
    CCueFolder(const CCueFolder&) = delete;
    CCueFolder& operator=(const CCueFolder&) = delete;

    // The path of a file in this run's folder. The first call removes what
    // killed runs left and makes the folder; empty when it cannot be made.
    QString FilePath(const QString& name);

    // Removes what runs that are gone left under parent.
    static void RemoveStale(const QString& parent);
    static QString DefaultParent();

    QString Parent() const { return ParentPath; }
    QString Folder() const { return FolderPath; }

private:
    bool Create();

    QString ParentPath;
    QString FolderPath;
    int LockFd = -1;
    bool Tried = false;
};

}  // namespace tq
