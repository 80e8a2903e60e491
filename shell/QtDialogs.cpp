#include "shell/QtDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <memory>

#include "engine/AnalyzerState.h"
#include "shell/ModalPause.h"
#include "shell/ThreadHandOff.h"

namespace tq {

CQtDialogs::CQtDialogs(CAnalyzerState& state) : State(state) {}

void CQtDialogs::ShowOnUiThread(const std::string& text) {
    CModalPause pause(State);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tarnquill"), QString::fromStdString(text),
                    QMessageBox::Ok, Owner);
    box.exec();
}

void CQtDialogs::ShowMessage(const std::string& text) {
    if (QThread::currentThread() == thread()) {
        ShowOnUiThread(text);
        return;
    }
    if (Stopped.load()) return;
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
    WaitDone.wait(lock, [&] { return *shown || Stopped.load(); });
}

void CQtDialogs::StopWaiting() {
    {
        std::lock_guard lock(WaitMutex);
        Stopped.store(true);
    }
    WaitDone.notify_all();
}

std::optional<std::string> CQtDialogs::ChooseFile(const CFileChoice& choice, bool saving) {
    CModalPause pause(State);
    QFileDialog dialog(Owner);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(QString::fromStdString(choice.Filter).split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QString::fromStdString(choice.DefaultExtension));
    dialog.selectFile(QString::fromStdString(choice.DefaultName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> CQtDialogs::ChooseSaveFile(const CFileChoice& choice) {
    return ChooseFile(choice, true);
}

std::optional<std::string> CQtDialogs::ChooseOpenFile(const CFileChoice& choice) {
    return ChooseFile(choice, false);
}

}  // namespace tq
