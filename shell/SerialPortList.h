// The machine's serial ports as the card search sees them: each port once
// with its manufacturer and once with its description, in enumeration order.
#pragma once

#include <string>
#include <vector>

#include "link/PortFinder.h"

namespace tq {

std::vector<CPortIdentity> EnumerateSerialPorts();
// TARNQUILL_PORT, else the first port that names the card, else /dev/ttyS0.
std::string ReceiverDevice();

}  // namespace tq
