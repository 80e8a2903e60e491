// The main frame's commands: their ids, the toolbar cell that shows each
// (bitmap 128, left to right), and their prompts, used as the button's tool
// tip and status tip.
#pragma once

#include <span>

namespace tq {

constexpr int ID_VIEW_SPECTRUM = 32776;
constexpr int ID_VIEW_SPECTROGRAM = 32782;
constexpr int ID_VIEW_PERSISTENCE = 32784;
constexpr int ID_VIEW_HISTOGRAM = 32785;
constexpr int ID_RECORD_START = 32774;
constexpr int ID_RECORD_STOP = 32775;
constexpr int ID_TIME_MARK = 32789;
constexpr int ID_SNAPSHOT = 32771;
constexpr int ID_APP_ABOUT = 32781;
constexpr int ID_VIEW_BANDS = 32773;

constexpr int NO_TOOLBAR_CELL = -1;

struct CCommandEntry {
    int Id;
    int ToolbarCell;     // NO_TOOLBAR_CELL: reached by its id only
    const char* Prompt;  // empty when the command has none
};

// In toolbar order; commands without a button last.
std::span<const CCommandEntry> FrameCommandTable();
const CCommandEntry* FindFrameCommand(int id);

}  // namespace tq
