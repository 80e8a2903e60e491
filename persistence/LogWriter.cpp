#include "persistence/LogWriter.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/ByteOrder.h"
#include "engine/MessageBox.h"
#include "persistence/LogRecords.h"
#include "persistence/PosixLogFile.h"

namespace tq {

namespace {

// A buffer kept for reuse stays no larger than the longest frame body plus
// its head, so one huge record does not pin its memory for the whole run.
constexpr size_t SPARE_KEPT_BYTES = 8192 + LOG_RECORD_HEAD_BYTES;
constexpr size_t SPARE_KEPT_COUNT = 64;
// Room kept on the disk ahead of the end of the file, taken again whenever
// the file has grown into it: the closing record always fits.
constexpr uint64_t ROOM_BYTES = 64 * 1024;
constexpr size_t END_RECORD_BYTES = LOG_RECORD_HEAD_BYTES + LOG_END_BYTES;
// Records waiting for a disk that has stalled: about three quarters of an
// hour of the line at its full rate.
constexpr size_t MAX_PENDING_BYTES = 32 * 1024 * 1024;
// How long and how much the writer thread gathers before it writes: the line
// at its full rate fills this in about six seconds, so at that rate the time
// decides; a faster far end (a flood, a replay) is written in pieces this size.
constexpr std::chrono::seconds BATCH_TIME{1};
constexpr size_t BATCH_BYTES = 64 * 1024;

std::string OpenFailureText(int error) {
    // The lock of another writer (or the shared lock of a replay) reads as
    // "Resource temporarily unavailable".
    if (error == EWOULDBLOCK)
        return "The file is in use by another recording, a replay or another program";
    return std::strerror(error);
}

void FillRecord(std::vector<uint8_t>& record, uint8_t type, const uint8_t* payload, int length) {
    record.resize(LOG_RECORD_HEAD_BYTES + static_cast<size_t>(length));
    record[0] = type;
    PutU16(record.data() + 1, static_cast<uint16_t>(length));
    if (length > 0) std::memcpy(record.data() + LOG_RECORD_HEAD_BYTES, payload, length);
}

std::vector<uint8_t> ClosingRecord(uint32_t count) {
    uint8_t payload[LOG_END_BYTES];
    PutU32(payload, count);
    std::vector<uint8_t> record;
    FillRecord(record, LOG_END, payload, LOG_END_BYTES);
    return record;
}

}  // namespace

std::string RecordingStoppedText(int error, uint64_t keptBytes) {
    const std::string reason = error == ENOSPC ? "the disk is full" : std::strerror(error);
    char text[1200];
    std::snprintf(text, sizeof text, MSG_RECORDING_STOPPED, reason.c_str(),
                  static_cast<unsigned long long>(keptBytes));
    return text;
}

CLogWriter::CLogWriter(std::string path, std::unique_ptr<ILogFile> file)
    : FilePath(std::move(path)), File(std::move(file)) {
    if (!File) File = std::make_unique<CPosixLogFile>();
}

CLogWriter::~CLogWriter() { Finish(false, false); }

int CLogWriter::Open(CAnalyzerState& state, IMessageBox& messages) {
    uint8_t header[LOG_HEADER_BYTES];
    BuildHeaderPayload(state, header);
    return Open(header, messages);
}

int CLogWriter::Open(const uint8_t header[LOG_HEADER_BYTES], IMessageBox& messages) {
    if (Opened) return -1;
    int error = File->Open(FilePath);
    KeepingRoom = true;
    RoomEnd = 0;
    ClosedAt = 0;
    std::vector<uint8_t> record;
    FillRecord(record, LOG_HEADER, header, LOG_HEADER_BYTES);
    if (error == 0) {
        error = File->Reserve(0, ROOM_BYTES);
        if (error == 0) RoomEnd = ROOM_BYTES;
        // A file system without reserved room still records, without the guarantee.
        if (error == EOPNOTSUPP) KeepingRoom = false;
        if (error == EOPNOTSUPP) error = 0;
    }
    if (error == 0) error = File->WriteAt(0, record.data(), record.size());
    if (error != 0) {
        File->Close();
        char text[1200];
        std::snprintf(text, sizeof text, MSG_COULD_NOT_OPEN_FILE, OpenFailureText(error).c_str());
        messages.ShowMessage(text);
        return -1;
    }
    Length = record.size();
    Records = 1;
    Failure = 0;
    Lost = 0;
    {
        std::lock_guard hold(Lock);
        Handed = 1;
        Stopping = false;
        Pending.clear();
        PendingBytes = 0;
        Opened = true;
    }
    Thread = std::thread([this] { Run(); });
    return 0;
}

void CLogWriter::SetPending(uint8_t type, const uint8_t* payload, int length) {
    if (length < 0 || length > LOG_MAX_PAYLOAD) return;
    bool wake = false;
    {
        std::lock_guard hold(Lock);
        if (!Opened || Stopping) return;
        ++Handed;
        const size_t bytes = LOG_RECORD_HEAD_BYTES + static_cast<size_t>(length);
        // Counted in the closing record all the same, so the file shows the loss.
        if (Failure.load() != 0 || PendingBytes + bytes > MAX_PENDING_BYTES) {
            ++Lost;
            return;
        }
        std::vector<uint8_t> record;
        if (!Spare.empty()) {
            record = std::move(Spare.back());
            Spare.pop_back();
        }
        FillRecord(record, type, payload, length);
        // Only the first record of a batch and the one that fills it wake the
        // writer thread; the others wait for the batch to be due.
        wake =
            Pending.empty() || (PendingBytes < BATCH_BYTES && PendingBytes + bytes >= BATCH_BYTES);
        Pending.push_back(std::move(record));
        PendingBytes += bytes;
    }
    if (wake) Wake.notify_one();
}

void CLogWriter::WriteRecord(uint8_t type, const uint8_t* payload, int length) {
    SetPending(type, payload, length);
}

void CLogWriter::Sync() {
    {
        std::lock_guard hold(Lock);
        if (!Opened || Stopping) return;
        Pending.emplace_back();
        FlushAsked = true;
    }
    Wake.notify_one();
}

void CLogWriter::WaitUntilWritten() {
    std::unique_lock hold(Lock);
    // Only a batch being gathered is asked for; none is left flagged.
    if (!Pending.empty()) {
        FlushAsked = true;
        Wake.notify_one();
    }
    Drained.wait(hold, [&] { return !Opened || Stopping || (Pending.empty() && !Writing); });
}

void CLogWriter::Run() {
    std::unique_lock hold(Lock);
    for (;;) {
        Wake.wait(hold, [&] { return !Pending.empty() || Stopping; });
        if (Pending.empty()) break;
        Wake.wait_until(hold, std::chrono::steady_clock::now() + BATCH_TIME,
                        [&] { return Stopping || FlushAsked || PendingBytes >= BATCH_BYTES; });
        FlushAsked = false;
        Batch.clear();
        while (!Pending.empty()) {
            Batch.push_back(std::move(Pending.front()));
            Pending.pop_front();
        }
        PendingBytes = 0;
        Writing = true;
        // The disk is written without the lock: SetPending never waits for it.
        hold.unlock();
        for (const std::vector<uint8_t>& record : Batch) {
            if (record.empty()) {
                SyncFile();
            } else {
                Append(record);
            }
        }
        hold.lock();
        for (std::vector<uint8_t>& record : Batch) {
            if (record.capacity() > 0 && record.capacity() <= SPARE_KEPT_BYTES &&
                Spare.size() < SPARE_KEPT_COUNT) {
                Spare.push_back(std::move(record));
            }
        }
        Writing = false;
        Drained.notify_all();
    }
    Writing = false;
    Drained.notify_all();
}

bool CLogWriter::KeepRoomFor(size_t bytes) {
    if (!KeepingRoom) return true;
    const uint64_t end = Length.load();
    if (end + bytes + END_RECORD_BYTES <= RoomEnd) return true;
    const uint64_t room = std::max<uint64_t>(ROOM_BYTES, bytes + END_RECORD_BYTES);
    const int error = File->Reserve(end, room);
    if (error == 0) {
        RoomEnd = end + room;
        return true;
    }
    if (error == EOPNOTSUPP) {
        KeepingRoom = false;
        return true;
    }
    Fail(error, false);
    return false;
}

void CLogWriter::Append(const std::vector<uint8_t>& record) {
    if (Failure.load() != 0 || !KeepRoomFor(record.size())) {
        ++Lost;
        return;
    }
    const uint64_t end = Length.load();
    const int error = File->WriteAt(end, record.data(), record.size());
    if (error != 0) {
        ++Lost;
        Fail(error, false);
        return;
    }
    Length = end + record.size();
    ++Records;
}

void CLogWriter::SyncFile() {
    if (Failure.load() != 0) return;
    const int error = File->Sync();
    // What was written before may not be stored, though nothing shows a
    // gap: the closing record counts one record more than were handed over.
    if (error != 0) Fail(error, true);
}

void CLogWriter::Fail(int error, bool unseenLoss) {
    uint32_t count;
    {
        std::lock_guard hold(Lock);
        Failure = error;
        count = Handed + 1 + (unseenLoss ? 1 : 0);
    }
    // The closing record goes over whatever part of the failed record went
    // out, into room the disk already holds; the file then ends after it.
    // One already written (the sync after it failed) is written again with
    // the new count.
    const uint64_t kept = ClosedAt > 0 ? ClosedAt : Length.load();
    const std::vector<uint8_t> closing = ClosingRecord(count);
    if (File->WriteAt(kept, closing.data(), closing.size()) == 0 &&
        File->Truncate(kept + closing.size()) == 0) {
        if (ClosedAt == 0) ++Records;
        Length = kept + closing.size();
    } else if (File->Truncate(kept) == 0) {
        if (ClosedAt > 0) --Records;
        Length = kept;
    }
    File->Sync();
    GiveBackRoom();
    if (OnFailure) OnFailure();
}

void CLogWriter::GiveBackRoom() {
    if (!KeepingRoom) return;
    KeepingRoom = false;
    // Cutting the file at its own length frees the room beyond it (ext4 and
    // tmpfs do so for a cut that does not shorten the file); a cut that
    // fails leaves the file as it is.
    File->Truncate(Length.load());
}

void CLogWriter::Finish(bool withClosingRecord, bool sync) {
    if (!Opened) return;
    {
        std::lock_guard hold(Lock);
        Stopping = true;
    }
    Wake.notify_one();
    if (Thread.joinable()) Thread.join();
    // The writer thread is gone: what is left runs on this thread.
    if (withClosingRecord && Failure.load() == 0) {
        uint32_t count;
        {
            std::lock_guard hold(Lock);
            count = Handed + 1;
        }
        const uint64_t at = Length.load();
        Append(ClosingRecord(count));
        if (Failure.load() == 0) ClosedAt = at;
    }
    if (sync) SyncFile();
    GiveBackRoom();
    File->Close();
    std::lock_guard hold(Lock);
    Opened = false;
    Drained.notify_all();
}

void CLogWriter::Close() { Finish(true, true); }

void CLogWriter::Abandon() { Finish(false, true); }

}  // namespace tq
