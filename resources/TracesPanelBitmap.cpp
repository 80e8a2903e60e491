// Bitmap 212: the traces panel. One row per trace, its number on the left
// then LIVE, PEAK, FREEZE and BLANK.
#include <iterator>

#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/MeasurementPanelArtwork.h"
#include "resources/PanelLayout.h"

namespace tq {

namespace {
constexpr CRgb PANEL_BACKGROUND{24, 24, 24};
constexpr CRgb BUTTON_FACE{208, 208, 208};
constexpr CRgb BUTTON_INK{16, 16, 16};
constexpr CRgb NUMBER_INK{255, 255, 255};
constexpr int TRACE_ROWS = 3;
// The order here is the column order passed to TraceButton; a fifth label would ask it for column
// 4.
constexpr const char* COLUMN_LABELS[] = {"LIVE", "PEAK", "FREEZE", "BLANK"};
constexpr int NUMBER_LEFT = 4;
}  // namespace

QImage DrawTracesPanel() {
    QImage image = NewBitmap(PANEL_STRIP_RECT.Width(), PANEL_STRIP_RECT.Height(), PANEL_BACKGROUND);
    QPainter painter(&image);
    const QFont label = ArialCellFont(12, true);
    // Rows count from 1, since n is both the printed trace number and TraceButton's first
    // argument; columns count from 0.
    for (int n = 1; n <= TRACE_ROWS; ++n) {
        const CScreenRect first = TraceButton(n, 0);
        // The number's box takes its top and bottom from the row's first button and stops 3 pixels
        // short of it, so it follows the buttons if their layout moves. Only its left edge is
        // fixed.
        const CScreenRect number{NUMBER_LEFT, first.Top, first.Left - 3, first.Bottom};
        DrawBoxText(painter, number, QString::number(n), Qt::AlignCenter, ArialCellFont(16, true),
                    NUMBER_INK);
        for (int column = 0; column < static_cast<int>(std::size(COLUMN_LABELS)); ++column) {
            DrawLabelledButton(painter, TraceButton(n, column), BUTTON_FACE,
                               QString::fromLatin1(COLUMN_LABELS[column]), label, BUTTON_INK);
        }
    }
    return image;
}

}  // namespace tq
