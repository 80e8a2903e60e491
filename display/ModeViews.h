// The three views besides the spectrum, created together at program start
// and plugged into the paint pass by display mode.
#pragma once

#include "display/Histogram.h"
#include "display/MainViewPainter.h"
#include "display/PersistenceView.h"
#include "display/WaterfallView.h"

namespace tq {

struct CModeViews {
    CSpectrogram Spectrogram;
    CPersistence Persistence;
    CHistogram Histogram;

    void PlugInto(CMainViewPainter& painter) {
        painter.SetMeasurementView(DISPLAY_SPECTROGRAM, &Spectrogram);
        painter.SetMeasurementView(DISPLAY_PERSISTENCE, &Persistence);
        painter.SetMeasurementView(DISPLAY_HISTOGRAM, &Histogram);
    }
};

}  // namespace tq
