// The card search's view of the machine's serial ports, read from a sysfs
// tree built in a temporary folder: a USB card names itself by its USB
// device's manufacturer and product, a platform port has no identity, and
// terminals without a device are no ports.
#include "link/SerialPortScan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/LogFiles.h"

namespace tq {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text << "\n";
}

// class/tty/NAME/device -> devices/PATH, as the kernel links them.
void Port(const fs::path& root, const std::string& name, const std::string& devicePath) {
    fs::create_directories(root / "devices" / devicePath);
    fs::create_directories(root / "class/tty" / name);
    fs::create_symlink(root / "devices" / devicePath, root / "class/tty" / name / "device");
}

TEST(SerialPortScan, NamesEachPortByItsUsbDeviceAndFindsTheCard) {
    test::CTempFolder folder;
    const fs::path root = folder.Path;
    Port(root, "ttyUSB1", "pci0/usb1/1-2/1-2:1.0/ttyUSB1");
    Write(root / "devices/pci0/usb1/1-2/manufacturer", "Quatech");
    Write(root / "devices/pci0/usb1/1-2/product", "SSP-100 Serial");
    Port(root, "ttyUSB0", "pci0/usb1/1-1/1-1:1.0/ttyUSB0");
    Write(root / "devices/pci0/usb1/1-1/manufacturer", "Prolific Technology Inc.");
    Port(root, "ttyS0", "platform/serial8250/tty/ttyS0");
    fs::create_directories(root / "class/tty/tty1");  // a virtual terminal

    const std::vector<CPortIdentity> ports = ScanSerialPorts(folder.Path);
    const std::vector<std::pair<std::optional<std::string>, std::string>> expected = {
        {std::nullopt, "/dev/ttyS0"},
        {std::nullopt, "/dev/ttyS0"},
        {"Prolific Technology Inc.", "/dev/ttyUSB0"},
        {std::nullopt, "/dev/ttyUSB0"},
        {"Quatech", "/dev/ttyUSB1"},
        {"SSP-100 Serial", "/dev/ttyUSB1"},
    };
    ASSERT_EQ(ports.size(), expected.size());
    for (size_t k = 0; k < ports.size(); ++k) {
        EXPECT_EQ(ports[k].Identity, expected[k].first) << k;
        EXPECT_EQ(ports[k].Device, expected[k].second) << k;
    }
    EXPECT_EQ(FindCardPort(std::nullopt, ports), "/dev/ttyUSB1");
    EXPECT_TRUE(ScanSerialPorts(folder.File("none")).empty());
}

}  // namespace
}  // namespace tq
