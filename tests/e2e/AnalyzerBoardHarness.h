// What the end-to-end tests share: a state that sends for real and keeps a
// copy of every command, an event pump that waits on a condition, stylus
// taps delivered to a view, and a count of the plot columns trace 1 reaches.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "display/MainViewLayout.h"
#include "display/PlotPens.h"
#include "engine/AnalyzerState.h"
#include "resources/ScreenRect.h"
#include "sim/BoardConfig.h"
#include "sim/BoardModel.h"
#include "tests/support/RecordingState.h"

namespace tq::test {

// Sends every command for real and keeps a copy of each on the way.
class CInterceptingState : public CAnalyzerState {
public:
    int SendCommand(uint8_t type, const uint8_t* payload, int n) override {
        Keep(type, payload, n);
        return CAnalyzerState::SendCommand(type, payload, n);
    }
    void PostCommand(uint8_t type, const uint8_t* payload, int n) override {
        Keep(type, payload, n);
        CAnalyzerState::PostCommand(type, payload, n);
    }
    std::vector<CSentCommand> SentCommands() const {
        std::lock_guard lock(Mutex);
        return Sent;
    }

private:
    void Keep(uint8_t type, const uint8_t* payload, int n) {
        std::lock_guard lock(Mutex);
        Sent.push_back({type, std::vector<uint8_t>(payload, payload + n)});
    }

    mutable std::mutex Mutex;
    std::vector<CSentCommand> Sent;
};

inline std::vector<uint8_t> TypesOf(const std::vector<CSentCommand>& sent) {
    std::vector<uint8_t> types;
    for (const CSentCommand& command : sent) types.push_back(command.Type);
    return types;
}

// Runs the event loop until `done` holds (checked under the state lock) or
// the time is up.
inline bool PumpUntil(CAnalyzerState& state, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        {
            CStateLockGuard hold(state.SweepLock);
            if (done()) return true;
        }
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Plot columns holding a pixel of trace 1, settled or fresh.
inline int TraceColumns(const QImage& image) {
    int columns = 0;
    for (int x = PLOT_DATA_RECT.Left; x < PLOT_DATA_RECT.Right; ++x) {
        for (int y = PLOT_DATA_RECT.Top; y < PLOT_DATA_RECT.Bottom; ++y) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == PLOT_PEN_COLOURS[TracePen(1)] ||
                pixel == PLOT_PEN_COLOURS[FreshTracePen(1)]) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

// The simulated board with every band, quiet: what the tests tap against.
inline sim::CBoardConfig AllBandsBoard() {
    sim::CBoardConfig config;
    config.Model = sim::FindBoardModel("all");
    config.Quiet = true;
    return config;
}

// Where a tap on a button lands.
inline QPoint CentreOf(const CScreenRect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

inline void Tap(QWidget& view, QPoint at) {
    const QPointF local(at);
    const QPointF global(view.mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &release);
}

}  // namespace tq::test
