// Bitmap 194: the keypad panel. Title and entry boxes on the left, the key
// block on the right, every key drawn on its own hit rectangle.
#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/KeypadLayout.h"
#include "resources/PanelArtwork.h"

namespace tq {

namespace {

constexpr CRgb PANEL_BACKGROUND{64, 32, 0};
constexpr CRgb DIGIT_FACE{240, 228, 200};
constexpr CRgb UNIT_FACE{255, 200, 120};
constexpr CRgb CLEAR_FACE{208, 80, 48};
constexpr CRgb ARROW_FACE{240, 228, 200};
constexpr CRgb BLANK_FACE{96, 52, 16};
constexpr CRgb LABEL_INK{48, 24, 0};
constexpr CRgb WHITE{255, 255, 255};

CRgb FaceOf(EKeypadKey key) {
    switch (key) {
        case EKeypadKey::Giga:
        case EKeypadKey::Mega:
        case EKeypadKey::Kilo:
            return UNIT_FACE;
        case EKeypadKey::Clear:
            return CLEAR_FACE;
        case EKeypadKey::Up:
        case EKeypadKey::Down:
            return ARROW_FACE;
        case EKeypadKey::Blank:
            return BLANK_FACE;
        // The ten digits and Point end here, as would a new key without a case of its own.
        default:
            return DIGIT_FACE;
    }
}

// DrawKeypadPanel asks only for Up and Down; the clear key passes its left arrow directly.
EArrow ArrowOf(EKeypadKey key) {
    if (key == EKeypadKey::Up) return EArrow::Up;
    if (key == EKeypadKey::Down) return EArrow::Down;
    return EArrow::Left;
}

// The clear key's arrow carries a stem: a back-space.
void DrawClearStem(QPainter& painter, const CScreenRect& key, CRgb colour) {
    // For the clear key at 179-197 by 5-23 the centre is (188, 14), so the stem fills columns
    // 189-193 and rows 13-15, on the side away from where the arrow points.
    const int cx = (key.Left + key.Right) / 2;
    const int cy = (key.Top + key.Bottom) / 2;
    painter.fillRect(QRect(cx + 1, cy - 1, 5, 3), colour.ToQColor());
}

}  // namespace

QImage DrawKeypadPanel() {
    QImage image = NewBitmap(240, 70, PANEL_BACKGROUND);
    QPainter painter(&image);
    DrawFramedBox(painter, KEYPAD_TITLE_BOX, KEYPAD_TITLE_BACKGROUND);
    DrawFramedBox(painter, KEYPAD_ENTRY_BOX, KEYPAD_ENTRY_BACKGROUND);
    // The dark plate, from (120, 3) to (237, 67), has to come before the keys: it shows through
    // the 1-pixel gaps between columns and the 3-pixel gaps between rows, and painted later it
    // would cover them.
    painter.fillRect(Grown(KEYPAD_BLOCK, 2).ToQRect(), QColor(24, 12, 0));

    const QFont label = ArialCellFont(16, true);
    for (const CKeypadKey& key : KEYPAD_KEYS) {
        // The face goes down first, since the symbol or label is painted over it.
        DrawRaisedFace(painter, key.Rect, FaceOf(key.Key));
        switch (key.Key) {
            case EKeypadKey::Clear:
                DrawArrowGlyph(painter, key.Rect, EArrow::Left, WHITE);
                DrawClearStem(painter, key.Rect, WHITE);
                break;
            case EKeypadKey::Up:
            case EKeypadKey::Down:
                DrawArrowGlyph(painter, key.Rect, ArrowOf(key.Key), LABEL_INK);
                break;
            case EKeypadKey::Blank:
                break;
            // Prints the table's label. Keys with an empty label each have a case above; a new
            // symbol key needs one too, or its face stays bare.
            default:
                DrawBoxText(painter, key.Rect, key.Label, Qt::AlignCenter, label, LABEL_INK);
                break;
        }
    }
    return image;
}

}  // namespace tq
