// SIGTERM, SIGINT and SIGHUP end the program the way its close control does. The
// handler only writes a byte into a pipe (all a signal handler may safely
// do); the UI thread reads it and runs the close, so the threads stop, the
// line closes and the settings are written as after any close. A second
// signal, while the first close is still on its way, ends the process at
// once.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tq {

// What the close control's close comes to when a dialog may be open: every
// window closes (an open dialog as if cancelled), and the event loops end.
void CloseAllWindows();

class CSignalCloser : public QObject {
public:
    // One at a time; it puts the signals' previous handling back when it goes.
    explicit CSignalCloser(std::function<void()> close = CloseAllWindows);
    ~CSignalCloser() override;
    CSignalCloser(const CSignalCloser&) = delete;
    CSignalCloser& operator=(const CSignalCloser&) = delete;

    bool Installed() const { return Notifier != nullptr; }

private:
    void Drain();

    std::function<void()> Close;
    int Pipe[2] = {-1, -1};
    QSocketNotifier* Notifier = nullptr;
};

}  // namespace tq
