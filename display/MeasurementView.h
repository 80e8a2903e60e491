// One display mode's part of the paint pass: background, data, axis labels
// and overlays over the plot region, in that order.
#pragma once

#include <cstdint>

class QPainter;

namespace tq {

class CAnalyzerState;

struct CViewPass {
    CAnalyzerState& State;
    uint32_t LogFileBytes;  // for the overlays' log line
};

class IMeasurementView {
public:
    virtual ~IMeasurementView() = default;
    virtual void DrawView(QPainter& painter, CViewPass& pass) = 0;
};

// DisplayMode values.
constexpr int16_t DISPLAY_SPECTRUM = 1;
constexpr int16_t DISPLAY_SPECTROGRAM = 2;
constexpr int16_t DISPLAY_PERSISTENCE = 3;
constexpr int16_t DISPLAY_HISTOGRAM = 4;

}  // namespace tq
