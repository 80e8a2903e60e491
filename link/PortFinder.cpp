/*
 * Picks a device name by precedence: a non-empty setting, the first listed port with a matching
 * identity and a device name, then the default. The result is not checked to exist.
 */
#include "link/PortFinder.h"

#include <cstdlib>

namespace tq {

namespace {
// Serial card vendors, matched on the leading characters of the identity.
constexpr const char* CARD_VENDORS[] = {"Quatech", "CF-Serial_I-O"};
}  // namespace

bool IdentityNamesCard(const std::string& identity) {
    for (const char* vendor : CARD_VENDORS) {
        // Case-sensitive and anchored at the start: "Quatech QSP" matches, "My Quatech" does not.
        if (identity.starts_with(vendor)) return true;
    }
    return false;
}

std::string FindCardPort(const std::optional<std::string>& setting,
                         const std::vector<CPortIdentity>& ports) {
    if (setting && !setting->empty()) return *setting;
    for (const CPortIdentity& port : ports) {
        if (port.Identity && !port.Device.empty() && IdentityNamesCard(*port.Identity)) {
            return port.Device;
        }
    }
    return DEFAULT_SERIAL_DEVICE;
}

std::optional<std::string> PortSettingFromEnvironment() {
    const char* value = std::getenv(PORT_SETTING);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

}  // namespace tq
