#include "shell/SignalCloser.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <iterator>

namespace tq {

namespace {

// A hang-up (the terminal or session went away) ends the program as SIGTERM does.
constexpr int CLOSING_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the constructor before the handlers go in, read by them.
volatile sig_atomic_t theSignalPipe = -1;
struct sigaction thePreviousActions[std::size(CLOSING_SIGNALS)];

void OnClosingSignal(int number) {
    // write may change errno, and the interrupted code may be about to read its own value.
    const int saved = errno;
    const char byte = char(number);
    // A full pipe already holds a close request.
    [[maybe_unused]] const ssize_t written = ::write(theSignalPipe, &byte, 1);
    errno = saved;
}

}  // namespace

void CloseAllWindows() {
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

CSignalCloser::CSignalCloser(std::function<void()> close) : Close(std::move(close)) {
    // With another instance installed or no pipe to be had, Notifier stays null, and the
    // destructor then leaves the signal handling alone.
    if (theSignalPipe >= 0 || ::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    theSignalPipe = Pipe[1];
    Notifier = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &CSignalCloser::Drain);
    struct sigaction action {};
    action.sa_handler = OnClosingSignal;
    sigemptyset(&action.sa_mask);
    // After the first signal the default action is back.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t k = 0; k < std::size(CLOSING_SIGNALS); ++k) {
        ::sigaction(CLOSING_SIGNALS[k], &action, &thePreviousActions[k]);
    }
}

CSignalCloser::~CSignalCloser() {
    if (Notifier == nullptr) return;
    // The previous actions return before the pipe closes, so a later signal does not write to a
    // closed or reused descriptor.
    for (size_t k = 0; k < std::size(CLOSING_SIGNALS); ++k) {
        ::sigaction(CLOSING_SIGNALS[k], &thePreviousActions[k], nullptr);
    }
    theSignalPipe = -1;
    delete Notifier;
    ::close(Pipe[0]);
    ::close(Pipe[1]);
}

void CSignalCloser::Drain() {
    char bytes[16];
    // O_NONBLOCK ends this loop once the pipe is empty; a blocking read would hang the UI thread.
    // Several waiting bytes lead to one Close.
    while (::read(Pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (Close) Close();
}

}  // namespace tq
