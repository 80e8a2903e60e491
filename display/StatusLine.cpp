/*
 * Repaints the strip on each call and writes one centred text into it, either the link notice or
 * the plan's three figures.
 */
#include "display/StatusLine.h"

#include <QPainter>

#include "display/MainViewLayout.h"
#include "display/TextBox.h"
#include "engine/AnalyzerState.h"
#include "resources/ArtFonts.h"

namespace tq {

void DrawStatusLine(QPainter& painter, const CAnalyzerState& state) {
    // The text's own backing covers only its extent, so without this fill a shorter text would
    // leave the ends of a longer one standing.
    painter.fillRect(STATUS_LINE_RECT.ToQRect(), Qt::black);
    static const QFont font = ArialCellFont(12);
    CTextBox box;
    box.Box = STATUS_LINE_RECT;
    box.Align = EAlign::Centre;
    // While the line is gone the readout would show a plan nobody sweeps.
    if (state.LinkLost != 0) {
        DrawBoxedText(painter, box, QString::fromLatin1(LINK_LOST_TEXT), font, QColor(255, 255, 0),
                      QColor(0, 0, 0));
        return;
    }
    const QString text = QString::asprintf("CTR=%.3f MHz SPAN=%.3f MHz RBW=%.0f kHz",
                                           state.CenterMHz, state.SpanMHz, state.RbwKHz);
    DrawBoxedText(painter, box, text, font, QColor(255, 255, 255), QColor(0, 0, 0));
}

}  // namespace tq
