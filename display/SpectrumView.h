// The spectrum display mode: grid, traces, level axis, full overlay set.
#pragma once

#include "display/AxisStrip.h"
#include "display/MeasurementView.h"

namespace tq {

class CSpectrumPlot;

class CSpectrumView : public IMeasurementView {
public:
    explicit CSpectrumView(CSpectrumPlot& plot) : Plot(plot) {}
    void DrawView(QPainter& painter, CViewPass& pass) override;

private:
    CSpectrumPlot& Plot;
    // The level labels change only with the reference level.
    CAxisStrip Axis;
};

}  // namespace tq
