// The sweep log writer: one object per recording. Any thread hands records
// over with SetPending (the receiver thread while dispatching, the UI thread
// for its status and time-mark records); a thread of the writer's own writes
// them, so no caller waits for the disk.
//
// Pending records wait in a first-in first-out queue under the writer's own
// lock, so every record handed over is written exactly once and in order,
// however far the disk falls behind. The writer thread gathers records for
// up to a second (or 64 KiB) and then writes each with one write, so it wakes
// a few times a second instead of once for every segment; Sync asks for what
// was handed over to be written at once and pushed to storage, as each
// status record does every second. After a crash of the program the file
// holds every record whose write returned, so it loses at most the last
// second, which a crash of the system loses all the same. The file
// is locked with flock while the writer holds it, so a second recording or
// another program cannot write into it.
//
// A record that cannot be written whole (a full disk, a broken one, a file
// too large) stops the recording there: the file is cut back to its last
// whole record and closed with its closing record, which still fits because
// room for it is kept on the disk ahead of the end of the file. The closing
// record always counts every record handed over (the header and itself
// included), so a file that lost any says so: its count is larger than the
// records it holds, and a reader finds the mismatch. Records the disk cannot
// keep up with are held up to a bound; beyond it they are counted the same
// way instead of being kept.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/FrameLogSink.h"
#include "persistence/LogFile.h"
#include "persistence/LogFileFormat.h"

namespace tq {

class CAnalyzerState;
class IMessageBox;

constexpr const char* MSG_COULD_NOT_OPEN_FILE = "Could not open file (%s)";
// The reason, then the bytes the file keeps.
constexpr const char* MSG_RECORDING_STOPPED = "Recording stopped: %s (%llu bytes kept)";

// "Recording stopped: the disk is full (N bytes kept)", or the system's
// reason for another error number.
std::string RecordingStoppedText(int error, uint64_t keptBytes);

class CLogWriter : public IFrameLogSink {
public:
    // file: where the records go; the file on disk when null.
    explicit CLogWriter(std::string path, std::unique_ptr<ILogFile> file = nullptr);
    // Writes what is pending and closes the file as it is, without a closing
    // record.
    ~CLogWriter() override;
    CLogWriter(const CLogWriter&) = delete;
    CLogWriter& operator=(const CLogWriter&) = delete;

    // Creates or empties the file and writes the header record: 0, or -1
    // after telling the operator why the file could not be opened.
    int Open(CAnalyzerState& state, IMessageBox& messages);
    // The same with the header's payload built beforehand, so the state
    // lock need not be held while the file is opened.
    int Open(const uint8_t header[LOG_HEADER_BYTES], IMessageBox& messages);

    // Any thread: queues the record for the writer thread. Payloads longer
    // than the length field can say are dropped.
    void SetPending(uint8_t type, const uint8_t* payload, int length) override;
    // The writer thread writes every record by itself, so these two return
    // at once; kept for callers that answer each hand-over with a write
    // request, often under the state lock, where waiting for the disk would
    // hold up the receiver thread.
    void WritePending() {}
    void WriteAllPending() {}
    // Queues a record of the caller's own, after every record handed over
    // before it.
    void WriteRecord(uint8_t type, const uint8_t* payload, int length);
    // Waits until every record handed over so far has been written (or lost
    // to a failure). Waits for the disk: never under the state lock.
    void WaitUntilWritten();
    // Has what was handed over written at once and then pushed to storage
    // (fdatasync).
    void Sync();
    // Writes what is pending, then the closing record with the count, syncs,
    // gives back the kept room and closes the file. Waits for the disk.
    void Close();
    // Writes what is pending and closes the file without a closing record:
    // the recording is abandoned.
    void Abandon();

    // Called on the writer thread once when the recording stops by itself
    // (a write failed); set before Open.
    void SetFailureHandler(std::function<void()> handler) { OnFailure = std::move(handler); }
    // The error number that stopped the recording, 0 while it runs.
    int FailureError() const { return Failure.load(); }
    // Records handed over that are not in the file.
    uint32_t LostRecords() const { return Lost.load(); }

    // Bytes in the file so far.
    uint32_t GetLength() const { return static_cast<uint32_t>(Length.load()); }
    // Records written so far, the header included.
    uint32_t RecordCount() const { return Records.load(); }
    const std::string& Path() const { return FilePath; }
    bool IsOpen() const { return Opened; }

private:
    void Run();
    void Append(const std::vector<uint8_t>& record);
    bool KeepRoomFor(size_t bytes);
    void SyncFile();
    void Fail(int error, bool unseenLoss);
    void GiveBackRoom();
    void Finish(bool withClosingRecord, bool sync);

    std::string FilePath;
    std::unique_ptr<ILogFile> File;
    bool Opened = false;
    std::function<void()> OnFailure;
    std::atomic<uint64_t> Length{0};
    std::atomic<uint32_t> Records{0};
    std::atomic<int> Failure{0};
    std::atomic<uint32_t> Lost{0};

    std::mutex Lock;                  // guards what follows up to the writer thread's own fields
    std::condition_variable Wake;     // the first record of a batch, a flush, or the end
    std::condition_variable Drained;  // the writer thread found the queue empty
    std::deque<std::vector<uint8_t>> Pending;  // an empty record asks for a sync
    std::vector<std::vector<uint8_t>> Spare;   // written records' buffers, for reuse
    size_t PendingBytes = 0;
    uint32_t Handed = 0;  // records handed over, the header included
    bool Writing = false;
    bool Stopping = false;
    bool FlushAsked = false;  // write what is pending without waiting out the batch

    // The writer thread's own.
    std::thread Thread;
    std::vector<std::vector<uint8_t>> Batch;
    uint64_t RoomEnd = 0;   // the disk holds room for the file up to here
    uint64_t ClosedAt = 0;  // where the closing record was written, once it was
    bool KeepingRoom = true;
};

}  // namespace tq
