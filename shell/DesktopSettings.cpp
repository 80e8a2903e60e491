/*
 * Reads and writes the desktop's few remembered values. Every call opens its own QSettings and
 * drops it at the end, so nothing is cached here and a change is written out when that object is
 * destroyed.
 */
#include "shell/DesktopSettings.h"

#include <QSettings>
#include <memory>

#include "shell/CommandLine.h"

namespace tq {

namespace {

constexpr const char* SCALE_KEY = "Desktop/WindowScale";

const char* FolderKey(EFileKind kind) {
    switch (kind) {
        case EFileKind::Recording:
            return "Desktop/RecordingFolder";
        case EFileKind::Snapshot:
            return "Desktop/SnapshotFolder";
        case EFileKind::Settings:
            // Leaves the switch for the return below, which also gives any other value a key.
            break;
    }
    return "Desktop/SettingsFolder";
}

// Made for each use: the settings writer's thread has its own object on the
// same file, and QSettings keeps the two in step.
std::unique_ptr<QSettings> Open(const QString& iniPath) {
    if (iniPath.isEmpty()) return std::make_unique<QSettings>("Quendalworks", "Tarnquill");
    return std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

}  // namespace

CDesktopSettings::CDesktopSettings() = default;

CDesktopSettings::CDesktopSettings(const QString& iniPath) : IniPath(iniPath) {}

std::optional<double> CDesktopSettings::WindowScale() const {
    bool ok = false;
    const double scale = Open(IniPath)->value(SCALE_KEY).toDouble(&ok);
    // A missing or unreadable entry, a NaN or a scale outside the limits of --scale counts as none
    // chosen.
    if (!ok || !(scale >= SCALE_LEAST) || scale > SCALE_MOST) return std::nullopt;
    return scale;
}

void CDesktopSettings::SetWindowScale(std::optional<double> scale) {
    const auto settings = Open(IniPath);
    if (scale) {
        settings->setValue(SCALE_KEY, *scale);
    } else {
        // With the key gone, WindowScale returns empty again.
        settings->remove(SCALE_KEY);
    }
}

QString CDesktopSettings::LastFolder(EFileKind kind) const {
    return Open(IniPath)->value(FolderKey(kind)).toString();
}

void CDesktopSettings::SetLastFolder(EFileKind kind, const QString& folder) {
    Open(IniPath)->setValue(FolderKey(kind), folder);
}

}  // namespace tq
