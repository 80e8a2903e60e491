// The spectrum display mode: grid, traces, level axis, full overlay set.
// After a segment only the columns it changed are drawn again, unless
// something the overlays show changed too.
#pragma once

#include <cstdint>

#include "display/AxisStrip.h"
#include "display/MeasurementView.h"
#include "display/SegmentSpan.h"

namespace tq {

class CSpectrumPlot;

class CSpectrumView : public IMeasurementView {
public:
    explicit CSpectrumView(CSpectrumPlot& plot) : Plot(plot) {}
    void DrawView(QPainter& painter, CViewPass& pass) override;

    // What the plot shows besides the levels: the sweep, the traces' modes
    // and everything the overlays read. Equal inputs draw equal overlays.
    struct CInputs {
        int16_t RefLvl = 0;
        uint32_t SweepBins = 0, StartBin = 0;
        uint16_t Stride = 0;
        int16_t Modes[3] = {};
        uint8_t MarkerOn = 0, DeltaOn = 0;
        int16_t MarkerTrace = 0;
        uint16_t MarkerBin = 0, DeltaBin = 0;
        bool MarkerFound = false, DeltaFound = false;
        int16_t MarkerX = 0, MarkerY = 0, DeltaX = 0, DeltaY = 0;
        double MarkerLevel = 0.0, DeltaLevel = 0.0;
        uint16_t ScreenAvg = 0, VideoSmoothVal = 0;
        int16_t AvgCount = 0;
        uint8_t VideoSmoothOn = 0, BoardFlags = 0, TimeMarkerShow = 0, Logging = 0;
        uint32_t TimeMarkerVal = 0, LogFileBytes = 0;
        int16_t TriggerState = 0, TriggerLevel = 0, ViewChannels = 0;
        const char* TriggerText = nullptr;
        uint8_t BGPreset = 0, APreset = 0;
        bool operator==(const CInputs&) const = default;
    };

private:
    CSpectrumPlot& Plot;
    // The level labels change only with the reference level.
    CAxisStrip Axis;
    CSegmentSpan Span;
    CInputs Drawn;  // as the last pass drew them
};

}  // namespace tq
