// What every panel draws over its bitmap: numbers in their boxes and
// highlight frames around the selected button.
#pragma once

#include <QPainter>
#include <QString>

#include "resources/LayoutTypes.h"

namespace tq {

inline constexpr CRgb HIGHLIGHT_YELLOW{255, 255, 0};
inline constexpr CRgb HIGHLIGHT_WHITE{255, 255, 255};

// White text on the box's own colour (behind the text only), right-aligned
// and vertically centred, in the painter's current font.
void DrawPanelNumber(QPainter& painter, const CScreenRect& box, const QString& text,
                     CRgb background);
// The same, left-aligned: the keypad's title.
void DrawPanelTitle(QPainter& painter, const CScreenRect& box, const QString& text,
                    CRgb background);
// Three nested one-pixel frames: the rectangle, and it grown by one and two.
void DrawHighlight(QPainter& painter, const CScreenRect& rect, CRgb colour);

}  // namespace tq
