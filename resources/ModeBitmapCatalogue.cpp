/*
 * Collects the view backgrounds, panels and help pages into one constant table of resource number,
 * name and drawing function. Asking for the table draws nothing: the caller gets a view of the
 * rows, and a picture is made when a row's function is called.
 */
#include "resources/ModeBitmaps.h"
#include "resources/ResourceBitmaps.h"

namespace tq {

namespace {
constexpr CBitmapEntry MODE_BITMAPS[] = {
    {BITMAP_SPECTROGRAM_BACKGROUND, "spectrogram-background", DrawSpectrogramBackground},
    {BITMAP_PERSISTENCE_GRID, "persistence-grid", DrawPersistenceGrid},
    {BITMAP_HISTOGRAM_BACKGROUND, "histogram-background", DrawHistogramBackground},
    {BITMAP_TRIGGER_PANEL, "trigger", DrawTriggerPanel},
    {BITMAP_TRIGGER_HELP1, "trigger-help-1", DrawTriggerHelp1},
    {BITMAP_TRIGGER_HELP2, "trigger-help-2", DrawTriggerHelp2},
    {BITMAP_SPECTROGRAM_PANEL, "spectrogram", DrawSpectrogramPanel},
    {BITMAP_SPECTROGRAM_HELP, "spectrogram-help", DrawSpectrogramHelp},
    {BITMAP_PERSISTENCE_PANEL, "persistence", DrawPersistencePanel},
    {BITMAP_PERSISTENCE_HELP, "persistence-help", DrawPersistenceHelp},
    {BITMAP_HISTOGRAM_PANEL, "histogram", DrawHistogramPanel},
    {BITMAP_HISTOGRAM_HELP, "histogram-help", DrawHistogramHelp},
};
}  // namespace

// The span stays valid for the whole run because the table has static storage.
std::span<const CBitmapEntry> ModeBitmaps() { return MODE_BITMAPS; }

}  // namespace tq
