/*
 * Draws a survey waterfall as a picture with a title, a spectrum panel, axes, marker lines and a
 * colour legend, and encodes it as PNG or as an SVG that wraps the same PNG. EncodeSurveyPicture
 * makes sure Qt can draw text, then has a short-lived CPainter do the drawing. SurveyLayoutOf
 * fixes where each panel goes, and the drawing methods share that layout, with one pixel for each
 * waterfall cell. The waterfall is written straight into the image's pixels first, and lines and
 * text go over it.
 */
#include "survey/SurveyImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/HeatScale.h"
#include "survey/SurveyLevels.h"

namespace tq {

namespace {

constexpr int TITLE_HEIGHT = 24;
constexpr int SPECTRUM_HEIGHT = 140;
constexpr int PANEL_GAP = 10;
constexpr int AXIS_HEIGHT = 20;
constexpr int LEFT_MARGIN = 72;
// Holds the 12 pixel gap before the legend, its 14 pixel bar and a 5 pixel gap, which leaves 65
// pixels for the level labels. Longer text would be cut off at the image's edge.
constexpr int RIGHT_MARGIN = 96;
constexpr int LEGEND_WIDTH = 14;
constexpr int FONT_PIXELS = 11;
constexpr int MIN_LABEL_ROWS = 48;
// Matches the 90 pixel box that DrawFrequencyAxis gives each label, so neighbours at this spacing
// meet without overlapping. Change the two together.
constexpr int MIN_LABEL_COLUMNS = 90;

// Qt's chatter (about the session it does not need) is no business of a
// command-line program; only its errors are said.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Qt still aborts after a fatal message once the handler returns.
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "tarnquill-log: %s\n", text.toLocal8Bit().constData());
    }
}

