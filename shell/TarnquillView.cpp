#include "shell/TarnquillView.h"

#include <QMouseEvent>
#include <QPainter>

#include "engine/AnalyzerState.h"
#include "resources/ArtScale.h"
#include "shell/StartScreenChoice.h"
#include "shell/ViewSwitcher.h"
#include "touch/SoundSink.h"

namespace tq {

namespace {
constexpr int PROGRESS_REPAINT_MS = 200;
}

CTarnquillView::CTarnquillView(CAnalyzerState& state, ISoundSink& sound, CSettingsActions settings,
                               IViewSwitcher& switcher, CBatteryShutdown& shutdown, QWidget* parent)
    : CFormView(state, parent),
      Watch(state, sound, shutdown),
      Sound(sound),
      Settings(std::move(settings)),
      Switcher(switcher),
      Frame(VIEW_WIDTH_PX, VIEW_HEIGHT_PX, QImage::Format_RGB32) {
    Frame.fill(Qt::black);
    ProgressTimer.setInterval(PROGRESS_REPAINT_MS);
    connect(&ProgressTimer, &QTimer::timeout, this, [this] {
        // The repaint still follows when the timer stops, so the connecting notice is replaced
        // once the status turns empty.
        if (!Connecting()) ProgressTimer.stop();
        RequestRepaint();
    });
}

void CTarnquillView::SetConnectingStatus(std::function<std::optional<CConnectingStatus>()> status) {
    ConnectingStatus = std::move(status);
    // Only this call starts the timer, so the status must already report progress when it is
    // handed over.
    if (Connecting()) ProgressTimer.start();
    RequestRepaint();
}

std::optional<CConnectingStatus> CTarnquillView::Connecting() const {
    return ConnectingStatus ? ConnectingStatus() : std::nullopt;
}

const QImage& CTarnquillView::Render() {
    CStartScreenContent content = StartScreenContent(State, Connecting());
    const qreal scale = devicePixelRatio();
    if (content == Shown && Frame.devicePixelRatio() == scale) return Frame;
    if (Frame.devicePixelRatio() != scale) {
        const CArtScaleScope at(scale);
        Frame = NewArtImage(VIEW_WIDTH_PX, VIEW_HEIGHT_PX);
        Frame.fill(Qt::black);
    }
    QPainter painter(&Frame);
    PaintStartScreen(painter, content);
    Shown = std::move(content);
    ++RenderCount;
    return Frame;
}

void CTarnquillView::RequestRepaint() {
    CStateLockGuard hold(State.SweepLock);
    if (StartScreenContent(State, Connecting()) != Shown) update();
}

void CTarnquillView::OnStylusDown(int x, int y) {
    // The choices recall settings and send them to the board: not before the
    // board has had its chance to answer.
    if (Connecting()) return;
    Sound.ClickCue();
    ApplyStartScreenChoice(State, Settings, x, y);
    Switcher.SwitchToView(EViewClass::Main, MAIN_VIEW_CONTROL_ID);
}

void CTarnquillView::OnTimer() { Watch.Tick(); }

void CTarnquillView::paintEvent(QPaintEvent*) {
    CStateLockGuard hold(State.SweepLock);
    const QImage& frame = Render();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), frame);
}

void CTarnquillView::mousePressEvent(QMouseEvent* event) {
    {
        // The inner scope releases the lock before the base class handles the event.
        CStateLockGuard hold(State.SweepLock);
        const QPoint at = event->position().toPoint();
        OnStylusDown(at.x(), at.y());
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tq
