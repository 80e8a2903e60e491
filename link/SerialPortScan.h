// The machine's serial ports as the card search sees them, read from sysfs
// without Qt: each port with a device behind it, once with its USB
// manufacturer and once with its product name (empty where there is none),
// in the order of their device names.
#pragma once

#include <string>
#include <vector>

#include "link/PortFinder.h"

namespace tq {

// sysRoot: where sysfs is, "/sys" but for tests.
std::vector<CPortIdentity> ScanSerialPorts(const std::string& sysRoot = "/sys");

}  // namespace tq
