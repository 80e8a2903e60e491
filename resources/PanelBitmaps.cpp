/*
 * Offers the toolbar, keypad and start-screen bitmaps as a constant table whose rows pair a number
 * and a name with the drawing function.
 */
#include "resources/PanelArtwork.h"
#include "resources/ResourceBitmaps.h"

namespace tq {

namespace {
constexpr CBitmapEntry PANEL_BITMAPS[] = {
    {BITMAP_TOOLBAR, "toolbar", DrawToolbarStrip},
    {BITMAP_KEYPAD, "keypad", DrawKeypadPanel},
    {BITMAP_NO_CONNECTION, "no-connection", DrawNoConnectionPicture},
    {BITMAP_START, "start", DrawStartPicture},
};
}  // namespace

std::span<const CBitmapEntry> PanelBitmaps() { return PANEL_BITMAPS; }

}  // namespace tq
