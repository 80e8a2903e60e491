#include "persistence/LogWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/ByteOrder.h"
#include "engine/MessageBox.h"
#include "persistence/LogFileFormat.h"
#include "persistence/LogRecords.h"

namespace tq {

namespace {

// A buffer kept for reuse stays no larger than the longest frame body plus
// its head, so one huge record does not pin its memory for the whole run.
constexpr size_t SPARE_KEPT_BYTES = 8192 + LOG_RECORD_HEAD_BYTES;
constexpr size_t SPARE_KEPT_COUNT = 64;

std::string OpenFailureText(int error) {
    // The lock of another writer reads as "Resource temporarily unavailable".
    if (error == EWOULDBLOCK) return "The file is being written by another recording or program";
    return std::strerror(error);
}

void FillRecord(std::vector<uint8_t>& record, uint8_t type, const uint8_t* payload, int length) {
    record.resize(LOG_RECORD_HEAD_BYTES + static_cast<size_t>(length));
    record[0] = type;
    PutU16(record.data() + 1, static_cast<uint16_t>(length));
    if (length > 0) std::memcpy(record.data() + LOG_RECORD_HEAD_BYTES, payload, length);
}

bool WriteWhole(int file, const uint8_t* bytes, size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(file, bytes, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

}  // namespace

CLogWriter::CLogWriter(std::string path) : FilePath(std::move(path)) {}

CLogWriter::~CLogWriter() { CloseFile(); }

int CLogWriter::Open(CAnalyzerState& state, IMessageBox& messages) {
    // Emptied only once the lock is ours, so a file another writer holds is
    // never cut short.
    File = ::open(FilePath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    int error = File < 0 ? errno : 0;
    if (error == 0 && ::flock(File, LOCK_EX | LOCK_NB) != 0) error = errno;
    if (error == 0 && ::ftruncate(File, 0) != 0) error = errno;
    if (error != 0) {
        CloseFile();
        char text[1200];
        std::snprintf(text, sizeof text, MSG_COULD_NOT_OPEN_FILE, OpenFailureText(error).c_str());
        messages.ShowMessage(text);
        return -1;
    }
    Length = 0;
    Records = 0;
    uint8_t header[LOG_HEADER_BYTES];
    BuildHeaderPayload(state, header);
    FillRecord(Writing, LOG_HEADER, header, LOG_HEADER_BYTES);
    Append(Writing);
    return 0;
}

void CLogWriter::SetPending(uint8_t type, const uint8_t* payload, int length) {
    if (length < 0 || length > LOG_MAX_PAYLOAD) return;
    std::lock_guard hold(Lock);
    std::vector<uint8_t> record;
    if (!Spare.empty()) {
        record = std::move(Spare.back());
        Spare.pop_back();
    }
    FillRecord(record, type, payload, length);
    Pending.push_back(std::move(record));
}

bool CLogWriter::TakeOldest(std::vector<uint8_t>& record) {
    std::lock_guard hold(Lock);
    if (Pending.empty()) return false;
    if (record.capacity() <= SPARE_KEPT_BYTES && Spare.size() < SPARE_KEPT_COUNT) {
        Spare.push_back(std::move(record));
    }
    record = std::move(Pending.front());
    Pending.pop_front();
    return true;
}

void CLogWriter::WritePending() {
    // The file is written outside the lock: only this thread writes it, and
    // the receiver thread need not wait for the disk.
    if (TakeOldest(Writing)) Append(Writing);
}

void CLogWriter::WriteAllPending() {
    while (TakeOldest(Writing)) Append(Writing);
}

void CLogWriter::WriteRecord(uint8_t type, const uint8_t* payload, int length) {
    SetPending(type, payload, length);
    WriteAllPending();
}

void CLogWriter::Append(const std::vector<uint8_t>& record) {
    if (File < 0) return;
    if (WriteWhole(File, record.data(), record.size())) {
        Length += record.size();
        ++Records;
        return;
    }
    // A record that did not go whole (a full disk) is cut off again, so the
    // file stays a run of whole records and a later one can follow it.
    if (::ftruncate(File, static_cast<off_t>(Length)) == 0) {
        ::lseek(File, static_cast<off_t>(Length), SEEK_SET);
    }
}

void CLogWriter::Sync() {
    if (File >= 0) ::fdatasync(File);
}

void CLogWriter::Close() {
    WriteAllPending();
    uint8_t count[LOG_END_BYTES];
    PutU32(count, Records + 1);
    FillRecord(Writing, LOG_END, count, LOG_END_BYTES);
    Append(Writing);
    Sync();
    CloseFile();
}

void CLogWriter::Abandon() {
    WriteAllPending();
    Sync();
    CloseFile();
}

void CLogWriter::CloseFile() {
    if (File >= 0) ::close(File);  // closing drops the lock
    File = -1;
}

}  // namespace tq
