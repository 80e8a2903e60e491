// The paint pass of the main view: composes the panel, the current display
// mode's plot, the status line and the menu strip into a persistent 240 x 268
// frame. Layers that are costly or static are redrawn only on request; the
// plot region on every pass. The caller (the view's paint event, holding
// the state lock) copies the frame to the window at 1:1.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>

#include "display/MeasurementView.h"
#include "display/SpectrumView.h"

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

    const QImage& DrawMainView();

    // The view drawn for a DisplayMode (1 to 4); none leaves the plot region
    // as the last pass left it. The spectrum view is built in.
    void SetMeasurementView(int16_t mode, IMeasurementView* view);
    void SetLogFileLength(const ILogFileLength* length) { LogLength = length; }

    const QImage& Frame() const { return OffscreenFrame; }

private:
    void ComposeFrame();

    CAnalyzerState& State;
    IPanelPainter& Panel;
    CSpectrumView Spectrum;
    std::array<IMeasurementView*, 4> Views{};
    const ILogFileLength* LogLength = nullptr;
    QImage OffscreenFrame;
    bool PassRunning = false;
};

}  // namespace tq
