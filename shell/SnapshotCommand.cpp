/*
 * Takes a snapshot from shutter cue to saved file. The pixels are copied out first, then the save
 * dialog opens with a name made from the stored counter, and only a chosen path leads to writing
 * the JPEG. The counter is read before the dialog and stored after the write.
 */
#include "shell/SnapshotCommand.h"

#include <QApplication>

#include "display/SnapshotPixels.h"
#include "shell/ModalPause.h"
#include "touch/Dialogs.h"
#include "touch/SoundSink.h"

namespace tq {

CFileChoice SnapshotFileChoice(int counter) {
    return {SnapshotFileName(counter), "JPG", "Snapshot JPEG (*.jpg);;All Files (*)",
            EFileKind::Snapshot};
}

CSnapshotCommand::CSnapshotCommand(CAnalyzerState& state, IDialogs& dialogs, ISoundSink& sound,
                                   CSnapshotCounter counter, std::function<QImage()> capture)
    : State(state),
      Dialogs(dialogs),
      Sound(sound),
      Counter(std::move(counter)),
      Capture(std::move(capture)) {}

void CSnapshotCommand::TakeSnapshot() {
    Sound.PlaySoundCue(SOUND_CAMERA);
    // The picture is taken while the state lock is still held; from here on
    // no repaint requests pile up and the receiver thread goes on.
    const std::vector<uint8_t> pixels = SnapshotPixels(Capture ? Capture() : QImage());
    CModalPause pause(State);
    const int counter = Counter.ReadCounter();
    const std::optional<std::string> path = Dialogs.ChooseSaveFile(SnapshotFileChoice(counter));
    // A cancelled dialog leaves the counter as it was, so the same number is proposed next time.
    if (!path) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written =
        Writer.WriteJpeg(*path, SNAPSHOT_WIDTH, SNAPSHOT_HEIGHT, SNAPSHOT_QUALITY, pixels);
    QApplication::restoreOverrideCursor();
    if (!written) Dialogs.ShowMessage(Writer.ErrorText);
    // Widened before adding, so a counter at the top of int's range does not overflow.
    Counter.WriteCounter(static_cast<long long>(counter) + 1);
}

}  // namespace tq
