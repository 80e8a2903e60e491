// The level axis left of the plot: nine labels, 10 dB apart, from the
// reference level down, each beside its grid line.
#pragma once

#include <cstdint>

#include "resources/ScreenRect.h"

class QPainter;
class QString;

namespace tq {

void DrawLevelAxis(QPainter& painter, int16_t refLvl);

// One label of the strip left of the plot, as every view writes them: white
// on black, 12 pixels, right-aligned in its box (centred on it unless told),
// never shrunk, and clipped to the strip.
void DrawAxisLabel(QPainter& painter, const CScreenRect& box, const QString& text,
                   bool centreVertically = true);

}  // namespace tq
