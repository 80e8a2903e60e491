// The Start and Stop recording commands and everything else that writes the
// sweep log from the UI thread: the posted write requests, the status record
// of the main view's timer, the time mark, and the close of the battery-low
// shutdown. It owns the current writer. The writer's own thread does the
// writing; opening and closing a file, which wait for the disk, run with the
// state lock let go. A writer that stopped by itself (a full disk) ends the
// recording at the next request and the operator is told why.
//
// The receiver thread stores into the current writer only while it holds the
// state lock (the dispatcher runs under it), so every change of the current
// writer happens under that lock too: a writer is never replaced or destroyed
// while the receiver thread is storing into it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "display/LogFileLength.h"

namespace tq {

class CAnalyzerState;
class CLogWriter;
class IDialogs;
class ILogFile;

// Makes the file each new recording writes through; tests inject failures.
using CLogFileFactory = std::function<std::unique_ptr<ILogFile>()>;

constexpr const char* LOG_DEFAULT_NAME = "qzlog.qz";
constexpr const char* LOG_DEFAULT_EXTENSION = "qz";
constexpr const char* LOG_FILE_FILTER = "Tarnquill Log Files (*.qz);;All Files (*)";

class CRecording : public ILogFileLength {
public:
    // busy: shows (true) and removes (false) the busy cursor.
    // files: the file of each recording; the file on disk when empty.
    CRecording(CAnalyzerState& state, IDialogs& dialogs, std::function<void(bool)> busy = {},
               CLogFileFactory files = {});
    ~CRecording() override;
    CRecording(const CRecording&) = delete;
    CRecording& operator=(const CRecording&) = delete;

    // Asks for the file and starts a recording into it. A recording already
    // running is abandoned (its file keeps every record handed over, without
    // a closing record) once the new file is open; a cancelled dialog or a
    // file that cannot be opened leaves everything as it was.
    void StartRecording();
    // Writes the closing record and ends the recording.
    void StopRecording();
    // The battery-low shutdown: the closing record, and no more writes.
    void CloseForShutdown();

    // A posted write request: the oldest pending record.
    void WritePending();
    void WriteStatusRecord();
    void WriteTimeMark(uint32_t timeMarkerVal);

    uint32_t LogFileLength() const override;
    const CLogWriter* Writer() const { return Current.get(); }

private:
    void Busy(bool on) const {
        if (BusyCursor) BusyCursor(on);
    }
    std::unique_ptr<CLogWriter> TakeCurrent();
    // Closes or abandons a writer no longer current, and (tell) says why it
    // stopped if it stopped by itself.
    void EndOutsideLock(std::unique_ptr<CLogWriter> writer, bool close, bool tell = true);
    bool StoppedByWriter();

    CAnalyzerState& State;
    IDialogs& Dialogs;
    std::function<void(bool)> BusyCursor;
    CLogFileFactory Files;
    std::unique_ptr<CLogWriter> Current;
};

}  // namespace tq
