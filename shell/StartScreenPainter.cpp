/*
 * Draws the start screen in two steps. StartScreenContent reduces the live state and the
 * bring-up's progress to a comparable value, and PaintStartScreen draws from that value alone. It
 * picks one of three pictures: the connecting notice, the board's ranges with the two choices, or
 * the no-connection picture. The helpers share the painter's current font, so a caller sets it
 * before drawing text.
 */
#include "shell/StartScreenPainter.h"

#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "display/StatusLine.h"
#include "engine/AnalyzerState.h"
#include "engine/BinUnits.h"
#include "resources/ArtFonts.h"
#include "resources/ArtScale.h"
#include "resources/DeviceText.h"
#include "resources/PanelArtwork.h"
#include "resources/ResourceBitmaps.h"
#include "shell/StartScreenLayout.h"

namespace tq {

namespace {

// Centred, anchored at the top, the background behind the text only.
void DrawTopCentred(QPainter& painter, const CScreenRect& box, const QString& text, CRgb ink,
                    CRgb background) {
    // The font is the one piece of text state not set here; it stays whatever the caller chose
    // last.
    painter.setPen(ink.ToQColor());
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(background.ToQColor());
    DrawDeviceText(painter, box.ToQRect(), Qt::AlignHCenter | Qt::AlignTop, text);
}

void DrawPicture(QPainter& painter, int bitmap) {
    const QImage& image = ResourceBitmap(bitmap, DeviceScale(painter));
    // A bitmap that did not load leaves the area as it was, and the text is still drawn over it.
    if (!image.isNull()) painter.drawImage(START_PICTURE_RECT.ToQRect(), image);
}

// Black outline, yellow inside.
void DrawRangesBox(QPainter& painter) {
    painter.fillRect(RANGES_BOX.ToQRect(), START_BLACK.ToQColor());
    // Filling the box shrunk by one pixel over the black one leaves a one-pixel outline.
    painter.fillRect(Grown(RANGES_BOX, -1).ToQRect(), START_YELLOW.ToQColor());
}

QString Latin1(const char* text) { return QString::fromLatin1(text); }

// Over the firmware line while the receiver's line is gone.
void DrawLinkLost(QPainter& painter) {
    painter.setFont(SystemCellFont(8));
    painter.fillRect(FIRMWARE_LINE_RECT.ToQRect(), START_BLACK.ToQColor());
    DrawTopCentred(painter, FIRMWARE_LINE_RECT, LINK_LOST_TEXT, START_YELLOW, START_BLACK);
}

void PaintConnecting(QPainter& painter, const CStartScreenContent& content) {
    DrawPicture(painter, BITMAP_START);
    DrawRangesBox(painter);
    painter.setFont(SystemCellFont(10, true));
    DrawTopCentred(painter, CONNECTING_TITLE_RECT, "Connecting to the receiver...", START_BLACK,
                   START_YELLOW);
    painter.setFont(SystemCellFont(9));
    DrawTopCentred(painter, CONNECTING_RATE_RECT,
                   QStringLiteral("Trying %1 bit/s").arg(content.LineRate), START_BLACK,
                   START_YELLOW);
    painter.fillRect(CONNECTING_BAR_RECT.ToQRect(), START_BLACK.ToQColor());
    const CScreenRect& inside = CONNECTING_BAR_INSIDE;
    painter.fillRect(inside.ToQRect(), QColor(96, 96, 96));
    // The fill goes over the grey inside, so the part not yet reached stays grey.
    painter.fillRect(QRect(inside.Left, inside.Top, content.ProgressFill, inside.Height()),
                     RECALL_BACKGROUND.ToQColor());
    // Rows 215 to 248 cover both choices and the firmware line, none of which applies before the
    // board has answered.
    painter.fillRect(QRect(0, 215, 240, 34), START_BLACK.ToQColor());
}

void PaintBoardPicture(QPainter& painter, const CStartScreenContent& content) {
    DrawPicture(painter, BITMAP_START);
    painter.setFont(SystemCellFont(10));
    DrawRangesBox(painter);
    const CStartScreenFacts& facts = content.Facts;
    for (int i = 0; i < facts.Ranges; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "%.2f MHz to %.2f MHz",
                      BinsToMHz(facts.RangeStart[size_t(i)]),
                      BinsToMHz(facts.RangeStop[size_t(i)]));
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
            .arg(Latin1(facts.FirmwareVersion.data()), Latin1(facts.SerialNumber.data()));
    DrawTopCentred(painter, FIRMWARE_LINE_RECT, firmware, START_YELLOW, START_BLACK);
    // Drawn last, because it blacks out the firmware line just written and puts its own text
    // there.
    if (facts.LinkLost) DrawLinkLost(painter);
}

}  // namespace

CStartScreenContent StartScreenContent(const CAnalyzerState& state,
                                       const std::optional<CConnectingStatus>& connecting) {
    CStartScreenContent content;
    if (connecting) {
        content.Connecting = true;
        content.LineRate = connecting->LineRate;
        // Clamped, so progress outside 0 to 1 cannot draw past the bar. The inside is 196 pixels
        // wide: 0.5 gives 98. Whole pixels also mean that progress too small to move the bar
        // leaves the content equal.
        content.ProgressFill =
            int(CONNECTING_BAR_INSIDE.Width() * std::clamp(connecting->Progress, 0.0, 1.0));
        content.Facts.LinkLost = state.LinkLost != 0;
        return content;
    }
    content.Facts = StartScreenFacts(state);
    return content;
}

void PaintStartScreen(QPainter& painter, const CStartScreenContent& content) {
    // The helpers change font, pen and background mode; the caller gets its own settings back.
    painter.save();
    if (content.Connecting) {
        PaintConnecting(painter, content);
    } else if (content.Facts.BoardAnswered) {
        PaintBoardPicture(painter, content);
    } else {
        DrawPicture(painter, BITMAP_NO_CONNECTION);
        if (content.Facts.LinkLost) DrawLinkLost(painter);
    }
    painter.restore();
}

}  // namespace tq
