// The sweep log writer: one object per recording. The receiver thread hands
// over received messages with SetPending; the UI thread writes them, its own
// status and time-mark records, and the closing record.
//
// Pending records wait in a first-in first-out queue under the writer's own
// lock, so every record handed over is written exactly once and in order,
// however far the UI thread falls behind. A record goes to the operating
// system with one write as soon as it is written, so after a crash the file
// holds every record whose write returned; Sync pushes the file to storage.
// The file is locked with flock while the writer holds it, so a second
// recording or another program cannot write into it.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/FrameLogSink.h"

namespace tq {

class CAnalyzerState;
class IMessageBox;

constexpr const char* MSG_COULD_NOT_OPEN_FILE = "Could not open file (%s)";

class CLogWriter : public IFrameLogSink {
public:
    explicit CLogWriter(std::string path);
    // Closes the file as it is, without a closing record.
    ~CLogWriter() override;
    CLogWriter(const CLogWriter&) = delete;
    CLogWriter& operator=(const CLogWriter&) = delete;

    // Creates or empties the file and writes the header record: 0, or -1
    // after telling the operator why the file could not be opened.
    int Open(CAnalyzerState& state, IMessageBox& messages);

    // Any thread. Payloads longer than the length field can say are dropped.
    void SetPending(uint8_t type, const uint8_t* payload, int length) override;
    // UI thread: writes the oldest pending record, if any.
    void WritePending();
    // UI thread: a record of its own, after every record handed over before it.
    void WriteRecord(uint8_t type, const uint8_t* payload, int length);
    // Writes whatever is still pending.
    void WriteAllPending();
    // Pushes what was written to storage (fdatasync).
    void Sync();
    // Writes what is pending, then the closing record with the count, syncs
    // and closes the file.
    void Close();
    // Writes what is pending and closes the file without a closing record:
    // the recording is abandoned.
    void Abandon();

    // Bytes in the file so far.
    uint32_t GetLength() const { return static_cast<uint32_t>(Length); }
    // Records written so far, the header included.
    uint32_t RecordCount() const { return Records; }
    const std::string& Path() const { return FilePath; }
    bool IsOpen() const { return File >= 0; }

private:
    bool TakeOldest(std::vector<uint8_t>& record);
    void Append(const std::vector<uint8_t>& record);
    void CloseFile();

    std::string FilePath;
    int File = -1;
    uint64_t Length = 0;
    uint32_t Records = 0;

    std::mutex Lock;  // guards Pending and Spare
    std::deque<std::vector<uint8_t>> Pending;
    std::vector<std::vector<uint8_t>> Spare;  // written records' buffers, for reuse
    std::vector<uint8_t> Writing;             // UI thread only
};

}  // namespace tq
