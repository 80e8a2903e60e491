/*
 * Queues a recorder's events and writes them to a database from one worker thread, so the callers
 * never wait for the database. The On... methods stamp an event with the local time where it needs
 * one and push it under Lock; Main swaps the queue out about once a second. Take then turns the
 * events into batches, one per recording file, and Flush commits the batches oldest first. Lock
 * guards Items and StopRequested, while the batches, the assembler and the connection belong to
 * the worker alone and need no lock. Stop ends the worker after one last attempt to write.
 */
#include "tools/LiveExport.h"

#include <pthread.h>

#include <chrono>
#include <ctime>

#include "persistence/LogByteSource.h"
#include "persistence/LogFileReader.h"

namespace tq {

namespace {

constexpr const char* PROGRAM = "tarnquill-record";
constexpr auto COMMIT_INTERVAL = std::chrono::seconds(1);
// Rows kept while the database is down: about a day at the line rate.
constexpr size_t KEPT_ROWS_MAX = 1000000;
constexpr uint64_t BIN_HZ = 50000;

}  // namespace

double LocalSecondsNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    CLogStamp stamp;
    stamp.Month = static_cast<uint8_t>(local.tm_mon + 1);
    stamp.Day = static_cast<uint8_t>(local.tm_mday);
    // The stamp counts years from 2000: tm_year is 124 in 2024, and 124 + 1900 - 2000 gives 24.
    stamp.Year = static_cast<uint8_t>(local.tm_year + 1900 - 2000);
    stamp.Hour = static_cast<uint8_t>(local.tm_hour);
    stamp.Minute = static_cast<uint8_t>(local.tm_min);
    // tm_sec can be 60 in a leap second, which is held at 59.
    stamp.Second = static_cast<uint8_t>(std::min(local.tm_sec, 59));
    return static_cast<double>(stamp.Seconds()) + static_cast<double>(now.tv_nsec) * 1e-9;
}

CLiveExport::CLiveExport(const std::string& url, std::FILE* err, std::chrono::milliseconds retry)
    : Shown(ShownUrl(url)), Err(err), RetryInterval(retry) {
    std::string error;
    if (!ParseDatabaseUrl(url, Url, error)) {
        // With a bad URL no thread starts. Push then drops what it is given, so the queue cannot
        // grow without a reader.
        Report(error);
        return;
    }
    Worker = std::thread([this] { Main(); });
}

CLiveExport::~CLiveExport() { Stop(); }

void CLiveExport::Push(CItem item) {
    {
        // The check and the append share one lock with Stop, so nothing enters the queue once
        // StopRequested is set. Nobody is notified here: the item waits for the worker's next
        // timed wake-up.
        std::lock_guard hold(Lock);
        if (StopRequested || !Worker.joinable()) return;
        Items.push_back(std::move(item));
    }
}

void CLiveExport::OnFile(const std::string& path) {
    CItem item;
    item.Kind = CItem::EKind::File;
    item.Path = path;
    Push(std::move(item));
}

void CLiveExport::OnRecord(uint8_t type, const uint8_t* body, int length) {
    CLogSegment segment;
    if (!ReadLogSegment(type, body, length, segment)) return;
    CItem item;
    item.Kind = CItem::EKind::Segment;
    // Taken on the calling thread, because the worker may reach the item a second or more later.
    item.Seconds = LocalSecondsNow();
    item.Type = type;
    item.Body.assign(body, body + length);
    Push(std::move(item));
}

void CLiveExport::OnTimeMark(uint32_t number) {
    CItem item;
    item.Kind = CItem::EKind::TimeMark;
    item.Seconds = LocalSecondsNow();
    item.Number = number;
    Push(std::move(item));
}

void CLiveExport::Stop() {
    {
        std::lock_guard hold(Lock);
        // Set under the lock, so the worker cannot test the flag, miss the change and then sleep
        // through the notification.
        StopRequested = true;
    }
    Wake.notify_all();
    if (Worker.joinable()) Worker.join();
}

void CLiveExport::Report(const std::string& text) {
    std::fprintf(Err, "%s: %s: %s\n", PROGRAM, Shown.c_str(), text.c_str());
    std::fflush(Err);
}

void CLiveExport::Main() {
    ::pthread_setname_np(::pthread_self(), "tq-db");
    auto nextTry = std::chrono::steady_clock::now();
    for (;;) {
        std::deque<CItem> taken;
        bool stopping = false;
        {
            std::unique_lock hold(Lock);
            Wake.wait_for(hold, COMMIT_INTERVAL, [this] { return StopRequested; });
            // The swap keeps the lock short, with no parsing or database work under it. When
            // stopping is read as true here, these are the last items there will be.
            taken.swap(Items);
            stopping = StopRequested;
        }
        for (CItem& item : taken) Take(item);
        const auto now = std::chrono::steady_clock::now();
        // Stopping overrides the retry wait, so the kept rows get one final chance.
        if (!Db && (now >= nextTry || stopping)) {
            std::string error;
            Db = OpenSweepDatabase(Url, error);
            // Down stays set until rows went in again, which Flush reports.
            if (!Db && !Down) Report(error + "; trying again, the file loses nothing");
            if (!Db) Down = true;
            nextTry = now + RetryInterval;
        }
        // A failed flush also closes the connection, and the next attempt opens a new one after
        // RetryInterval.
        if (Db && !Flush()) {
            Db.reset();
            nextTry = now + RetryInterval;
        }
        if (stopping) break;
    }
    if (KeptRows > 0) {
        Report("rows of " + std::to_string(KeptRows) +
               " sweeps were not written; tarnquill-log export of the file adds them");
    }
}

