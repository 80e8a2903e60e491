// SAVE and RECALL of menu page 2: the file choosers with the settings
// file's defaults, the busy cursor, and the file read or written whole.
#pragma once

#include <cstdint>

#include "persistence/SettingsFile.h"
#include "touch/Dialogs.h"

namespace tq {

class CAnalyzerState;

constexpr const char* SETTINGS_FILE_OPEN_FAILED = "Could not open file (%s)";
// The reason given for a file with values this program never writes.
constexpr const char* SETTINGS_FILE_NOT_OURS = "not a settings file of this analyzer";

// Default name, extension and filter of both choosers.
CFileChoice SettingsFileChoice();

// Writes the current settings to a file the operator names; `block` keeps
// the display settings written. Cancelling does nothing.
void SaveSettingsFile(CAnalyzerState& state, IDialogs& dialogs,
                      uint8_t block[SETTINGS_DISPLAY_BLOCK_BYTES]);

// Reads a file the operator picks and applies it; `block` keeps what it held.
void RecallSettingsFile(CAnalyzerState& state, IDialogs& dialogs,
                        uint8_t block[SETTINGS_DISPLAY_BLOCK_BYTES]);

}  // namespace tq
