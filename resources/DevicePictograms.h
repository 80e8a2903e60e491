// Small line drawings of the devices behind each kind of interference, for
// the Interference ID pages: what to look for on site.
#pragma once

#include <QPainter>
#include <cstdint>

#include "resources/LayoutTypes.h"

namespace tq {

enum class EDevicePictogram : uint8_t {
    AccessPoint,
    Laptop,
    CordlessPhone,
    MicrowaveOven,
    Headset,
    RfidReader,
    VideoCamera,
    SignalGenerator,
};

// Drawn in one colour inside the box, which is 32 x 30 pixels.
void DrawDevicePictogram(QPainter& painter, EDevicePictogram device, const CScreenRect& box,
                         CRgb ink);

}  // namespace tq
