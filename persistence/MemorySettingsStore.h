// A settings store held in memory: for tests, and for running without a
// per-user store.
#pragma once

#include <map>

#include "engine/SettingsStore.h"

namespace tq {

class CMemorySettingsStore : public ISettingsStore {
public:
    std::optional<int32_t> ReadInt(const std::string& name) override {
        const auto found = Values.find(name);
        if (found == Values.end()) return std::nullopt;
        return found->second;
    }
    void WriteInt(const std::string& name, int32_t value) override { Values[name] = value; }

    std::map<std::string, int32_t> Values;
};

}  // namespace tq
