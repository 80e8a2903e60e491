// Bitmaps 215, 224, 225, 234, 271 and 275 to 278: the trigger panel, the
// spectrogram, persistence and histogram panels, and their help pages. The
// spectrogram panel leaves room for the colour bar the view draws over it.
#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/ModeBitmaps.h"
#include "resources/PanelLayout.h"

namespace tq {

namespace {

constexpr CRgb BUTTON_FACE{200, 208, 216};
constexpr CRgb BUTTON_INK{0, 0, 0};
// These two faces are used on the trigger panel alone, green for GO and red for STOP.
constexpr CRgb GO_FACE{96, 208, 96};
constexpr CRgb STOP_FACE{232, 96, 80};
constexpr CRgb LABEL_INK{255, 255, 255};
// Ends at x = 184, just short of the info and back buttons, which both start at x = 187, so a
// caption has to fit the width left of them.
constexpr CScreenRect CAPTION_BOX{6, 3, 184, 20};
// Each of the four panel fills is a darker shade of the matching number-box colour in
// ModeBitmaps.h, for example {0, 36, 36} behind {0, 64, 64}, so the boxes stand out from the
// panel.
constexpr CRgb TRIGGER_PANEL{0, 36, 36};
constexpr CRgb SPECTROGRAM_PANEL{0, 72, 0};
constexpr CRgb PERSISTENCE_PANEL{72, 32, 32};
constexpr CRgb HISTOGRAM_PANEL{0, 0, 128};
constexpr CRgb HELP_PANEL{40, 40, 72};
// Starts below the caption and stops at x = 182, clear of the next button at x = 187. The text
// therefore wraps at the same width whether or not a page has that button.
constexpr CScreenRect HELP_TEXT_BOX{6, 24, 182, 68};

QFont ButtonFont() { return ArialCellFont(12, true); }
QFont LabelFont() { return ArialCellFont(14, true); }

// Takes its size from PANEL_STRIP_RECT, so the artwork keeps the size of the strip it is shown in.
// The drawing functions below use panel pixels, the same coordinates as the hit rectangles.
QImage NewPanel(CRgb fill) {
    return NewBitmap(PANEL_STRIP_RECT.Width(), PANEL_STRIP_RECT.Height(), fill);
}

// The default flags centre the text vertically, so a label given the top and bottom of the number
// box beside it lines up with that box: LEVEL, its box and dBm on the trigger panel all run from
// 24 to 39.
void DrawLabel(QPainter& painter, const CScreenRect& box, const QString& text,
               int flags = Qt::AlignLeft | Qt::AlignVCenter) {
    DrawBoxText(painter, box, text, flags, LabelFont(), LABEL_INK);
}

void DrawInfoButton(QPainter& painter) {
    DrawLabelledButton(painter, INFO_BUTTON, BUTTON_FACE, QStringLiteral("info"), ButtonFont(),
                       BUTTON_INK);
}

// The order of the arguments matters: the layout tables list up before down, and swapping them
// would show each arrow on the other one's hit area.
void DrawUpDown(QPainter& painter, const CScreenRect& up, const CScreenRect& down) {
    DrawArrowButton(painter, up, BUTTON_FACE, EArrow::Up, BUTTON_INK);
    DrawArrowButton(painter, down, BUTTON_FACE, EArrow::Down, BUTTON_INK);
}

// Common frame of all the help pages: caption, wrapped text and a back button. The next button is
// drawn on request; without it that corner keeps the plain panel colour.
QImage HelpPage(const QString& caption, const QString& text, bool next) {
    QImage image = NewPanel(HELP_PANEL);
    QPainter painter(&image);
    DrawPanelCaption(painter, CAPTION_BOX, caption);
    DrawBoxText(painter, HELP_TEXT_BOX, text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                ArialCellFont(12), LABEL_INK);
    DrawLabelledButton(painter, HELP_BACK_BUTTON, BUTTON_FACE, QStringLiteral("back"), ButtonFont(),
                       BUTTON_INK);
    if (next) {
        DrawLabelledButton(painter, HELP_NEXT_BUTTON, BUTTON_FACE, QStringLiteral("next"),
                           ButtonFont(), BUTTON_INK);
    }
    return image;
}

}  // namespace

QImage DrawTriggerPanel() {
    QImage image = NewPanel(TRIGGER_PANEL);
    QPainter painter(&image);
    DrawPanelCaption(painter, CAPTION_BOX, QStringLiteral("TRIGGER-CHANNEL POWER"));
    DrawInfoButton(painter);
    DrawLabel(painter, {6, 24, 53, 39}, QStringLiteral("LEVEL"));
    // The number boxes are drawn empty here and on the other panels. Their rectangles and colours
    // are shared through ModeBitmaps.h, so a value painted later can cover exactly the same area.
    DrawFramedBox(painter, TRIGGER_LEVEL_BOX, TRIGGER_BACKGROUND);
    DrawLabel(painter, {98, 24, 131, 39}, QStringLiteral("dBm"));
    // Counting starts at 1 because entry 0 of this table is the info button, with the same
    // rectangle as INFO_BUTTON, which is already drawn.
    DrawUpDown(painter, TRIGGER_BUTTONS[1], TRIGGER_BUTTONS[2]);
    // GO and STOP share 55 pixels: a smaller face keeps STOP whole.
    const QFont narrow = ArialCellFont(9);
    DrawLabelledButton(painter, TRIGGER_BUTTONS[3], GO_FACE, QStringLiteral("GO"), narrow,
                       BUTTON_INK);
    DrawLabelledButton(painter, TRIGGER_BUTTONS[4], STOP_FACE, QStringLiteral("STOP"), narrow,
                       BUTTON_INK);
    DrawLabel(painter, {6, 46, 53, 61}, QStringLiteral("DELAY"));
    DrawFramedBox(painter, TRIGGER_DELAY_BOX, TRIGGER_BACKGROUND);
    // The two escaped bytes are the UTF-8 form of the micro sign, so the label does not depend on
    // the encoding of the source file. The escape ends before the s, which is not a hexadecimal
    // digit.
    DrawLabel(painter, {142, 46, 185, 61}, QString::fromUtf8("\xC2\xB5s"));
    // The delay box is wider than the level box, so these arrows sit further right, from x = 187
    // instead of 132.
    DrawUpDown(painter, TRIGGER_BUTTONS[5], TRIGGER_BUTTONS[6]);
    return image;
}

QImage DrawTriggerHelp1() {
    // The one help page that asks for a next button, as its text continues in DrawTriggerHelp2.
    return HelpPage(QStringLiteral("TRIGGER HELP"),
                    QStringLiteral("The receiver will be set to a 20 MHz span and a 200 kHz "
                                   "boundary, trigger is on ch pwr."),
                    true);
}

QImage DrawTriggerHelp2() {
    return HelpPage(QStringLiteral("TRIGGER HELP"),
                    QStringLiteral("Press GO to update parms and start trigger. Press STOP for "
                                   "normal measurements."),
                    false);
}

QImage DrawSpectrogramPanel() {
    QImage image = NewPanel(SPECTROGRAM_PANEL);
    QPainter painter(&image);
    DrawPanelCaption(painter, CAPTION_BOX, QStringLiteral("SPECTROGRAM DISPLAY"));
    DrawInfoButton(painter);
    DrawLabelledButton(painter, SPECTROGRAM_RESET_BUTTON, BUTTON_FACE, QStringLiteral("RESET"),
                       ButtonFont(), BUTTON_INK);
    // The labels begin at x = 115 and RESET ends at x = 52; the space between them is what stays
    // free for the colour bar.
    DrawLabel(painter, {115, 26, 152, 41}, QStringLiteral("Max"));
    DrawFramedBox(painter, SPECTROGRAM_MAX_BOX, SPECTROGRAM_BACKGROUND);
    DrawUpDown(painter, SPECTROGRAM_MAX_BUTTONS[0], SPECTROGRAM_MAX_BUTTONS[1]);
    DrawLabel(painter, {115, 48, 152, 63}, QStringLiteral("Min"));
    DrawFramedBox(painter, SPECTROGRAM_MIN_BOX, SPECTROGRAM_BACKGROUND);
    DrawUpDown(painter, SPECTROGRAM_MIN_BUTTONS[0], SPECTROGRAM_MIN_BUTTONS[1]);
    return image;
}

QImage DrawSpectrogramHelp() {
    return HelpPage(QStringLiteral("SPECTROGRAM HELP"),
                    QStringLiteral("The spectrogram screen shows the current sweep at the bottom "
                                   "and progresses up, colorizing the RSSI."),
                    false);
}

QImage DrawPersistencePanel() {
    QImage image = NewPanel(PERSISTENCE_PANEL);
    QPainter painter(&image);
    DrawPanelCaption(painter, CAPTION_BOX, QStringLiteral("PERSISTENCE DISPLAY"));
    DrawInfoButton(painter);
    // The row reads as one sentence around the number, "Persist over N sweeps", with the arrows
    // standing between the box and the last word.
    DrawLabel(painter, {6, 44, 86, 63}, QStringLiteral("Persist over"));
    DrawFramedBox(painter, PERSISTENCE_VALUE_BOX, PERSISTENCE_BACKGROUND);
    DrawUpDown(painter, PERSISTENCE_BUTTONS[0], PERSISTENCE_BUTTONS[1]);
    DrawLabel(painter, {186, 44, 236, 63}, QStringLiteral("sweeps"));
    return image;
}

QImage DrawPersistenceHelp() {
    return HelpPage(
        QStringLiteral("PERSISTENCE HELP"),
        QStringLiteral("The persist screen displays the peak of the last N number of sweeps."),
        false);
}

QImage DrawHistogramPanel() {
    QImage image = NewPanel(HISTOGRAM_PANEL);
    QPainter painter(&image);
    DrawPanelCaption(painter, CAPTION_BOX, QStringLiteral("HISTOGRAM DISPLAY"));
    DrawInfoButton(painter);
    DrawLabel(painter, {6, 45, 53, 60}, QStringLiteral("LEVEL"));
    DrawFramedBox(painter, HISTOGRAM_LEVEL_BOX, HISTOGRAM_BACKGROUND);
    DrawLabel(painter, {98, 45, 131, 60}, QStringLiteral("dBm"));
    DrawUpDown(painter, HISTOGRAM_BUTTONS[0], HISTOGRAM_BUTTONS[1]);
    // CLEAR spans x = 179 to 234, the width GO and STOP share on the trigger panel, so it can use
    // the normal button font.
    DrawLabelledButton(painter, HISTOGRAM_BUTTONS[2], BUTTON_FACE, QStringLiteral("CLEAR"),
                       ButtonFont(), BUTTON_INK);
    return image;
}

QImage DrawHistogramHelp() {
    return HelpPage(QStringLiteral("HISTOGRAM HELP"),
                    QStringLiteral("The % seen above 'LEVEL' dBm over the last 100 traces is "
                                   "shown. 'CLEAR' resets the counts."),
                    false);
}

}  // namespace tq
