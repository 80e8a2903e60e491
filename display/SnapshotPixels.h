// A captured picture as the snapshot's pixel buffer: three bytes a pixel in
// the order red, green, blue, the capture's bottom row stored first.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

namespace tq {

std::vector<uint8_t> SnapshotPixels(const QImage& capture);

}  // namespace tq
