// The settings store on QSettings: company "Quendalworks", application
// "Tarnquill", every value in the group "Tarnquill2" as a 32-bit integer.
#pragma once

#include <memory>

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
    std::unique_ptr<QSettings> Settings;
};

}  // namespace tq
