#include "shell/Recording.h"

#include <string>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/MainWindowPoster.h"
#include "engine/MessageBox.h"
#include "persistence/LogFile.h"
#include "persistence/LogFileFormat.h"
#include "persistence/LogOwnRecords.h"
#include "persistence/LogRecords.h"
#include "persistence/LogWriter.h"
#include "touch/Dialogs.h"

namespace tq {

namespace {

// Holds what the writer says while the lock is let go, to be shown once the
// lock is back (a message box holds back repaint requests only then).
class CHeldMessages : public IMessageBox {
public:
    void ShowMessage(const std::string& text) override { Texts.push_back(text); }
    std::vector<std::string> Texts;
};

}  // namespace

CRecording::CRecording(CAnalyzerState& state, IDialogs& dialogs, std::function<void(bool)> busy,
                       CLogFileFactory files)
    : State(state), Dialogs(dialogs), BusyCursor(std::move(busy)), Files(std::move(files)) {}

CRecording::~CRecording() {
    // The file keeps what was written; the program is ending.
    std::unique_ptr<CLogWriter> writer;
    {
        CStateLockGuard hold(State.SweepLock);
        writer = TakeCurrent();
    }
    if (writer) writer->Abandon();
}

// Call with SweepLock held. The flag and the borrowed pointer go before ownership moves out, so
// State no longer leads to the writer when the caller closes or destroys it. Returns null when
// there is no writer.
std::unique_ptr<CLogWriter> CRecording::TakeCurrent() {
    State.Logging = 0;
    if (State.LogWriter == Current.get()) State.LogWriter = nullptr;
    return std::move(Current);
}

void CRecording::EndOutsideLock(std::unique_ptr<CLogWriter> writer, bool close, bool tell) {
    if (!writer) return;
    {
        // The writer finishes what is queued: the receiver thread goes on meanwhile.
        CStateUnlockedScope unlocked(State.SweepLock);
        if (close) {
            writer->Close();
        } else {
            writer->Abandon();
        }
    }
    if (tell && writer->FailureError() != 0) {
        Dialogs.ShowMessage(RecordingStoppedText(writer->FailureError(), writer->GetLength()));
    }
}

void CRecording::StartRecording() {
    CStateLockGuard hold(State.SweepLock);
    // The dialog lets go of the state lock and holds back repaint requests.
    const std::optional<std::string> path = Dialogs.ChooseSaveFile(
        {LOG_DEFAULT_NAME, LOG_DEFAULT_EXTENSION, LOG_FILE_FILTER, EFileKind::Recording});
    if (!path || path->empty()) return;
    Busy(true);
    State.LogPath = *path;
    auto writer = std::make_unique<CLogWriter>(*path, Files ? Files() : nullptr);
    // A writer that stops by itself asks the UI thread to end the recording.
    if (IMainWindowPoster* poster = State.MainWindow) {
        writer->SetFailureHandler([poster] { poster->PostToMainWindow(WM_APP_LOG_WRITE, 0); });
    }
    uint8_t header[LOG_HEADER_BYTES];
    BuildHeaderPayload(State, header);
    int opened;
    CHeldMessages held;
    {
        CStateUnlockedScope unlocked(State.SweepLock);
        opened = writer->Open(header, held);
    }
    for (const std::string& text : held.Texts) Dialogs.ShowMessage(text);
    if (opened == 0) {
        std::unique_ptr<CLogWriter> abandoned = TakeCurrent();
        Current = std::move(writer);
        State.LogWriter = Current.get();
        State.Logging = 1;
        EndOutsideLock(std::move(abandoned), false);
    }
    Busy(false);
}

void CRecording::StopRecording() {
    CStateLockGuard hold(State.SweepLock);
    if (State.Logging == 0 || !Current) return;
    Busy(true);
    EndOutsideLock(TakeCurrent(), true);
    Busy(false);
}

void CRecording::CloseForShutdown() {
    CStateLockGuard hold(State.SweepLock);
    // The program is ending: no message box may hold the shutdown up.
    if (Current) EndOutsideLock(TakeCurrent(), true, false);
}

bool CRecording::StoppedByWriter() {
    if (!Current || Current->FailureError() == 0) return false;
    EndOutsideLock(TakeCurrent(), true);
    return true;
}

void CRecording::WritePending() {
    CStateLockGuard hold(State.SweepLock);
    if (State.Logging == 0 || !Current || StoppedByWriter()) return;
    Current->WritePending();
}

void CRecording::WriteStatusRecord() {
    CStateLockGuard hold(State.SweepLock);
    if (State.Logging == 0 || !Current || StoppedByWriter()) return;
    tq::WriteStatusRecord(State, *Current);
}

void CRecording::WriteTimeMark(uint32_t timeMarkerVal) {
    CStateLockGuard hold(State.SweepLock);
    if (State.Logging == 0 || !Current || StoppedByWriter()) return;
    WriteTimeMarkRecord(*Current, timeMarkerVal);
}

uint32_t CRecording::LogFileLength() const { return Current ? Current->GetLength() : 0; }

}  // namespace tq
