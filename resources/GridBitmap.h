// The spectrum plot's background: a framed, filled grid of 10 x 8 divisions.
#pragma once

#include <QImage>
#include <array>

namespace tq {

constexpr int GRID_WIDTH = 205;
constexpr int GRID_HEIGHT = 125;
constexpr int GRID_FRAME = 2;  // white frame width on every side
// Grid lines in image pixels; the first and last pixel of each run are painted.
constexpr std::array<int, 7> GRID_ROWS = {17, 32, 47, 62, 77, 92, 107};
constexpr std::array<int, 9> GRID_COLUMNS = {22, 42, 62, 82, 102, 122, 142, 162, 182};
constexpr int GRID_ROW_FIRST_COLUMN = 4;
constexpr int GRID_ROW_LAST_COLUMN = 200;
constexpr int GRID_COLUMN_FIRST_ROW = 3;
constexpr int GRID_COLUMN_LAST_ROW = 121;

QImage DrawSpectrumGrid();
// The same frame and grid lines over another fill.
QImage DrawGridWithFill(QRgb fill);
// The white frame around a plot of that fill, at the artwork scale.
QImage FramedGrid(QRgb fill);

}  // namespace tq
