/*
 * Repacks a capture into one gapless byte buffer, row by row in reverse.
 */
#include "display/SnapshotPixels.h"

#include <cstring>

namespace tq {

std::vector<uint8_t> SnapshotPixels(const QImage& capture) {
    const QImage rgb = capture.convertToFormat(QImage::Format_RGB888);
    // QImage pads rows to four bytes: five pixels take 16 bytes there, 15 here.
    const size_t rowBytes = size_t(rgb.width()) * 3;
    std::vector<uint8_t> pixels(rowBytes * size_t(rgb.height()));
    for (int row = 0; row < rgb.height(); ++row) {
        const uchar* source = rgb.constScanLine(rgb.height() - 1 - row);
        std::memcpy(pixels.data() + size_t(row) * rowBytes, source, rowBytes);
    }
    return pixels;
}

}  // namespace tq
