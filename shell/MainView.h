// The main measurement view: its picture comes whole from the paint pass and
// only the pixels that changed are repainted; its stylus input goes through
// the tap router, and its 1 s timer writes the log's status record, watches
// the battery and, in a triggered measurement, repaints the trigger line.
#pragma once

#include <QImage>
#include <QRegion>
#include <QTimer>
#include <functional>

#include "resources/ScreenRect.h"
#include "shell/BatteryWatch.h"
#include "shell/FormView.h"
#include "shell/RepaintPacer.h"
#include "shell/WheelZoom.h"
#include "touch/TapRouter.h"

namespace tq {

class CControlPanel;
class ISoundSink;

class CMain : public CFormView {
public:
    // compose: runs the paint pass and returns the finished 240 x 268 frame
    // at the widget's device pixel ratio (`scale`); it may narrow `touched`
    // (the whole view when called) to where the pass drew.
    using CCompose = std::function<const QImage&(qreal scale, QRegion& touched)>;
    CMain(CAnalyzerState& state, CControlPanel& panel, CTapTargets targets, CCompose compose,
          ISoundSink& sound, CBatteryShutdown& shutdown, QWidget* parent = nullptr);

    void OnStylusDown(int x, int y);
    // Keypad keys, Enter and Escape: the taps of the same keys. Call with
    // the state lock held; the caller shows the frame.
    bool OnKeyLocked(const CKeyAction& action);
    bool OnKey(const CKeyAction& action) override;
    // `notches` of the wheel at (x, y), positive away from the user. Call
    // with the state lock held.
    void OnWheel(int x, int y, int notches);
    void OnTimer() override;
    // Paced to the screen's refresh (CRepaintPacer).
    void RequestRepaint() override;
    void Refresh() override { ShowFrame(); }

    // The once-a-second status record of a running log.
    std::function<void()> WriteStatusRecord;
    CBatteryWatch Watch;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Runs the paint pass and repaints what differs from the frame shown.
    void ShowFrame();
    // Runs the paint pass into Shown; returns what differed, in view coordinates.
    QRegion ComposeChanges();

    // A tap at the middle of `rect`, as the stylus would give it.
    void TapAt(const CScreenRect& rect);
    void PollWheelZoom();

    CControlPanel& Panel;
    CTapRouter Router;
    CWheelZoom Zoom;
    QTimer ZoomTimer;
    int WheelRest = 0;  // eighths of a degree short of a notch
    CCompose Compose;
    CRepaintPacer Pacer{SCREEN_FRAME_INTERVAL};
    QTimer PaceTimer;
    QImage Shown;              // the frame as the window shows it once pending paints ran
    bool PaintQueued = false;  // ShowFrame asked for the coming paint
};

}  // namespace tq
