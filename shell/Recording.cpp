#include "shell/Recording.h"

#include "engine/AnalyzerState.h"
#include "persistence/LogOwnRecords.h"
#include "persistence/LogWriter.h"
#include "touch/Dialogs.h"

namespace tq {

CRecording::CRecording(CAnalyzerState& state, IDialogs& dialogs, std::function<void(bool)> busy)
    : State(state), Dialogs(dialogs), BusyCursor(std::move(busy)) {}

CRecording::~CRecording() {
    // The file keeps what was written; the program is ending.
    CStateLockGuard hold(State.SweepLock);
    if (std::unique_ptr<CLogWriter> writer = TakeCurrent()) writer->Abandon();
}

std::unique_ptr<CLogWriter> CRecording::TakeCurrent() {
    State.Logging = 0;
    if (State.LogWriter == Current.get()) State.LogWriter = nullptr;
    return std::move(Current);
}

void CRecording::StartRecording() {
    CStateLockGuard hold(State.SweepLock);
    // The dialog lets go of the state lock and holds back repaint requests.
    const std::optional<std::string> path = Dialogs.ChooseSaveFile(
        {LOG_DEFAULT_NAME, LOG_DEFAULT_EXTENSION, LOG_FILE_FILTER, EFileKind::Recording});
    if (!path || path->empty()) return;
    Busy(true);
    State.LogPath = *path;
    auto writer = std::make_unique<CLogWriter>(*path);
    if (writer->Open(State, Dialogs) == 0) {
        if (std::unique_ptr<CLogWriter> abandoned = TakeCurrent()) abandoned->Abandon();
        Current = std::move(writer);
        State.LogWriter = Current.get();
        State.Logging = 1;
    }
    Busy(false);
}

void CRecording::StopRecording() {
    CStateLockGuard hold(State.SweepLock);
    if (State.Logging == 0 || !Current) return;
    Busy(true);
    TakeCurrent()->Close();
    Busy(false);
}

void CRecording::CloseForShutdown() {
    CStateLockGuard hold(State.SweepLock);
    if (Current) TakeCurrent()->Close();
}

void CRecording::WritePending() {
    CStateLockGuard hold(State.SweepLock);
    if (State.Logging != 0 && Current) Current->WritePending();
}

void CRecording::WriteStatusRecord() {
    CStateLockGuard hold(State.SweepLock);
    if (State.Logging != 0 && Current) tq::WriteStatusRecord(State, *Current);
}

void CRecording::WriteTimeMark(uint32_t timeMarkerVal) {
    CStateLockGuard hold(State.SweepLock);
    if (State.Logging != 0 && Current) WriteTimeMarkRecord(*Current, timeMarkerVal);
}

uint32_t CRecording::LogFileLength() const { return Current ? Current->GetLength() : 0; }

}  // namespace tq
