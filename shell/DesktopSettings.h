// What the desktop program remembers beside the operator's settings: the
// window's scale and the last folder of each kind of file. Kept in the same
// per-user file under a group of its own ("Desktop"), which the settings
// groups never read or write.
#pragma once

#include <QString>
#include <optional>

#include "touch/Dialogs.h"

namespace tq {

class CDesktopSettings {
public:
    CDesktopSettings();                                 // the per-user file
    explicit CDesktopSettings(const QString& iniPath);  // a given file, for tests

    // The scale last chosen with Ctrl+Plus or Ctrl+Minus; empty after Ctrl+0.
    std::optional<double> WindowScale() const;
    void SetWindowScale(std::optional<double> scale);

    // The folder the last file of this kind was chosen in; empty when none.
    QString LastFolder(EFileKind kind) const;
    void SetLastFolder(EFileKind kind, const QString& folder);

private:
    QString IniPath;  // empty: the per-user file
};

}  // namespace tq