// Text needs a GUI application, even offscreen; a command-line program has
// none, so one is made once, on the offscreen platform.
void EnsureGuiApplication() {
    // An application the host program already made is used as it is, and its message handler and
    // platform are left alone.
    if (QCoreApplication::instance() != nullptr) return;
    qInstallMessageHandler(QuietMessages);
    // Has to be set before the application is constructed, as that is when Qt picks its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps references to argc and argv for as long as the application lives, so they are
    // static like it.
    static int argc = 1;
    static char name[] = "tarnquill-log";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

QFont LabelFont() {
    QFont font("DejaVu Sans");
    // Sized in pixels, not points, so the text fits the fixed heights above whatever resolution
    // the platform reports.
    font.setPixelSize(FONT_PIXELS);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The first step of a 1-2-5 ladder that keeps labels `least` apart.
double NiceStep(double unitsPerPixel, int least, const std::vector<double>& ladder) {
    // The ladder has to be ascending and not empty. At 0.5 dB a pixel and 24 pixels apart, 5 gives
    // 10 pixels, 10 gives 20 and 20 gives 40, so 20 is taken. When no step is wide enough the last
    // is used, and labels may then sit closer than `least`.
    for (double step : ladder) {
        if (step / unitsPerPixel >= least) return step;
    }
    return ladder.back();
}

QString Number(double value, double step) {
    // Shows just the decimals the step needs: none for 5, one for 0.5, two for 0.05.
    const int decimals = step >= 1.0 ? 0 : step >= 0.1 ? 1 : 2;
    return QString::number(value, 'f', decimals);
}

// Draws one picture and is then done with. It refers to the caller's waterfall and spec instead of
// copying them, so both must outlive it.
class CPainter {
public:
    CPainter(const CSurveyWaterfall& waterfall, const CSurveyPictureSpec& spec)
        : Waterfall(waterfall),
          Frame(waterfall.Frame()),
          Spec(spec),
          Layout(SurveyLayoutOf(waterfall.Frame())),
          Image(Layout.ImageWidth, Layout.ImageHeight, QImage::Format_RGB32) {
        Image.fill(SURVEY_BACKGROUND);
    }

    QImage Draw() {
        // Comes before the painter is opened, so that marker lines and their labels end up on top
        // of the cells.
        DrawWaterfall();
        {
            QPainter painter(&Image);
            painter.setFont(LabelFont());
            DrawTitle(painter);
            DrawSpectrum(painter);
            DrawFrequencyAxis(painter);
            DrawTimeAxis(painter);
            // Steps go before marks, so a mark on the same row covers the step's line.
            DrawTimeLines(painter, Spec.Steps, SURVEY_STEP, Qt::DashLine);
            DrawTimeLines(painter, Spec.Marks, SURVEY_MARK, Qt::SolidLine);
            DrawLegend(painter);
        }
        // The inner scope has closed the painter by now, so the image is returned with no painting
        // still active on it.
        return Image;
    }

private:
    void DrawWaterfall() {
        const CHeatScale scale(Spec.MinDbm, Spec.MaxDbm);
        for (int row = 0; row < Frame.Rows; ++row) {
            auto* line = reinterpret_cast<QRgb*>(Image.scanLine(Layout.WaterfallTop + row));
            for (int c = 0; c < Frame.Columns; ++c) {
                // Cells count sixteenths of a dBm. For -85.5 dBm the cell is -1368, and the shift
                // gives -86 where a division would give -85. NONE is tested first, as it stands
                // for a gap and not a level.
                const int16_t v = Waterfall.Cell(row, c);
                // Whole dBm, rounded down, as the live view takes them.
                line[Layout.PlotLeft + c] =
                    v == CSurveyWaterfall::NONE ? SURVEY_GAP : scale.Colour(v >> 4);
            }
        }
    }

    void DrawTitle(QPainter& painter) {
        painter.setPen(QColor::fromRgb(SURVEY_TEXT));
        painter.drawText(QRect(8, 0, Layout.ImageWidth - 16, TITLE_HEIGHT),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(Spec.Title));
    }

    void DrawSpectrum(QPainter& painter) {
        // `high` below -1e8 means no column with data has been met yet. The first one then
        // replaces `low`, because its starting 0 would otherwise beat every negative average.
        double low = 0.0, high = -1e9;
        for (int c = 0; c < Frame.Columns; ++c) {
            if (Waterfall.MaxHold(c) == CSurveyWaterfall::NONE) continue;
            low = high < -1e8 ? Waterfall.AverageDbm(c) : std::min(low, Waterfall.AverageDbm(c));
            high = std::max(high, SurveyDbm(Waterfall.MaxHold(c)));
        }
        // With no data in any column there is no scale to draw, so the panel stays empty.
        if (high < -1e8) return;
        // The range runs from the lowest average to the highest max-hold, widened to whole tens.
        // Levels from -103.2 to -47.5 give -110 to -40. The 10 dB minimum keeps yOf from dividing
        // by zero when both round to the same ten.
        const double bottom = std::floor(low / 10.0) * 10.0;
        const double top = std::max(std::ceil(high / 10.0) * 10.0, bottom + 10.0);
        const int y0 = Layout.SpectrumTop;
        const int h = Layout.SpectrumHeight;
        auto yOf = [&](double dbm) {
            // `top` lands on the panel's first row and `bottom` on its last, hence h - 1.
            return y0 + static_cast<int>(std::lround((top - dbm) / (top - bottom) * (h - 1)));
        };
        const double step = NiceStep((top - bottom) / h, 24, {5, 10, 20, 50, 100});
        for (double dbm = bottom; dbm <= top + 1e-9; dbm += step) {
            painter.setPen(QColor::fromRgb(SURVEY_GRID));
            painter.drawLine(Layout.PlotLeft, yOf(dbm), Layout.PlotLeft + Frame.Columns - 1,
                             yOf(dbm));
            painter.setPen(QColor::fromRgb(SURVEY_TEXT));
            painter.drawText(QRect(0, yOf(dbm) - 8, Layout.PlotLeft - 6, 16),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(dbm, 'f', 0) + " dBm");
        }
        // The average over the max-hold, which it can only touch from below.
        for (const auto& [colour, average] :
             {std::pair{SURVEY_MAX_HOLD, false}, {SURVEY_AVERAGE, true}}) {
            painter.setPen(QColor::fromRgb(colour));
            // -1 means there is no previous point to join. A column without data resets it, so the
            // curve breaks there instead of bridging the gap.
            int lastY = -1;
            for (int c = 0; c < Frame.Columns; ++c) {
                if (Waterfall.MaxHold(c) == CSurveyWaterfall::NONE) {
                    lastY = -1;
                    continue;
                }
                const double dbm =
                    average ? Waterfall.AverageDbm(c) : SurveyDbm(Waterfall.MaxHold(c));
                const int y = std::clamp(yOf(dbm), y0, y0 + h - 1);
                const int x = Layout.PlotLeft + c;
                // Each column gets a vertical stroke from the previous column's height to its own,
                // which keeps steep edges connected. Going from y 100 to y 130 fills rows 100 to
                // 130 of the second column.
                painter.drawLine(x, lastY < 0 ? y : lastY, x, y);
                lastY = y;
            }
        }
    }

    void DrawFrequencyAxis(QPainter& painter) {
        const double span = Frame.HighMHz - Frame.LowMHz;
        const double step =
            NiceStep(span / Frame.Columns, MIN_LABEL_COLUMNS,
                     {0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000});
        const int y = Layout.WaterfallTop + Frame.Rows;
        // Labels sit on multiples of the step, not at the left edge: from 2402 MHz with a step of
        // 10 the first is 2410. The small margin keeps a label at the very top of the range
        // despite rounding in the sum.
        for (double mhz = std::ceil(Frame.LowMHz / step) * step; mhz <= Frame.HighMHz + 1e-9;
             mhz += step) {
            // The nudge keeps a frequency on a column's boundary from rounding down into the
            // column before.
            const int x = Layout.PlotLeft + Waterfall.ColumnOf(mhz + 1e-9);
            // A label at the upper end can fall one column past the plot and is left out.
            if (x >= Layout.PlotLeft + Frame.Columns) break;
            painter.setPen(QColor::fromRgb(SURVEY_TEXT));
            painter.drawLine(x, y, x, y + 3);
            painter.drawText(QRect(x - 45, y + 3, 90, AXIS_HEIGHT - 3), Qt::AlignCenter,
                             Number(mhz, step));
        }
        painter.drawText(QRect(Layout.LegendLeft, y + 3, RIGHT_MARGIN, AXIS_HEIGHT - 3),
                         Qt::AlignLeft | Qt::AlignVCenter, "MHz");
    }

    void DrawTimeAxis(QPainter& painter) {
        if (!Spec.TimeText) return;
        const double span = Frame.LastS - Frame.FirstS;
        // For 3600 s over 600 rows, a row is 6 s. 120 s would put labels 20 rows apart and 300 s
        // puts them 50 apart, so 300 is the step.
        const double step = NiceStep(span / Frame.Rows, MIN_LABEL_ROWS,
                                     {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200,
                                      10800, 21600, 43200, 86400});
        painter.setPen(QColor::fromRgb(SURVEY_TEXT));
        // Counts from the recording's start, so labels fall at whole steps after it and not on
        // round clock times.
        for (double s = Frame.FirstS; s <= Frame.LastS + 1e-9; s += step) {
            // The last moment can map to the row after the last, so it is held on the last one.
            const int y = Layout.WaterfallTop + std::min(Waterfall.RowOf(s), Frame.Rows - 1);
            painter.drawLine(Layout.PlotLeft - 4, y, Layout.PlotLeft - 1, y);
            painter.drawText(QRect(0, y - 8, Layout.PlotLeft - 6, 16),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QString::fromStdString(Spec.TimeText(s)));
            if (!(span > 0.0)) break;
        }
    }

    void DrawTimeLines(QPainter& painter, const std::vector<CSurveyTimeLine>& lines,
                       uint32_t colour, Qt::PenStyle style) {
        for (const CSurveyTimeLine& line : lines) {
            const int row = Waterfall.RowOf(line.AtS);
            // Lines outside the time shown are skipped, not moved to the edge.
            if (row < 0 || row >= Frame.Rows) continue;
            const int y = Layout.WaterfallTop + row;
            painter.setPen(QPen(QColor::fromRgb(colour), 1, style));
            painter.drawLine(Layout.PlotLeft, y, Layout.PlotLeft + Frame.Columns - 1, y);
            const QString text = QString::fromStdString(line.Text);
            const QRect box = painter.fontMetrics().boundingRect(text).adjusted(-2, -1, 2, 1);
            // At the line's right end, above it, to hide as little as can be.
            const QRect placed(Layout.PlotLeft + Frame.Columns - 4 - box.width(), y - box.height(),
                               box.width(), box.height());
            painter.fillRect(placed, QColor::fromRgb(SURVEY_BACKGROUND));
            painter.setPen(QColor::fromRgb(colour));
            painter.drawText(placed, Qt::AlignCenter, text);
        }
    }

    void DrawLegend(QPainter& painter) {
        const CHeatScale scale(Spec.MinDbm, Spec.MaxDbm);
        const int x = Layout.LegendLeft;
        const int top = Layout.WaterfallTop;
        const int rows = Frame.Rows;
        // dB for each legend row, with MaxDbm on the first row and MinDbm on the last. From -110
        // to -30 over 161 rows that is 0.5. The max avoids a division by zero for a single row.
        const double perRow =
            static_cast<double>(Spec.MaxDbm - Spec.MinDbm) / std::max(rows - 1, 1);
        for (int r = 0; r < rows; ++r) {
            const int dbm = static_cast<int>(std::lround(Spec.MaxDbm - r * perRow));
            // Written straight into the pixels while the painter is open on the same image, so the
            // bar has to stay inside the width SurveyLayoutOf allows for it.
            auto* line = reinterpret_cast<QRgb*>(Image.scanLine(top + r));
            for (int k = 0; k < LEGEND_WIDTH; ++k) line[x + k] = scale.Colour(dbm);
        }
        painter.setPen(QColor::fromRgb(SURVEY_TEXT));
        const double step = NiceStep(perRow, 30, {1, 2, 5, 10, 20, 50});
        // In the same example the step is 20, and the labels start at -100, the first multiple not
        // below -110. That one lands 140 rows down.
        for (double dbm = std::ceil(Spec.MinDbm / step) * step; dbm <= Spec.MaxDbm + 1e-9;
             dbm += step) {
            const int y =
                top + static_cast<int>(std::lround((Spec.MaxDbm - dbm) / std::max(perRow, 1e-9)));
            painter.drawLine(x + LEGEND_WIDTH, y, x + LEGEND_WIDTH + 3, y);
            painter.drawText(QRect(x + LEGEND_WIDTH + 5, y - 8, RIGHT_MARGIN, 16),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             QString::number(dbm, 'f', 0) + " dBm");
        }
    }

    const CSurveyWaterfall& Waterfall;
    const CSurveyFrame& Frame;
    const CSurveyPictureSpec& Spec;
    // Declared before Image because members are initialised in this order and Image takes its size
    // from the layout.
    CSurveyLayout Layout;
    QImage Image;
};

}  // namespace

// Stacks the panels from the top down. A frame of 1000 columns and 600 rows puts the spectrum at
// 28, the waterfall at 178 and the legend at 1084, in an image of 1168 by 802.
CSurveyLayout SurveyLayoutOf(const CSurveyFrame& frame) {
    CSurveyLayout layout{};
    layout.PlotLeft = LEFT_MARGIN;
    layout.SpectrumTop = TITLE_HEIGHT + 4;
    layout.SpectrumHeight = SPECTRUM_HEIGHT;
    layout.WaterfallTop = layout.SpectrumTop + SPECTRUM_HEIGHT + PANEL_GAP;
    layout.LegendLeft = LEFT_MARGIN + frame.Columns + 12;
    layout.ImageWidth = LEFT_MARGIN + frame.Columns + RIGHT_MARGIN;
    layout.ImageHeight = layout.WaterfallTop + frame.Rows + AXIS_HEIGHT + 4;
    return layout;
}

bool EncodeSurveyPicture(const CSurveyWaterfall& waterfall, const CSurveyPictureSpec& spec,
                         ESurveyImageFormat format, std::string& bytes, std::string& error) {
    EnsureGuiApplication();
    const QImage image = CPainter(waterfall, spec).Draw();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // On failure only `error` is set, and `bytes` keeps what it held.
    if (!image.save(&buffer, "PNG")) {
        error = "the picture could not be encoded";
        return false;
    }
    if (format == ESurveyImageFormat::Png) {
        bytes.assign(png.constData(), static_cast<size_t>(png.size()));
        return true;
    }
    // Large enough: the fixed text takes about 170 characters and the six numbers at most ten
    // digits each.
    char head[256];
    std::snprintf(
        head, sizeof head,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
        "viewBox=\"0 0 %d %d\">\n<image width=\"%d\" height=\"%d\" href=\"data:image/png;base64,",
        image.width(), image.height(), image.width(), image.height(), image.width(),
        image.height());
    bytes = head;
    // Base64 has no quotes, ampersands or angle brackets, so it can stand in the attribute without
    // escaping.
    const QByteArray base64 = png.toBase64();
    bytes.append(base64.constData(), static_cast<size_t>(base64.size()));
    bytes += "\"/>\n</svg>\n";
    return true;
}

}  // namespace tq
