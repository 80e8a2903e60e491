// The paint pass of the main view: composes the panel, the current display
// mode's plot, the status line and the menu strip into a persistent 240 x 268
// frame. Layers that are costly or static are redrawn only on request; the
// plot region on every pass, where a view may redraw only the columns a
// segment changed. The caller (the view's paint event, holding the state
// lock) copies the frame to the window at 1:1, comparing only what the pass
// touched.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>

#include "display/MeasurementView.h"
#include "display/TouchedRects.h"
#include "display/TraceModeView.h"

namespace tq {

class CAnalyzerState;
class CSpectrumPlot;
class ILogFileLength;
class IPanelPainter;

class CMainViewPainter {
public:
    CMainViewPainter(CAnalyzerState& state, CSpectrumPlot& plot, IPanelPainter& panel);
    virtual ~CMainViewPainter();
    CMainViewPainter(const CMainViewPainter&) = delete;
    CMainViewPainter& operator=(const CMainViewPainter&) = delete;

    // The frame at a device pixel ratio: scale x 240 by scale x 268 pixels,
    // drawn in view coordinates. A new ratio draws every layer anew.
    const QImage& DrawMainView(qreal scale = 1.0);

    // The view drawn for a DisplayMode (1 to 4); none leaves the plot region
    // as the last pass left it. The spectrum view is built in.
    void SetMeasurementView(int16_t mode, IMeasurementView* view);
    void SetLogFileLength(const ILogFileLength* length) { LogLength = length; }

    const QImage& Frame() const { return OffscreenFrame; }
    // Where the last pass drew, in view coordinates: the rest of the frame
    // is as the pass before left it.
    const CTouchedRects& Touched() const { return TouchedRects; }

private:
    void ComposeFrame();

    CAnalyzerState& State;
    IPanelPainter& Panel;
    CSpectrumView Spectrum;
    std::array<IMeasurementView*, 4> Views{};
    const ILogFileLength* LogLength = nullptr;
    QImage OffscreenFrame;
    CTouchedRects TouchedRects;
    int16_t LastMode = 0;  // the view the last pass drew; 0 for none
    bool PassRunning = false;
};

}  // namespace tq
