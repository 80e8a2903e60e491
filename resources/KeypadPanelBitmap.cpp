// Bitmap 194: the keypad panel. Title and entry boxes on the left, the key
// block on the right, every key drawn on its own hit rectangle.
#include <QPolygon>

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
        default:
            return DIGIT_FACE;
    }
}

// A solid triangle pointing left, up or down, centred in the key.
void DrawArrow(QPainter& painter, const CScreenRect& key, EKeypadKey kind, CRgb colour) {
    const int cx = (key.Left + key.Right) / 2;
    const int cy = (key.Top + key.Bottom) / 2;
    QPolygon triangle;
    if (kind == EKeypadKey::Clear) {
        triangle << QPoint(cx - 5, cy) << QPoint(cx + 1, cy - 5) << QPoint(cx + 1, cy + 5);
    } else if (kind == EKeypadKey::Up) {
        triangle << QPoint(cx, cy - 5) << QPoint(cx - 5, cy + 3) << QPoint(cx + 5, cy + 3);
    } else {
        triangle << QPoint(cx, cy + 4) << QPoint(cx - 5, cy - 4) << QPoint(cx + 5, cy - 4);
    }
    painter.setPen(colour.ToQColor());
    painter.setBrush(colour.ToQColor());
    painter.drawPolygon(triangle);
    if (kind == EKeypadKey::Clear) {
        painter.fillRect(QRect(cx + 1, cy - 1, 5, 3), colour.ToQColor());
    }
}

void DrawBox(QPainter& painter, const CScreenRect& box, CRgb fill) {
    painter.fillRect(Grown(box, 1).ToQRect(), QColor(0, 0, 0));
    painter.fillRect(box.ToQRect(), fill.ToQColor());
}

}  // namespace

QImage DrawKeypadPanel() {
    QImage image = NewBitmap(240, 70, PANEL_BACKGROUND);
    QPainter painter(&image);
    DrawBox(painter, KEYPAD_TITLE_BOX, KEYPAD_TITLE_BACKGROUND);
    DrawBox(painter, KEYPAD_ENTRY_BOX, KEYPAD_ENTRY_BACKGROUND);
    painter.fillRect(Grown(KEYPAD_BLOCK, 2).ToQRect(), QColor(24, 12, 0));

    const QFont label = ArialCellFont(16, true);
    for (const CKeypadKey& key : KEYPAD_KEYS) {
        DrawRaisedFace(painter, key.Rect, FaceOf(key.Key));
        switch (key.Key) {
            case EKeypadKey::Clear:
                DrawArrow(painter, key.Rect, key.Key, WHITE);
                break;
            case EKeypadKey::Up:
            case EKeypadKey::Down:
                DrawArrow(painter, key.Rect, key.Key, LABEL_INK);
                break;
            case EKeypadKey::Blank:
                break;
            default:
                DrawBoxText(painter, key.Rect, key.Label, Qt::AlignCenter, label, LABEL_INK);
                break;
        }
    }
    return image;
}

}  // namespace tq
