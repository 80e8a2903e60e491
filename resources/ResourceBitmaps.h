// Every bitmap the program shows, by its resource number, drawn by code on
// first use and kept. Each bitmap's drawing lives with its layout table.
#pragma once

#include <QImage>
#include <span>
#include <vector>

namespace tq {

struct CBitmapEntry {
    int Id;
    const char* Name;  // for the artwork export: "<id>-<name>.png"
    QImage (*Draw)();
};

// The bitmaps of the measurement views and the menu strip.
std::span<const CBitmapEntry> DisplayBitmaps();
// The bitmaps of the keypad, the start screen and the command bar.
std::span<const CBitmapEntry> PanelBitmaps();
// The measurement panels: resolution bandwidth to marker and zoom.
std::span<const CBitmapEntry> MeasurementPanelBitmaps();
// The spectrogram, persistence and histogram views and their panels, and
// the trigger panel.
std::span<const CBitmapEntry> ModeBitmaps();
// The presets, channel shadowing, time marker and the Interference ID pages.
std::span<const CBitmapEntry> SurveyPanelBitmaps();

// Every catalogue above, for the lookup and the artwork export; a new set
// of bitmaps adds its catalogue here.
std::vector<std::span<const CBitmapEntry>> BitmapCatalogues();

// A null image for an unknown id. UI thread only.
const QImage& ResourceBitmap(int id);
// Drawn for a device of that pixel ratio: that many times larger, with the
// ratio set, so it covers the same layout pixels 1:1.
const QImage& ResourceBitmap(int id, qreal scale);

}  // namespace tq
