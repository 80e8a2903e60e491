// What a main view paint pass needs, as the paint benchmarks set it up: the
// analyzer state (on the heap, it is large), the spectrum plot over its
// markers and the main view painter with a still panel.
#pragma once

#include <QGuiApplication>
#include <memory>

#include "display/MainViewPainter.h"
#include "display/TracePass.h"
#include "engine/AnalyzerState.h"

#include "bench/BenchGui.h"

namespace tq::bench {

struct CPaintRig {
    QGuiApplication& App = GuiApp();
    std::unique_ptr<CAnalyzerState> State = std::make_unique<CAnalyzerState>();
    CSpectrumPlot Plot{State->PlotMarkers};
    CStillPanel Panel;
    CMainViewPainter Painter{*State, Plot, Panel};
};

}  // namespace tq::bench
