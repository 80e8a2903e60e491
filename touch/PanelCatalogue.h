// Which bitmap each panel shows and where: the 240 x 70 strip, or the whole
// view for the Interference ID pages (one bitmap per page).
#pragma once

#include <cstdint>

#include "resources/InterferencePages.h"

namespace tq {

struct CPanelEntry {
    int16_t Id;
    int Bitmap;  // 0 for the pages, whose bitmap follows the page number
    bool FullView;
};

// Null for an id that is not a panel.
const CPanelEntry* FindPanel(int16_t id);

constexpr int ASSIST_PAGES = INTERFERENCE_PAGES;
// The bitmap of Interference ID page 1..8; 0 outside that range.
int AssistPageBitmap(int page);

}  // namespace tq
