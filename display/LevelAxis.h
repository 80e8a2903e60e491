// The level axis left of the plot: nine labels, 10 dB apart, from the
// reference level down, each beside its grid line.
#pragma once

#include <cstdint>

class QPainter;

namespace tq {

void DrawLevelAxis(QPainter& painter, int16_t refLvl);

}  // namespace tq
