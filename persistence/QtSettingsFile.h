// Settings files on disk: written whole through QSaveFile, so a crash or a
// full disk never leaves half a file under the chosen name; read up to their
// fixed length and never further, and only from a regular file (a FIFO or a
// device is refused at once instead of blocking the open).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/SettingsFile.h"

namespace tq {

// The platform's text for the failure, or nothing when the file was written.
std::optional<std::string> WriteSettingsFile(const std::string& path,
                                             const uint8_t bytes[SETTINGS_FILE_BYTES]);

// What the file holds, at most SETTINGS_FILE_BYTES bytes; `error` gets the
// platform's text, or "not a regular file", when it cannot be read.
std::optional<std::vector<uint8_t>> ReadSettingsFile(const std::string& path, std::string& error);

}  // namespace tq
