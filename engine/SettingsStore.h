// The per-user store of named 32-bit integers that keeps settings between runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tq {

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    // Empty when the value is absent or unreadable.
    virtual std::optional<int32_t> ReadInt(const std::string& name) = 0;
    virtual void WriteInt(const std::string& name, int32_t value) = 0;
    // Ends the writes of one group: what was written is to become durable.
    // Called once after each group is written.
    virtual void Flush() {}
};

}  // namespace tq
