/*
 * Paints the bitmap of menu page 1 or 2; any other page number leaves the strip as it was.
 */
#include "display/MenuStrip.h"

#include <QPainter>

#include "display/DrawResourceBitmap.h"
#include "engine/AnalyzerState.h"
#include "resources/DisplayBitmaps.h"
#include "resources/DisplayColours.h"
#include "resources/MenuLayout.h"

namespace tq {

void DrawMenuStrip(QPainter& painter, const CAnalyzerState& state, int page) {
    const CScreenRect& r = MENU_STRIP_RECT;
    if (page == 1) {
        DrawResourceBitmap(painter, BITMAP_MENU_PAGE1, r.Left, r.Top, r.Width(), r.Height());
    } else if (page == 2) {
        DrawResourceBitmap(painter, BITMAP_MENU_PAGE2, r.Left, r.Top, r.Width(), r.Height());
        for (const CBandPatch& patch : MENU_BAND_PATCHES) {
            // Band is a pointer to a member of the state. The patch has to follow the bitmap, as
            // it covers a button just drawn there.
            if (!(state.*patch.Band)) painter.fillRect(patch.Rect.ToQRect(), QColor(EMPTY_SLOT));
        }
    }
}

}  // namespace tq
