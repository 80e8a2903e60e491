// One display mode's part of the paint pass: background, data, axis labels
// and overlays over the plot region, in that order.
#pragma once

#include <cstdint>

#include "display/TouchedRects.h"
#include "engine/LevelChanges.h"

class QPainter;

namespace tq {

class CAnalyzerState;

struct CViewPass {
    CAnalyzerState& State;
    uint32_t LogFileBytes;  // for the overlays' log line
    // The trace levels written since the last pass.
    CLevelChanges Changes;
    // Everything must be drawn: the frame was cleared, or the last pass drew
    // another view or a page over this one.
    bool Whole = true;
    // Where the view drew, in view coordinates: the whole frame unless the
    // view says less.
    CTouchedRects Touched;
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
