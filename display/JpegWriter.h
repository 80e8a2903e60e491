// Baseline JPEG files of a screen capture, through libjpeg. A file appears
// under its name only once it is complete: it is written beside it under a
// temporary name and renamed, so an error never leaves half a picture.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tq {

constexpr int SNAPSHOT_WIDTH = 240;
constexpr int SNAPSHOT_HEIGHT = 265;
constexpr int SNAPSHOT_QUALITY = 100;

class CJpegWriter {
public:
    // pixels: rows of width x 3 bytes (red, green, blue), the bottom row of
    // the capture first. Scanline g of the picture (0 at the top) is stored
    // row height - g, so the buffer holds at least height + 1 rows and its
    // first row is not written. An existing file is replaced. False after an
    // error, with ErrorText set.
    bool WriteJpeg(const std::string& path, int width, int height, int quality,
                   std::span<const uint8_t> pixels);

    // Set by the library's message hooks and by the file errors; a failure
    // of the file itself ends with the system's reason in parentheses.
    std::string ErrorText;
};

}  // namespace tq
