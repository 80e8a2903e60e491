// Bitmaps 266, 269, 264, 270, 267, 284, 283 and 268: the Interference ID
// pages. Each shows the interferer's name and band, its typical spectrum as
// this analyzer draws it (peak hold and live), what to look for and what to
// do, and the close, previous, next and info buttons along the bottom.
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/DisplayColours.h"
#include "resources/InterferencePages.h"
#include "resources/PanelLayout.h"
#include "resources/SurveyPanelArtwork.h"

namespace tq {

namespace {

constexpr CRgb PAGE_BACKGROUND{0, 24, 40};
constexpr CRgb NAME_INK{255, 255, 255};
constexpr CRgb BAND_INK{150, 220, 255};
constexpr CRgb LABEL_INK{200, 200, 200};
constexpr CRgb TEXT_INK{240, 240, 220};
constexpr CRgb GRID_INK{0, 120, 120};
constexpr CRgb BUTTON_FACE{200, 222, 244};
constexpr CRgb BUTTON_INK{0, 24, 56};
// An even number puts a grid line at the middle of the plot, right above the centre frequency's
// label.
constexpr int FREQUENCY_DIVISIONS = 10;

// Turns a level into a pixel row: share is 0 at the top level and 1 at the bottom one. Height less
// one makes the bottom level fall on the last row; in a plot 101 rows high, a level halfway down
// lies 50 rows below the top. Levels off the scale are held at the nearest edge.
int LevelRow(double dBm) {
    const double share = (PAGE_TOP_DBM - dBm) / (PAGE_TOP_DBM - PAGE_BOTTOM_DBM);
    const int row = PAGE_PLOT.Top + static_cast<int>(std::lround(share * (PAGE_PLOT.Height() - 1)));
    return std::clamp(row, PAGE_PLOT.Top, PAGE_PLOT.Bottom - 1);
}

QString MHzText(double mhz) { return QString::number(mhz, 'f', 0); }

void DrawGrid(QPainter& painter) {
    painter.fillRect(PAGE_PLOT.ToQRect(), QColor(PLOT_FILL));
    painter.setPen(GRID_INK.ToQColor());
    // The bottom line appears only if the step divides the level range evenly. DrawAxisLabels runs
    // the same loop, so change both together to keep labels beside their lines.
    for (double dBm = PAGE_TOP_DBM; dBm >= PAGE_BOTTOM_DBM; dBm -= PAGE_LEVEL_STEP_DB) {
        const int y = LevelRow(dBm);
        painter.drawLine(PAGE_PLOT.Left, y, PAGE_PLOT.Right - 1, y);
    }
    for (int d = 0; d <= FREQUENCY_DIVISIONS; ++d) {
        // Multiplying before dividing keeps rounding from adding up: in a plot 206 pixels wide the
        // last line falls at 205, the right edge, where ten steps of 20 would stop at 200.
        const int x = PAGE_PLOT.Left + d * (PAGE_PLOT.Width() - 1) / FREQUENCY_DIVISIONS;
        painter.drawLine(x, PAGE_PLOT.Top, x, PAGE_PLOT.Bottom - 1);
    }
}

void DrawAxisLabels(QPainter& painter, const CInterferenceSpectrum& spectrum) {
    const QFont font = ArialCellFont(12);
    for (double dBm = PAGE_TOP_DBM; dBm >= PAGE_BOTTOM_DBM; dBm -= PAGE_LEVEL_STEP_DB) {
        const int y = LevelRow(dBm);
        // Thirteen rows with y in the middle, so the number is centred on its grid line.
        const CScreenRect box{PAGE_LEVEL_LABELS.Left, y - 6, PAGE_LEVEL_LABELS.Right, y + 7};
        DrawBoxText(painter, box, QString::number(static_cast<int>(dBm)),
                    Qt::AlignRight | Qt::AlignVCenter, font, LABEL_INK);
    }
    const CScreenRect& f = PAGE_FREQUENCY_LABELS;
    const double centre = 0.5 * (spectrum.StartMHz + spectrum.StopMHz);
    DrawBoxText(painter, f, MHzText(spectrum.StartMHz), Qt::AlignLeft | Qt::AlignVCenter, font,
                LABEL_INK);
    // Centred on the plot and not on the label strip, so that the text sits under the middle grid
    // line.
    DrawBoxText(painter, {PAGE_PLOT.Left, f.Top, PAGE_PLOT.Right, f.Bottom},
                MHzText(centre) + QStringLiteral(" MHz"), Qt::AlignCenter, font, LABEL_INK);
    DrawBoxText(painter, f, MHzText(spectrum.StopMHz), Qt::AlignRight | Qt::AlignVCenter, font,
                LABEL_INK);
}

void DrawTrace(QPainter& painter, const CInterferenceSpectrum& spectrum, bool peak, CRgb ink) {
    // Asks for one level per pixel column of the plot; entry c is drawn in column Left + c.
    const std::vector<double> levels = SpectrumLevels(spectrum, peak, PAGE_PLOT.Width());
    QPolygon line;
    for (size_t c = 0; c < levels.size(); ++c) {
        line << QPoint(PAGE_PLOT.Left + static_cast<int>(c), LevelRow(levels[c]));
    }
    painter.setPen(ink.ToQColor());
    painter.drawPolyline(line);
}

void DrawLegend(QPainter& painter, const CInterferenceSpectrum& spectrum) {
    const QFont font = ArialCellFont(12, true);
    const CScreenRect& box = PAGE_LEGEND_BOX;
    const int mid = (box.Top + box.Bottom) / 2;
    // Three rows high around the middle of the box, with a gap of 3 pixels before the text at 15.
    painter.fillRect(QRect(box.Left, mid - 1, 12, 3), PAGE_PEAK_INK.ToQColor());
    DrawBoxText(painter, {box.Left + 15, box.Top, box.Left + 90, box.Bottom},
                QStringLiteral("Peak hold"), Qt::AlignLeft | Qt::AlignVCenter, font, PAGE_PEAK_INK);
    // This swatch is painted after the first caption, whose box runs on to 90, so that caption
    // must stay within 67 pixels (15 to 82) or its end is covered.
    painter.fillRect(QRect(box.Left + 82, mid - 1, 12, 3), PAGE_LIVE_INK.ToQColor());
    DrawBoxText(painter, {box.Left + 97, box.Top, box.Left + 140, box.Bottom},
                QStringLiteral("Live"), Qt::AlignLeft | Qt::AlignVCenter, font, PAGE_LIVE_INK);
    // Right-aligned in the same box as the captions, so the box must be wide enough to keep this
    // text clear of them.
    DrawBoxText(painter, box, QStringLiteral("RBW %1 kHz").arg(static_cast<int>(spectrum.RbwKHz)),
                Qt::AlignRight | Qt::AlignVCenter, ArialCellFont(12), LABEL_INK);
}

// The buttons take their places from ASSIST_PAGE_BUTTONS by position: 0 close, 1 previous, 2 next,
// 3 info. Reordering that table moves the pictures with it.
void DrawButtons(QPainter& painter) {
    const QFont font = ArialCellFont(13, true);
    DrawLabelledButton(painter, ASSIST_PAGE_BUTTONS[0], BUTTON_FACE, QStringLiteral("CLOSE"), font,
                       BUTTON_INK);
    DrawArrowButton(painter, ASSIST_PAGE_BUTTONS[1], BUTTON_FACE, EArrow::Left, BUTTON_INK);
    DrawArrowButton(painter, ASSIST_PAGE_BUTTONS[2], BUTTON_FACE, EArrow::Right, BUTTON_INK);
    DrawLabelledButton(painter, ASSIST_PAGE_BUTTONS[3], BUTTON_FACE, QStringLiteral("INFO"), font,
                       BUTTON_INK);
}

}  // namespace

// Composes one page from its table entry, text and spectrum alike. The index counts from 0 and
// must be below INTERFERENCE_PAGES; the page number printed is one higher.
QImage DrawInterferencePage(int index) {
    const CInterferencePage& page = INTERFERENCE_PAGE_TABLE[static_cast<size_t>(index)];
    QImage image = NewBitmap(FULL_VIEW_RECT.Width(), FULL_VIEW_RECT.Height(), PAGE_BACKGROUND);
    QPainter painter(&image);
    DrawBoxText(painter, PAGE_NAME_BOX, QString::fromUtf8(page.Name),
                Qt::AlignLeft | Qt::AlignVCenter, ArialCellFont(17, true), NAME_INK);
    DrawBoxText(painter, PAGE_NUMBER_BOX,
                QStringLiteral("%1/%2").arg(index + 1).arg(INTERFERENCE_PAGES),
                Qt::AlignRight | Qt::AlignVCenter, ArialCellFont(12), LABEL_INK);
    DrawBoxText(painter, PAGE_BAND_BOX, QString::fromUtf8(page.Band),
                Qt::AlignLeft | Qt::AlignVCenter, ArialCellFont(13), BAND_INK);
    // Must come before the traces, because it fills the whole plot area.
    DrawGrid(painter);
    DrawAxisLabels(painter, page.Spectrum);
    DrawTrace(painter, page.Spectrum, true, PAGE_PEAK_INK);
    // Drawn after the peak trace, so the live trace stays visible where the two share pixels.
    DrawTrace(painter, page.Spectrum, false, PAGE_LIVE_INK);
    DrawLegend(painter, page.Spectrum);
    // Wraps at the box's width and starts at its top, so a longer description grows downwards.
    DrawBoxText(painter, PAGE_TEXT_BOX, QString::fromUtf8(page.Description),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ArialCellFont(13), TEXT_INK);
    DrawButtons(painter);
    return image;
}

}  // namespace tq
