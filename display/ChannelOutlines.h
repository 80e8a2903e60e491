// Outlines and labels of the Wi-Fi channels or 5 GHz bands over the spectrum,
// at fixed columns laid out for the 2.4 GHz and 5 GHz band presets.
#pragma once

#include <array>

#include "display/PlotPens.h"

class QPainter;

namespace tq {

class CAnalyzerState;
class CSpectrumPlot;

// A channel or band: outlines in columns Left and Right, its label between.
struct CChannelMark {
    EPlotPen Pen;  // outline pen; the label is written in its colour
    int Left;
    int Right;
    const char* Label;
};

constexpr std::array<CChannelMark, 3> FCC_CHANNELS = {{
    {PEN_YELLOW, 30, 76, "<- CH 1 ->"},
    {PEN_YELLOW, 81, 125, "<- CH 6 ->"},
    {PEN_YELLOW, 131, 175, "< CH 11 >"},
}};
constexpr std::array<CChannelMark, 3> ETSI_CHANNELS = {{
    {PEN_YELLOW, 30, 76, "<- CH 1 ->"},
    {PEN_YELLOW, 91, 135, "<- CH 7 ->"},
    {PEN_YELLOW, 151, 195, "< CH 13 >"},
}};
constexpr std::array<CChannelMark, 3> UNII_BANDS = {{
    {PEN_RED, 35, 56, "<U1>"},
    {PEN_GREEN, 57, 78, "<U2>"},
    {PEN_BLUE, 186, 207, "<U3>"},
}};

constexpr int OUTLINE_TOP = 73;
constexpr int OUTLINE_BOTTOM = 194;  // exclusive
constexpr int CHANNEL_LABEL_TOP = 180;
constexpr int CHANNEL_LABEL_BOTTOM = 190;

void DrawChannelOutlines(QPainter& painter, const CSpectrumPlot& plot, const CAnalyzerState& state);

}  // namespace tq
