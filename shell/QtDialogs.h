// The dialog interface on Qt: QMessageBox with an OK button, QFileDialog for
// the choosers. A message asked for on another thread (the link bring-up) is
// shown on the UI thread while the asking thread waits for it to close.
// A chooser is the desktop's own where the platform offers one, else Qt's,
// fitted to the screen; each kind of file opens in the folder last used for
// it, else in the user's documents (snapshots: pictures) folder.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "shell/DesktopSettings.h"
#include "shell/ThreadHandOff.h"
#include "touch/Dialogs.h"

namespace tq {

class CAnalyzerState;

class CQtDialogs : public QObject, public IDialogs {
public:
    explicit CQtDialogs(CAnalyzerState& state, CDesktopSettings folders = {});

    // The window the dialogs are centred on.
    void SetOwner(QWidget* owner) { Owner = owner; }

    void ShowMessage(const std::string& text) override;
    std::optional<std::string> ChooseSaveFile(const CFileChoice& choice) override;
    std::optional<std::string> ChooseOpenFile(const CFileChoice& choice) override;

    // From now on messages from other threads are dropped, and a thread
    // waiting for one goes on at once: the program is ending.
    void StopWaiting();

    // Where the chooser for this kind of file opens.
    QString StartFolder(EFileKind kind) const;

private:
    void ShowOnUiThread(const std::string& text);
    std::optional<std::string> ChooseFile(const CFileChoice& choice, bool saving);

    CAnalyzerState& State;
    CDesktopSettings Folders;
    QPointer<QWidget> Owner;
    std::atomic<bool> Stopped{false};
    std::mutex WaitMutex;
    std::condition_variable WaitDone;
    CUiWorkQueue UiWork;
};

}  // namespace tq
