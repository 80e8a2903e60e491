/*
 * Lists the ports through Qt and picks the receiver's device, an environment setting taking
 * precedence over the search.
 */
#include "shell/SerialPortList.h"

#include <QSerialPortInfo>

namespace tq {

namespace {
// Qt gives an empty string for a text it does not have; nullopt keeps that apart from a real name.
std::optional<std::string> Identity(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}
}  // namespace

std::vector<CPortIdentity> EnumerateSerialPorts() {
    std::vector<CPortIdentity> ports;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        const std::string device = port.systemLocation().toStdString();
        ports.push_back({Identity(port.manufacturer()), device});
        ports.push_back({Identity(port.description()), device});
    }
    return ports;
}

std::string ReceiverDevice() {
    const std::optional<std::string> setting = PortSettingFromEnvironment();
    // A setting is returned as it stands, without enumerating the ports.
    if (setting) return *setting;
    return FindCardPort(std::nullopt, EnumerateSerialPorts());
}

}  // namespace tq
