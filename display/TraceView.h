// The spectrum display mode: grid, traces, level axis, full overlay set.
#pragma once

#include "display/MeasurementView.h"

namespace tq {

class CSpectrumPlot;

class CSpectrumView : public IMeasurementView {
public:
    explicit CSpectrumView(CSpectrumPlot& plot) : Plot(plot) {}
    void DrawView(QPainter& painter, CViewPass& pass) override;

private:
    CSpectrumPlot& Plot;
};

}  // namespace tq
