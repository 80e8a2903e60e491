/*
 * Lists the names under class/tty that have a device entry, sorts them, then climbs from each
 * one's device folder towards the sysfs root for its identity texts. Nothing is kept between
 * calls, and a class/tty that cannot be opened gives an empty list.
 */
#include "link/SerialPortScan.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tq {

namespace {

std::optional<std::string> FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    // A missing file and an empty first line both count as no name, so the climb goes on.
    if (!in || !std::getline(in, line) || line.empty()) return std::nullopt;
    return line;
}

// The nearest folder above the port's device that names a manufacturer or
// a product: the USB device a converter or card sits in.
void ReadIdentity(const std::filesystem::path& device, const std::filesystem::path& sysRoot,
                  std::optional<std::string>& manufacturer, std::optional<std::string>& product) {
    std::error_code ignored;
    const std::filesystem::path top = std::filesystem::canonical(sysRoot, ignored);
    // Links are resolved first, so parent_path climbs the real device tree; a failed resolve gives
    // an empty path and skips the loop.
    for (std::filesystem::path dir = std::filesystem::canonical(device, ignored);
         !dir.empty() && dir != top && dir != dir.root_path(); dir = dir.parent_path()) {
        // Both texts come from one folder, so they never mix two devices; either may stay empty.
        manufacturer = FirstLine(dir / "manufacturer");
        product = FirstLine(dir / "product");
        if (manufacturer || product) return;
    }
}

}  // namespace

std::vector<CPortIdentity> ScanSerialPorts(const std::string& sysRoot) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(sysRoot) / "class/tty", error)) {
        // Virtual terminals and pseudo-terminals have no device behind them.
        if (std::filesystem::exists(entry.path() / "device", error)) {
            names.push_back(entry.path().filename().string());
        }
    }
    // Directory order is unspecified; this order is textual, so ttyUSB10 precedes ttyUSB2.
    std::sort(names.begin(), names.end());
    std::vector<CPortIdentity> ports;
    for (const std::string& name : names) {
        std::optional<std::string> manufacturer, product;
        ReadIdentity(std::filesystem::path(sysRoot) / "class/tty" / name / "device", sysRoot,
                     manufacturer, product);
        const std::string device = "/dev/" + name;
        ports.push_back({manufacturer, device});
        ports.push_back({product, device});
    }
    return ports;
}

}  // namespace tq
