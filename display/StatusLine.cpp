/*
 * Writes one centred line under the plot: the reconnect notice while the link is lost, otherwise
 * the sweep plan.
 */
#include "display/StatusLine.h"

#include <QPainter>
#include <algorithm>

#include "display/MainViewLayout.h"
#include "display/TextBox.h"
#include "engine/AnalyzerState.h"
#include "resources/ArtFonts.h"

namespace tq {

QString StatusLineText(const CAnalyzerState& state) {
    // One nonzero byte is enough to count as a report; all three figures then come from the same
    // plan, never a mix.
    const bool reported = std::any_of(std::begin(state.LastReported), std::end(state.LastReported),
                                      [](uint8_t byte) { return byte != 0; });
    return QString::asprintf(
        "CTR=%.3f MHz SPAN=%.3f MHz RBW=%.0f kHz", reported ? state.CenterMHz : state.SetCenterMHz,
        reported ? state.SpanMHz : state.SetSpanMHz, reported ? state.RbwKHz : state.SetRbwKHz);
}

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
    DrawBoxedText(painter, box, StatusLineText(state), font, QColor(255, 255, 255),
                  QColor(0, 0, 0));
}

}  // namespace tq
