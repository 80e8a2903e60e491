/*
 * Runs the message boxes and file choosers modally, each under a CModalPause that lasts as long as
 * the dialog. A message from another thread is posted to UiWork, and its caller sleeps on WaitDone
 * until the box has closed or StopWaiting sets Stopped. Both choosers go through ChooseFile, which
 * starts in the folder kept for that kind of file and stores the new one after a choice.
 */
#include "shell/QtDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QThread>
#include <memory>

#include "engine/AnalyzerState.h"
#include "shell/ModalPause.h"
#include "shell/ScreenFit.h"
#include "shell/ThreadHandOff.h"

namespace tq {

CQtDialogs::CQtDialogs(CAnalyzerState& state, CDesktopSettings folders)
    : State(state), Folders(std::move(folders)) {}

void CQtDialogs::ShowOnUiThread(const std::string& text) {
    // Declared before the box and so destroyed after it: the lock is taken back only once the box
    // is gone.
    CModalPause pause(State);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tarnquill"), QString::fromStdString(text),
                    QMessageBox::Ok, Owner);
    box.setEscapeButton(QMessageBox::Ok);
    ExecActivated(box);
}

void CQtDialogs::ShowMessage(const std::string& text) {
    if (QThread::currentThread() == thread()) {
        ShowOnUiThread(text);
        return;
    }
    if (Stopped.load()) return;
    // Shared with the posted work, because StopWaiting can release this caller while that work is
    // still queued; a flag on this stack would then be gone.
    auto shown = std::make_shared<bool>(false);
    UiWork.Post([this, shown, text] {
        if (!Stopped.load()) ShowOnUiThread(text);
        {
            std::lock_guard lock(WaitMutex);
            *shown = true;
        }
        WaitDone.notify_all();
    });
    std::unique_lock lock(WaitMutex);
    // The predicate also covers a box that closed before this wait began, and spurious wakeups.
    WaitDone.wait(lock, [&] { return *shown || Stopped.load(); });
}

void CQtDialogs::StopWaiting() {
    {
        // Stopped is atomic, but without the mutex a waiter could test it, miss the change and
        // then sleep through the notification.
        std::lock_guard lock(WaitMutex);
        Stopped.store(true);
    }
    WaitDone.notify_all();
}

std::optional<std::string> CQtDialogs::ChooseFile(const CFileChoice& choice, bool saving) {
    CModalPause pause(State);
    QFileDialog dialog(Owner);
    dialog.setDirectory(StartFolder(choice.Kind));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // "Tarnquill Log Files (*.qz);;All Files (*)" becomes two filters.
    dialog.setNameFilters(QString::fromStdString(choice.Filter).split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QString::fromStdString(choice.DefaultExtension));
    dialog.selectFile(QString::fromStdString(choice.DefaultName));
    FitToScreen(dialog, Owner);
    if (ExecActivated(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.selectedFiles().front();
    Folders.SetLastFolder(choice.Kind, QFileInfo(chosen).absolutePath());
    return chosen.toStdString();
}

QString CQtDialogs::StartFolder(EFileKind kind) const {
    const QString last = Folders.LastFolder(kind);
    // The remembered folder may have been removed since, so it must still exist; the home folder
    // is the last resort.
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString folder = QStandardPaths::writableLocation(
        kind == EFileKind::Snapshot ? QStandardPaths::PicturesLocation
                                    : QStandardPaths::DocumentsLocation);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return QDir::homePath();
}

std::optional<std::string> CQtDialogs::ChooseSaveFile(const CFileChoice& choice) {
    return ChooseFile(choice, true);
}

std::optional<std::string> CQtDialogs::ChooseOpenFile(const CFileChoice& choice) {
    return ChooseFile(choice, false);
}

}  // namespace tq
