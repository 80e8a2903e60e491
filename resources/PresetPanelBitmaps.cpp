// Bitmaps 259, 258, 261 and 256: the preset panels. The band title at the
// top left, BAND at the top right, and a button per channel with its number.
#include <QFontMetrics>

#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/PanelLayout.h"
#include "resources/PresetLayout.h"
#include "resources/SurveyPanelArtwork.h"

namespace tq {

namespace {

constexpr CRgb PANEL_BACKGROUND{0, 28, 60};
constexpr CRgb BAND_FACE{255, 200, 120};
constexpr CRgb CHANNEL_FACE{200, 222, 244};
// Where a panel mixes channel widths, the buttons that differ from its
// first channel get this face, so narrow and wide channels read apart.
constexpr CRgb OTHER_WIDTH_FACE{150, 214, 170};
constexpr CRgb BUTTON_INK{0, 24, 56};

// The band title in the largest bold face, up to 12 pixels, that fits its box.
void DrawBandTitle(QPainter& painter, const QString& title) {
    int cell = 12;
    while (cell > 9 && QFontMetrics(ArialCellFont(cell, true)).horizontalAdvance(title) >
                           PRESET_TITLE_BOX.Width()) {
        --cell;
    }
    DrawPanelCaption(painter, PRESET_TITLE_BOX, title, cell);
}

QImage DrawPresetPanel(const CPresetBand& band) {
    QImage image = NewBitmap(PANEL_STRIP_RECT.Width(), PANEL_STRIP_RECT.Height(), PANEL_BACKGROUND);
    QPainter painter(&image);
    DrawBandTitle(painter, QString::fromLatin1(band.Title));
    DrawLabelledButton(painter, PRESET_BAND_BUTTON, BAND_FACE, QStringLiteral("BAND"),
                       ArialCellFont(14, true), BUTTON_INK);
    const QFont label = ArialCellFont(13, true);
    const double firstSpan = band.Channels.front().SpanMHz;
    for (const CPresetChannel& channel : band.Channels) {
        const CRgb face = channel.SpanMHz == firstSpan ? CHANNEL_FACE : OTHER_WIDTH_FACE;
        DrawLabelledButton(painter, channel.Rect, face, QString::fromLatin1(channel.Label), label,
                           BUTTON_INK);
    }
    return image;
}

}  // namespace

QImage DrawPreset900Panel() { return DrawPresetPanel(PRESET_900); }
QImage DrawPreset2400Panel() { return DrawPresetPanel(PRESET_2400); }
QImage DrawPreset4900Panel() { return DrawPresetPanel(PRESET_4900); }
QImage DrawPreset5000Panel() { return DrawPresetPanel(PRESET_5000); }

}  // namespace tq
