#include "persistence/QtSettingsStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QString>

namespace tq {

namespace {
constexpr const char* SETTINGS_GROUP = "Tarnquill2";

QString KeyFor(const std::string& name) {
    return QString::fromLatin1(SETTINGS_GROUP) + '/' + QString::fromStdString(name);
}
}  // namespace

CQtSettingsStore::CQtSettingsStore() = default;

CQtSettingsStore::CQtSettingsStore(const std::string& iniPath) : IniPath(iniPath) {}

CQtSettingsStore::~CQtSettingsStore() = default;

QSettings& CQtSettingsStore::Settings() {
    if (!Made) {
        Made = IniPath.empty() ? std::make_unique<QSettings>("Quendalworks", "Tarnquill")
                               : std::make_unique<QSettings>(QString::fromStdString(IniPath),
                                                             QSettings::IniFormat);
    }
    return *Made;
}

std::optional<int32_t> CQtSettingsStore::ReadInt(const std::string& name) {
    const QVariant value = Settings().value(KeyFor(name));
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!value.isValid() || !ok || number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(number);
}

void CQtSettingsStore::WriteInt(const std::string& name, int32_t value) {
    Settings().setValue(KeyFor(name), value);
}

// QSettings writes its file through a temporary and a rename, so a crash
// never leaves half a file. A write also posts QSettings a request to sync
// later from its thread's event loop; this sync makes it moot, and a thread
// without an event loop would only pile such requests up.
void CQtSettingsStore::Flush() {
    Settings().sync();
    QCoreApplication::removePostedEvents(&Settings(), QEvent::UpdateRequest);
}

}  // namespace tq
