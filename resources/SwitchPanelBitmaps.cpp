// Bitmaps 262, 265 and 254: the channel-shadowing and time-marker panels,
// each a caption over a row of three buttons, and the Interference ID help
// panel, a few lines of text beside its back button.
#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/PanelLayout.h"
#include "resources/SurveyPanelArtwork.h"

namespace tq {

namespace {

constexpr CRgb PANEL_BACKGROUND{0, 28, 60};
constexpr CRgb BUTTON_FACE{200, 222, 244};
constexpr CRgb OFF_FACE{240, 190, 170};
constexpr CRgb BUTTON_INK{0, 24, 56};
constexpr CRgb CAPTION_INK{255, 255, 255};
constexpr CScreenRect CAPTION_BOX{6, 2, 236, 37};
// The text wraps at 178 pixels (183 - 5). The back button's rectangle comes from a separate table,
// so a wider box has to be checked against it.
constexpr CScreenRect HELP_TEXT_BOX{5, 3, 183, 67};

// Draws the strip both three-button panels share. The array references fix the count at three, so
// a table of another size does not compile. offButton is the zero-based index of the one button
// painted in OFF_FACE.
QImage DrawCaptionOverButtons(const QString& caption, const CScreenRect (&buttons)[3],
                              const QString (&labels)[3], int offButton) {
    QImage image = NewBitmap(PANEL_STRIP_RECT.Width(), PANEL_STRIP_RECT.Height(), PANEL_BACKGROUND);
    QPainter painter(&image);
    // The captions are whole sentences, so they need word wrap to fit the 230 x 35 box.
    DrawBoxText(painter, CAPTION_BOX, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                ArialCellFont(13, true), CAPTION_INK);
    const QFont font = ArialCellFont(14, true);
    for (int k = 0; k < 3; ++k) {
        DrawLabelledButton(painter, buttons[k], k == offButton ? OFF_FACE : BUTTON_FACE, labels[k],
                           font, BUTTON_INK);
    }
    return image;
}

}  // namespace

// Label k is drawn on rectangle k, so the labels must follow the order of CHANNEL_SHADOW_BUTTONS.
// Index 2 is OFF, the last of the three.
QImage DrawChannelShadowingPanel() {
    return DrawCaptionOverButtons(
        QStringLiteral(
            "CHANNEL SHADOWING - WILL SHOW OUTLINE OF CHANNEL BOUNDARIES WHEN ACTIVATED."),
        CHANNEL_SHADOW_BUTTONS,
        {QStringLiteral("FCC/IC"), QStringLiteral("ETSI"), QStringLiteral("OFF")}, 2);
}

// OFF is the middle button here, hence index 1; RESET keeps the ordinary face.
QImage DrawTimeMarkerPanel() {
    return DrawCaptionOverButtons(
        QStringLiteral("TIME MARKER - When enabled, this feature will display the current marker "
                       "number on the grid."),
        TIME_MARKER_BUTTONS, {QStringLiteral("ON"), QStringLiteral("OFF"), QStringLiteral("RESET")},
        1);
}

QImage DrawInterferenceHelpPanel() {
    QImage image = NewBitmap(PANEL_STRIP_RECT.Width(), PANEL_STRIP_RECT.Height(), PANEL_BACKGROUND);
    QPainter painter(&image);
    DrawBoxText(painter, HELP_TEXT_BOX,
                QStringLiteral("Each page shows how one kind of interferer looks on this "
                               "analyzer. Tune to the band the page names and compare. Use < and "
                               "> to turn pages, CLOSE to go back."),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, ArialCellFont(12),
                CAPTION_INK);
    // Drawn after the text, so the button would cover any words that reached its rectangle.
    DrawLabelledButton(painter, HELP_BACK_BUTTON, BUTTON_FACE, QStringLiteral("BACK"),
                       ArialCellFont(13, true), BUTTON_INK);
    return image;
}

}  // namespace tq
