// Bitmap 218: the marker panel. The MARKER and DELTA rows, each with ON and
// the four step arrows; PEAK and CTR below; the TRACE 1 2 3 column on the right.
#include <iterator>

#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/MeasurementPanelArtwork.h"
#include "resources/PanelLayout.h"

namespace tq {

namespace {
constexpr CRgb PANEL_BACKGROUND{48, 40, 0};
constexpr CRgb BUTTON_FACE{232, 224, 168};
constexpr CRgb BUTTON_INK{48, 40, 0};
constexpr CRgb WORD_INK{255, 255, 255};
constexpr int ROW_LABEL_LEFT = 3;
// The caption is only painted, not pressed, so its box is kept here and not with the button
// rectangles.
constexpr CScreenRect TRACE_CAPTION_BOX{190, 2, 238, 16};
// Along each row: <<, <, >, >>.
constexpr EArrow ARROW_WAYS[] = {EArrow::Left, EArrow::Left, EArrow::Right, EArrow::Right};
// Read with the same index as ARROW_WAYS, so both lists and the step button rectangles must keep
// one order.
constexpr int ARROW_GLYPHS[] = {2, 1, 1, 2};

// A raised button with one or two arrow glyphs side by side.
void DrawStepButton(QPainter& painter, const CScreenRect& rect, EArrow way, int glyphs) {
    DrawRaisedFace(painter, rect, BUTTON_FACE);
    if (glyphs == 1) {
        DrawArrowGlyph(painter, rect, way, BUTTON_INK, 5);
        return;
    }
    // Each half is moved 2 pixels towards the middle to draw the pair together. On a button 18
    // pixels wide the halves 0-9 and 9-18 become 2-11 and 7-16, and the glyph centres end up 5
    // pixels apart, not 9.
    const int half = rect.Width() / 2;
    const CScreenRect left{rect.Left + 2, rect.Top, rect.Left + half + 2, rect.Bottom};
    const CScreenRect right{rect.Left + half - 2, rect.Top, rect.Right - 2, rect.Bottom};
    DrawArrowGlyph(painter, left, way, BUTTON_INK, 5);
    DrawArrowGlyph(painter, right, way, BUTTON_INK, 5);
}

// Taking the steps as a reference to an array of exactly four makes the compiler reject a row
// whose length does not match the arrow lists.
void DrawRow(QPainter& painter, const QString& name, const CScreenRect& on,
             const CScreenRect (&steps)[4], const QFont& font) {
    // The word's box is derived from the ON button: same top and bottom, ending 2 pixels before
    // it, so moving the button moves the word too.
    const CScreenRect label{ROW_LABEL_LEFT, on.Top, on.Left - 2, on.Bottom};
    DrawBoxText(painter, label, name, Qt::AlignLeft | Qt::AlignVCenter, font, WORD_INK);
    DrawLabelledButton(painter, on, BUTTON_FACE, QStringLiteral("ON"), font, BUTTON_INK);
    for (size_t i = 0; i < std::size(steps); ++i) {
        DrawStepButton(painter, steps[i], ARROW_WAYS[i], ARROW_GLYPHS[i]);
    }
}
}  // namespace

QImage DrawMarkerPanel() {
    // Only the strip's size is used. The button rectangles are painted unshifted, so they count
    // from the panel's own top left corner.
    QImage image = NewBitmap(PANEL_STRIP_RECT.Width(), PANEL_STRIP_RECT.Height(), PANEL_BACKGROUND);
    QPainter painter(&image);
    const QFont font = ArialCellFont(12, true);
    // Element 0 of MARKER_ON_BUTTONS belongs to the MARKER row and element 1 to DELTA; each must
    // be paired with the step buttons of its own row.
    DrawRow(painter, QStringLiteral("MARKER"), MARKER_ON_BUTTONS[0], MARKER_STEP_BUTTONS, font);
    DrawRow(painter, QStringLiteral("DELTA"), MARKER_ON_BUTTONS[1], DELTA_STEP_BUTTONS, font);
    DrawLabelledButton(painter, MARKER_PEAK_BUTTON, BUTTON_FACE, QStringLiteral("PEAK"), font,
                       BUTTON_INK);
    DrawLabelledButton(painter, MARKER_CENTRE_BUTTON, BUTTON_FACE, QStringLiteral("CTR"), font,
                       BUTTON_INK);
    DrawBoxText(painter, TRACE_CAPTION_BOX, QStringLiteral("TRACE"), Qt::AlignCenter, font,
                WORD_INK);
    // The index starts at 0 and the printed trace number at 1, so the first rectangle is labelled
    // 1.
    for (size_t t = 0; t < std::size(MARKER_TRACE_BUTTONS); ++t) {
        DrawLabelledButton(painter, MARKER_TRACE_BUTTONS[t], BUTTON_FACE, QString::number(t + 1),
                           font, BUTTON_INK);
    }
    return image;
}

}  // namespace tq
