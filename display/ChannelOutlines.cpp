/*
 * Draws a pair of vertical lines and a centred label for each channel or band of one fixed table.
 * The band preset and the channel setting in the analyzer state pick the table, and without a
 * matching preset nothing is drawn.
 */
#include "display/ChannelOutlines.h"

#include <QPainter>
#include <span>

#include "display/TextBox.h"
#include "display/TracePass.h"
#include "engine/AnalyzerState.h"
#include "resources/ArtFonts.h"

namespace tq {

namespace {

void DrawMarks(QPainter& painter, const CSpectrumPlot& plot, std::span<const CChannelMark> marks) {
    // Built on the first call and kept, so later passes don't construct the font again.
    static const QFont font = ArialCellFont(12);
    for (const CChannelMark& mark : marks) {
        painter.setPen(plot.Pen(mark.Pen));
        for (int x : {mark.Left, mark.Right}) {
            painter.drawLine(QPoint(x, OUTLINE_TOP), QPoint(x, OUTLINE_BOTTOM));
        }
        CTextBox box;
        // Laid out between the two lines, touching neither; a glyph's overhang
        // may reach the column before the right line rather than be cut.
        box.Box = {mark.Left + 1, CHANNEL_LABEL_TOP, mark.Right - 1, CHANNEL_LABEL_BOTTOM};
        box.Clip = CScreenRect{mark.Left + 1, CHANNEL_LABEL_TOP, mark.Right, CHANNEL_LABEL_BOTTOM};
        box.Align = EAlign::Centre;
        // The same pen index picks the line pen and the text colour, so both stay matched.
        DrawBoxedText(painter, box, QString::fromLatin1(mark.Label), font,
                      QColor(PLOT_PEN_COLOURS[mark.Pen]), std::nullopt);
    }
}

}  // namespace

void DrawChannelOutlines(QPainter& painter, const CSpectrumPlot& plot,
                         const CAnalyzerState& state) {
    const int16_t plan = state.PanelSwitches.GetViewChannels();
    // Zero or below turns the outlines off.
    if (plan <= 0) return;
    if (state.BGPreset == 1) {
        // Setting 1 shows the FCC channels, any higher one the ETSI channels.
        DrawMarks(painter, plot, plan == 1 ? FCC_CHANNELS : ETSI_CHANNELS);
    } else if (state.APreset == 1) {
        // Any positive setting shows the same bands here.
        DrawMarks(painter, plot, UNII_BANDS);
    }
}

}  // namespace tq
