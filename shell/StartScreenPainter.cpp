#include "shell/StartScreenPainter.h"

#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "display/StatusLine.h"
#include "engine/AnalyzerState.h"
#include "engine/BinUnits.h"
#include "resources/ArtFonts.h"
#include "resources/PanelArtwork.h"
#include "resources/ResourceBitmaps.h"
#include "shell/StartScreenLayout.h"

namespace tq {

namespace {

// Centred, anchored at the top, the background behind the text only.
void DrawTopCentred(QPainter& painter, const CScreenRect& box, const QString& text, CRgb ink,
                    CRgb background) {
    painter.setPen(ink.ToQColor());
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(background.ToQColor());
    painter.drawText(box.ToQRect(), Qt::AlignHCenter | Qt::AlignTop, text);
}

void DrawPicture(QPainter& painter, int bitmap) {
    const QImage& image = ResourceBitmap(bitmap);
    if (!image.isNull()) painter.drawImage(START_PICTURE_RECT.ToQRect(), image);
}

// Black outline, yellow inside.
void DrawRangesBox(QPainter& painter) {
    painter.fillRect(RANGES_BOX.ToQRect(), START_BLACK.ToQColor());
    painter.fillRect(Grown(RANGES_BOX, -1).ToQRect(), START_YELLOW.ToQColor());
}

QString FixedText(const char (&field)[32]) {
    return QString::fromLatin1(field, int(strnlen(field, sizeof field)));
}

// Over the firmware line while the receiver's line is gone.
void DrawLinkLost(QPainter& painter) {
    painter.setFont(SystemCellFont(8));
    painter.fillRect(FIRMWARE_LINE_RECT.ToQRect(), START_BLACK.ToQColor());
    DrawTopCentred(painter, FIRMWARE_LINE_RECT, LINK_LOST_TEXT, START_YELLOW, START_BLACK);
}

}  // namespace

void PaintStartScreen(QPainter& painter, const CAnalyzerState& state) {
    painter.save();
    if (state.FirmwareReplied == 0) {
        DrawPicture(painter, BITMAP_NO_CONNECTION);
        if (state.LinkLost != 0) DrawLinkLost(painter);
        painter.restore();
        return;
    }
    DrawPicture(painter, BITMAP_START);
    painter.setFont(SystemCellFont(10));
    DrawRangesBox(painter);
    for (int i = 0; i < state.CoverageRanges(); ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "%.2f MHz to %.2f MHz", BinsToMHz(state.CoverageStart[i]),
                      BinsToMHz(state.CoverageStop[i]));
        DrawTopCentred(painter, RangeLineRect(i), line, START_BLACK, START_YELLOW);
    }
    DrawTopCentred(painter, RECALL_SETTINGS_RECT, " RECALL SETTINGS ", START_YELLOW,
                   RECALL_BACKGROUND);
    DrawTopCentred(painter, FACTORY_DEFAULT_RECT, " FACTORY DEFAULT ", START_YELLOW,
                   FACTORY_BACKGROUND);

    painter.setFont(SystemCellFont(8));
    painter.fillRect(FIRMWARE_LINE_RECT.ToQRect(), START_BLACK.ToQColor());
    const QString firmware =
        QStringLiteral("(Firmware Version %1)(Serial Number %2)")
            .arg(FixedText(state.FirmwareVersion), FixedText(state.SerialNumber));
    DrawTopCentred(painter, FIRMWARE_LINE_RECT, firmware, START_YELLOW, START_BLACK);
    if (state.LinkLost != 0) DrawLinkLost(painter);
    painter.restore();
}

void PaintConnecting(QPainter& painter, const CConnectingStatus& status) {
    constexpr CScreenRect bar{20, 180, 220, 192};
    painter.save();
    DrawPicture(painter, BITMAP_START);
    DrawRangesBox(painter);
    painter.setFont(SystemCellFont(10, true));
    DrawTopCentred(painter, {0, 130, 240, 146}, "Connecting to the receiver...", START_BLACK,
                   START_YELLOW);
    painter.setFont(SystemCellFont(9));
    DrawTopCentred(painter, {0, 152, 240, 166},
                   QStringLiteral("Trying %1 bit/s").arg(status.LineRate), START_BLACK,
                   START_YELLOW);
    painter.fillRect(bar.ToQRect(), START_BLACK.ToQColor());
    const CScreenRect inside = Grown(bar, -2);
    painter.fillRect(inside.ToQRect(), QColor(96, 96, 96));
    const int filled = int(inside.Width() * std::clamp(status.Progress, 0.0, 1.0));
    painter.fillRect(QRect(inside.Left, inside.Top, filled, inside.Height()),
                     RECALL_BACKGROUND.ToQColor());
    painter.fillRect(QRect(0, 215, 240, 34), START_BLACK.ToQColor());
    painter.restore();
}

}  // namespace tq