void CLiveExport::Take(CItem& item) {
    switch (item.Kind) {
        case CItem::EKind::File: {
            // A half-built sweep of the previous file must not be completed by segments of this
            // one, and the indexes count from 0 in each recording.
            Assembler = CLogSweepAssembler();
            SweepIndex = 0;
            MarkIndex = 0;
            if (item.Path.empty()) return;
            CBatch batch;
            // Only the header is read: the file goes on growing meanwhile.
            CLogFdSource file;
            std::string error;
            if (file.OpenRegular(item.Path, error)) {
                CLogFileReader reader(file);
                if (reader.ReadHeader()) {
                    batch.Readable = true;
                    batch.Recording.Serial = reader.Header().Serial;
                    batch.Recording.Firmware = reader.Header().Firmware;
                    batch.Recording.StartSeconds =
                        static_cast<double>(reader.Header().Stamp.Seconds());
                }
            }
            const size_t slash = item.Path.rfind('/');
            batch.Recording.FileName =
                slash == std::string::npos ? item.Path : item.Path.substr(slash + 1);
            batch.Recording.EndSeconds = batch.Recording.StartSeconds;
            // Added even when the header could not be read. Otherwise this file's rows would land
            // in the batch of the file before; Flush discards them instead.
            Batches.push_back(std::move(batch));
            return;
        }
        case CItem::EKind::TimeMark:
            if (Batches.empty()) return;
            Batches.back().Marks.push_back({MarkIndex++, item.Seconds, item.Number});
            return;
        case CItem::EKind::Segment: {
            CLogRecord record;
            record.Type = item.Type;
            record.Length = static_cast<uint16_t>(item.Body.size());
            record.Payload = item.Body.data();
            if (!Assembler.Add(record) || Batches.empty()) return;
            const CLogSweep& sweep = Assembler.Sweep();
            COwnedSweep owned;
            owned.Levels = sweep.Levels;
            // Numbered before the bound below applies, so the sweeps that remain keep their
            // position in the recording when older ones are dropped.
            owned.Row.Index = SweepIndex++;
            owned.Row.Seconds = item.Seconds;
            // BIN_HZ is 64-bit, so the product is too: start bin 2000 with stride 2 gives
            // 100000000 Hz and a step of 100000 Hz.
            owned.Row.StartHz = sweep.Plan.StartBin * BIN_HZ;
            owned.Row.StepHz = sweep.Plan.Stride * BIN_HZ;
            owned.Row.Points = static_cast<uint32_t>(owned.Levels.size());
            CBatch& batch = Batches.back();
            batch.Recording.EndSeconds = item.Seconds;
            batch.Sweeps.push_back(std::move(owned));
            if (++KeptRows > KEPT_ROWS_MAX) {
                // The oldest go first; the file has them all.
                for (CBatch& b : Batches) {
                    if (b.Sweeps.empty()) continue;
                    b.Sweeps.erase(b.Sweeps.begin());
                    --KeptRows;
                    break;
                }
            }
            return;
        }
    }
}

// Returns false at the first batch that fails. Its rows stay in place and are sent again from the
// batch's beginning; batches committed before it are already gone.
bool CLiveExport::Flush() {
    while (!Batches.empty()) {
        CBatch& batch = Batches.front();
        if (batch.Readable) {
            std::string error;
            bool ok = Db->BeginRecording(batch.Recording, error);
            for (COwnedSweep& s : batch.Sweeps) {
                if (!ok) break;
                // The row only points at the levels, which its COwnedSweep holds until the batch
                // is cleared after the commit.
                s.Row.Levels = s.Levels.data();
                ok = Db->AddSweep(s.Row, error);
            }
            for (const CTimeMarkRow& mark : batch.Marks) {
                if (!ok) break;
                ok = Db->AddTimeMark(mark, error);
            }
            CRowsAdded added;
            if (!ok || !Db->Commit(batch.Recording.EndSeconds, added, error)) {
                Db->Rollback();
                if (!Down) Report(error + "; trying again, the file loses nothing");
                Down = true;
                return false;
            }
            if (Down) Report("writing rows again");
            Down = false;
        }
        KeptRows -= batch.Sweeps.size();
        batch.Sweeps.clear();
        batch.Marks.clear();
        // The newest recording stays open for the rows still to come.
        if (Batches.size() == 1) return true;
        Batches.pop_front();
    }
    return true;
}

}  // namespace tq
