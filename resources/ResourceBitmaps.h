// Every bitmap the program shows, by its resource number, drawn by code on
// first use and kept. Each bitmap's drawing lives with its layout table.
#pragma once

#include <QImage>
#include <span>

namespace tq {

struct CBitmapEntry {
    int Id;
    const char* Name;  // for the artwork export: "<id>-<name>.png"
    QImage (*Draw)();
};

// The bitmaps of the measurement views and the menu strip.
std::span<const CBitmapEntry> DisplayBitmaps();
// The bitmaps of the panels, the start screen and the command bar.
std::span<const CBitmapEntry> PanelBitmaps();

// A null image for an unknown id. UI thread only.
const QImage& ResourceBitmap(int id);

}  // namespace tq
