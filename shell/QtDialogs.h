// The dialog interface on Qt: QMessageBox with an OK button, QFileDialog for
// the choosers. A message asked for on another thread (the link bring-up) is
// shown on the UI thread while the asking thread waits for it to close.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "shell/ThreadHandOff.h"
#include "touch/Dialogs.h"

namespace tq {

class CAnalyzerState;

class CQtDialogs : public QObject, public IDialogs {
public:
    explicit CQtDialogs(CAnalyzerState& state);

    // The window the dialogs are centred on.
    void SetOwner(QWidget* owner) { Owner = owner; }

    void ShowMessage(const std::string& text) override;
    std::optional<std::string> ChooseSaveFile(const CFileChoice& choice) override;
    std::optional<std::string> ChooseOpenFile(const CFileChoice& choice) override;

    // From now on messages from other threads are dropped, and a thread
    // waiting for one goes on at once: the program is ending.
    void StopWaiting();

private:
    void ShowOnUiThread(const std::string& text);
    std::optional<std::string> ChooseFile(const CFileChoice& choice, bool saving);

    CAnalyzerState& State;
    QPointer<QWidget> Owner;
    std::atomic<bool> Stopped{false};
    std::mutex WaitMutex;
    std::condition_variable WaitDone;
    CUiWorkQueue UiWork;
};

}  // namespace tq
