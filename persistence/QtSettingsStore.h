// The settings store on QSettings: company "Quendalworks", application
// "Tarnquill", every value in the group "Tarnquill2" as a 32-bit integer.
// QSettings is no thread-safe object: the store makes it on its first use, in
// the thread that uses it, and that thread must stay the only one.
#pragma once

#include <memory>
#include <string>

#include "engine/SettingsStore.h"

class QSettings;

namespace tq {

class CQtSettingsStore : public ISettingsStore {
public:
    CQtSettingsStore();                                     // the per-user store
    explicit CQtSettingsStore(const std::string& iniPath);  // a given file, for tests and tools
    ~CQtSettingsStore() override;

    std::optional<int32_t> ReadInt(const std::string& name) override;
    void WriteInt(const std::string& name, int32_t value) override;
    void Flush() override;

private:
    QSettings& Settings();

    std::string IniPath;  // empty: the per-user store
    std::unique_ptr<QSettings> Made;
};

}  // namespace tq
