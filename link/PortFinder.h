// Finding the receiver card's serial device: the TARNQUILL_PORT setting, then
// the first enumerated port whose vendor identity names the card, then the
// first serial port of the machine.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tq {

struct CPortIdentity {
    // As the system reports it; empty when it could not be read.
    std::optional<std::string> Identity;
    std::string Device;
};

constexpr const char* DEFAULT_SERIAL_DEVICE = "/dev/ttyS0";
constexpr const char* PORT_SETTING = "TARNQUILL_PORT";

bool IdentityNamesCard(const std::string& identity);

// ports: in enumeration order. setting: the TARNQUILL_PORT value, if any.
std::string FindCardPort(const std::optional<std::string>& setting,
                         const std::vector<CPortIdentity>& ports);

// The TARNQUILL_PORT environment variable, when set and not empty.
std::optional<std::string> PortSettingFromEnvironment();

}  // namespace tq
