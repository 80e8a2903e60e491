// The start screen: the board's ranges and the two choices (or the
// connection-failure picture), left for good by the first tap. While the
// link comes up it shows the connecting notice and takes no taps.
#pragma once

#include <QImage>
#include <QTimer>
#include <functional>
#include <optional>

#include "shell/BatteryWatch.h"
#include "shell/FormView.h"
#include "shell/SettingsActions.h"
#include "shell/StartScreenPainter.h"

namespace tq {

class ISoundSink;
class IViewSwitcher;

class CTarnquillView : public CFormView {
public:
    CTarnquillView(CAnalyzerState& state, ISoundSink& sound, CSettingsActions settings,
                   IViewSwitcher& switcher, CBatteryShutdown& shutdown, QWidget* parent = nullptr);

    // The bring-up's progress while it runs, empty once it has ended; null
    // means there is none.
    void SetConnectingStatus(std::function<std::optional<CConnectingStatus>()> status);

    // The off-screen picture, brought up to date: rendered again only when
    // what it shows has changed.
    const QImage& Render();
    // Repaints only when what the picture shows has changed.
    void RequestRepaint() override;
    void OnStylusDown(int x, int y);
    void OnTimer() override;

    // The picture as last rendered, and how often it has been rendered.
    const QImage& Picture() const { return Frame; }
    int Renders() const { return RenderCount; }

    CBatteryWatch Watch;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::optional<CConnectingStatus> Connecting() const;

    ISoundSink& Sound;
    CSettingsActions Settings;
    IViewSwitcher& Switcher;
    std::function<std::optional<CConnectingStatus>()> ConnectingStatus;
    QTimer ProgressTimer;  // advances the progress bar while connecting
    QImage Frame;
    std::optional<CStartScreenContent> Shown;  // what Frame holds
    int RenderCount = 0;
};

}  // namespace tq
