#include "persistence/LogWriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "persistence/LogRecords.h"
#include "support/FaultyLogFile.h"
#include "support/LogFiles.h"
#include "support/RecordingMessageBox.h"
#include "support/StateFactory.h"
#include "support/WaitUntil.h"

namespace tq {
namespace {

using test::CheckedBody;
using test::CReadBack;
using test::ReadBack;

// The header is read into its own structure and is not among the records, while a closing record
// is, so a properly closed file ends with LOG_END here.
std::vector<uint8_t> TypesOf(const CReadBack& back) {
    std::vector<uint8_t> types;
    for (const CLogRecord& record : back.Records) types.push_back(record.Type);
    return types;
}

// Only queues the body. Callers pass temporaries that are gone before the write happens, so the
// tests rely on SetPending keeping its own copy.
void Hand(CLogWriter& writer, uint8_t type, const std::vector<uint8_t>& body) {
    writer.SetPending(type, body.data(), static_cast<int>(body.size()));
}

struct CWriterCase {
    const char* Name;
    std::function<void(CLogWriter&)> Between;  // after Open, before Close
    // Size of the whole file. The base of 404 is the 397-byte header plus the closing record's 3 +
    // 4; each further record adds 3 and its body.
    uint32_t Bytes;
    std::vector<uint8_t> Types;  // after the header
};

TEST(LogWriter, RecordsBetweenOpenAndClose) {
    const uint8_t status[LOG_STATUS_BYTES] = {};
    const uint8_t mark[LOG_TIME_MARK_BYTES] = {};
    const CWriterCase cases[] = {
        {"nothing between: header and closing record", [](CLogWriter&) {}, 404, {LOG_END}},
        {"a reply of one check byte adds 3 + 1",
         [](CLogWriter& w) {
             // With no payload the check byte is the type itself, because the XOR starts from the
             // type.
             Hand(w, 3, {3});
             w.WritePending();
         },
         408,
         {3, LOG_END}},
        {"a body of exactly 1024 bytes",
         [](CLogWriter& w) {
             // CheckedBody appends a check byte to the count it is given, so 1023 makes a body of
             // 1024.
             Hand(w, 6, CheckedBody(6, 1023));
             w.WritePending();
         },
         404 + 3 + 1024,
         {6, LOG_END}},
        {"a body longer than 1024 bytes is kept whole",
         [](CLogWriter& w) {
             Hand(w, 6, CheckedBody(6, 1024));
             w.WritePending();
         },
         404 + 3 + 1025,
         {6, LOG_END}},
        {"the longest body the assembler accepts",
         [](CLogWriter& w) {
             Hand(w, 6, CheckedBody(6, 8191));
             w.WritePending();
         },
         404 + 3 + 8192,
         {6, LOG_END}},
        {"status and time mark records",
         [&](CLogWriter& w) {
             w.WriteRecord(LOG_STATUS, status, LOG_STATUS_BYTES);
             w.WriteRecord(LOG_TIME_MARK, mark, LOG_TIME_MARK_BYTES);
         },
         404 + 19 + 135,
         {LOG_STATUS, LOG_TIME_MARK, LOG_END}},
        {"records handed over earlier go before a direct write",
         [&](CLogWriter& w) {
             // Bodies of 5 and 9 bytes make records of 8 and 12. The direct write must put both
             // out before its own 19 bytes, or the log would lose the order of arrival.
             Hand(w, 1, CheckedBody(1, 4));
             Hand(w, 2, CheckedBody(2, 8));
             w.WriteRecord(LOG_STATUS, status, LOG_STATUS_BYTES);
             w.WritePending();  // the two requests that were posted find nothing left
             w.WritePending();
         },
         404 + 8 + 12 + 19,
         {1, 2, LOG_STATUS, LOG_END}},
        {"the closing record comes after what was still pending",
         [](CLogWriter& w) { Hand(w, 8, CheckedBody(8, 20)); },
         404 + 24,
         {8, LOG_END}},
        {"a body the length field cannot hold is not recorded",
         [](CLogWriter& w) {
             // The body is 65537 bytes and the 16-bit length ends at 65535. The record is left out
             // whole, as a shortened length would make a reader take body bytes for the next
             // record.
             Hand(w, 6, CheckedBody(6, 0x10000));
             w.WritePending();
         },
         404,
         {LOG_END}},
    };
    for (const CWriterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        test::CTempFolder folder;
        auto state = test::MakeState();
        test::CRecordingMessageBox messages;
        CLogWriter writer(folder.File("a.qz"));
        ASSERT_EQ(writer.Open(*state, messages), 0);
        c.Between(writer);
        // Closing writes what is still pending and then the closing record, so the file can be
        // read back only after this.
        writer.Close();

        const CReadBack back = ReadBack(folder.File("a.qz"));
        EXPECT_EQ(back.Bytes.size(), c.Bytes);
        EXPECT_EQ(TypesOf(back), c.Types);
        EXPECT_EQ(back.Ending, ELogEnding::Closed) << back.Fault;
        ASSERT_FALSE(back.Records.empty());
        // The closing record counts every record, itself and the header included. Records lacks
        // the header, hence the added one: with nothing between, 1 + 1 = 2.
        EXPECT_EQ(GetU32(back.Records.back().Payload), back.Records.size() + 1);
        EXPECT_TRUE(messages.Messages().empty());
    }
}

TEST(LogWriter, MessageRecordsCarryTheBodyAsReceived) {
    test::CTempFolder folder;
    auto state = test::MakeState();
    test::CRecordingMessageBox messages;
    CLogWriter writer(folder.File("a.qz"));
    ASSERT_EQ(writer.Open(*state, messages), 0);
    const std::vector<uint8_t> body = CheckedBody(10, 1500, 0x11);
    Hand(writer, 10, body);
    writer.WaitUntilWritten();  // the writer thread has written it
    EXPECT_EQ(writer.GetLength(), 397u + 3 + body.size());
    EXPECT_EQ(writer.RecordCount(), 2u);
    writer.Close();

    const CReadBack back = ReadBack(folder.File("a.qz"));
    ASSERT_EQ(back.Records.size(), 2u);
    const CLogRecord& record = back.Records[0];
    EXPECT_EQ(record.Offset, 397u);
    EXPECT_EQ(std::vector<uint8_t>(record.Payload, record.Payload + record.Length), body);
}

// The writer thread gathers records before it writes them; with no sync to
// ask for them they still reach the file: by time for a few, by size for many.
TEST(LogWriter, GatheredRecordsReachTheFileWithoutASync) {
    using namespace std::chrono_literals;
    struct CCase {
        const char* What;
        int Records;
        int BodyBytes;
    };
    const CCase cases[] = {{"a few, by time", 3, 400}, {"many, by size", 200, 1000}};
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.What);
        test::CTempFolder folder;
        auto state = test::MakeState();
        test::CRecordingMessageBox messages;
        CLogWriter writer(folder.File("a.qz"));
        ASSERT_EQ(writer.Open(*state, messages), 0);
        for (int k = 0; k < c.Records; ++k) Hand(writer, 10, CheckedBody(10, c.BodyBytes));
        const auto all = static_cast<uint32_t>(c.Records + 1);
        EXPECT_TRUE(test::WaitUntil([&] { return writer.RecordCount() == all; }, 20s));
        writer.Close();
    }
}

TEST(LogWriter, HeaderWithoutABoardLink) {
    test::CTempFolder folder;
    auto state = test::MakeState();
    test::CRecordingMessageBox messages;
    CLogWriter writer(folder.File("a.qz"));
    ASSERT_EQ(writer.Open(*state, messages), 0);
    writer.Close();
    const std::vector<uint8_t> bytes = test::FileBytes(folder.File("a.qz"));
    ASSERT_EQ(bytes.size(), 404u);
    EXPECT_EQ(bytes[0], LOG_HEADER);
    EXPECT_EQ(GetU16(&bytes[1]), 394);
    const uint8_t* p = bytes.data() + 3;
    // The length is given explicitly so that the zero padding is compared too; a plain C string
    // would end at the first zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), 16),
              std::string("TARNQUILL\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(p[16], 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(p + 17), "0.00");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 49), 8), std::string("XXXXXX\0\0", 8));
    EXPECT_EQ(p[63], 0);  // band count
    // The header takes over the state's six clock stamp bytes unchanged, at payload offset 57.
    EXPECT_EQ(0, std::memcmp(p + 57, state->ClockStamp, 6));
    // The closing record: 0xAF, length 4, count 2.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 7, bytes.end()),
              (std::vector<uint8_t>{0xAF, 4, 0, 2, 0, 0, 0}));
}

TEST(LogWriter, HeaderFromTheBoardAndTheMarkers) {
    test::CTempFolder folder;
    auto state = test::MakeState();
    // The version field runs from payload offset 17 to 49, so 31 characters and the terminator
    // fill it exactly.
    std::strcpy(state->FirmwareVersion, "1234567890123456789012345678901");  // 31 characters
    // Eight characters fill the serial field and leave no room for a terminator, so the reader has
    // to stop by length.
    std::memcpy(state->SerialNumber, "ABCDEFGH", 8);
    // The table is a count byte followed by pairs of 32-bit start and stop bins: band i starts at
    // 1 + 8i and stops at 5 + 8i. Offset 17 is therefore the start of a third band.
    state->BandTable[0] = 2;
    PutU32(state->BandTable + 1, 48000);
    PutU32(state->BandTable + 5, 49000);
    PutU32(state->BandTable + 9, 49000);
    PutU32(state->BandTable + 13, 50000);
    PutU32(state->BandTable + 17, 77);  // beyond the count: copied as it is
    state->PlotMarkers.MarkerOn = 1;
    state->PlotMarkers.MarkerBin = 300;
    state->PlotMarkers.DeltaOn = 0;
    // The bin is stored even with its marker off, so the reader must return both independently.
    state->PlotMarkers.DeltaBin = 0xBEEF;
    test::CRecordingMessageBox messages;
    CLogWriter writer(folder.File("a.qz"));
    ASSERT_EQ(writer.Open(*state, messages), 0);
    writer.Close();

    const CReadBack back = ReadBack(folder.File("a.qz"));
    const CLogHeader& h = back.Header;
    EXPECT_EQ(h.Firmware, "1234567890123456789012345678901");
    EXPECT_EQ(h.Serial, "ABCDEFGH");
    EXPECT_EQ(back.Bytes[3 + 57], state->ClockStamp[0]);
    EXPECT_EQ(h.BandCount, 2);
    EXPECT_EQ(h.BandStart[0], 48000u);
    EXPECT_EQ(h.BandStop[1], 50000u);
    EXPECT_EQ(h.BandStart[2], 77u);
    EXPECT_TRUE(h.Markers.MarkerOn);
    EXPECT_EQ(h.Markers.MarkerBin, 300u);
    EXPECT_FALSE(h.Markers.DeltaOn);
    EXPECT_EQ(h.Markers.DeltaBin, 0xBEEFu);
}

TEST(LogWriter, OpenFailuresAreReportedAndLeaveOtherFilesAlone) {
    test::CTempFolder folder;
    auto state = test::MakeState();
    test::CRecordingMessageBox held;
    CLogWriter holder(folder.File("held.qz"));
    ASSERT_EQ(holder.Open(*state, held), 0);
    ::mkdir(folder.File("folder.qz").c_str(), 0700);
    // A replay holds the file it plays with a shared lock.
    test::WriteBytes(folder.File("played.qz"), std::vector<uint8_t>(500, 1));
    const int replay = ::open(folder.File("played.qz").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(replay, LOCK_SH), 0);

    struct CCase {
        std::string Path;
        std::string Message;
    } cases[] = {
        {folder.File("missing/a.qz"), "Could not open file (No such file or directory)"},
        {folder.File("folder.qz"), "Could not open file (Is a directory)"},
        {folder.File("held.qz"),
         "Could not open file (The file is in use by another recording, a replay or another "
         "program)"},
        {folder.File("played.qz"),
         "Could not open file (The file is in use by another recording, a replay or another "
         "program)"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Path);
        test::CRecordingMessageBox messages;
        CLogWriter writer(c.Path);
        EXPECT_EQ(writer.Open(*state, messages), -1);
        EXPECT_EQ(messages.Messages(), std::vector<std::string>{c.Message});
        EXPECT_FALSE(writer.IsOpen());
    }
    // The held files were not emptied by the attempts on them.
    EXPECT_EQ(test::FileBytes(folder.File("held.qz")).size(), 397u);
    EXPECT_EQ(test::FileBytes(folder.File("played.qz")).size(), 500u);
    ::close(replay);
}

TEST(LogWriter, AnAbandonedFileKeepsEveryRecordWithoutAClosingRecord) {
    test::CTempFolder folder;
    auto state = test::MakeState();
    test::CRecordingMessageBox messages;
    CLogWriter writer(folder.File("a.qz"));
    ASSERT_EQ(writer.Open(*state, messages), 0);
    Hand(writer, 6, CheckedBody(6, 40));
    writer.WritePending();
    Hand(writer, 6, CheckedBody(6, 40, 9));  // its write request has not run yet
    // Puts the pending record into the file but adds no closing record, so two messages are read
    // back and the ending is Unclosed.
    writer.Abandon();
    const CReadBack back = ReadBack(folder.File("a.qz"));
    EXPECT_EQ(TypesOf(back), (std::vector<uint8_t>{6, 6}));
    EXPECT_EQ(back.Ending, ELogEnding::Unclosed);
    // A file no writer holds can be recorded into again.
    CLogWriter again(folder.File("a.qz"));
    EXPECT_EQ(again.Open(*state, messages), 0);
}

// The receiver thread hands over records much faster than the UI thread
// writes them, while the UI thread writes its own status and time-mark
// records in between: every record reaches the file once, in order.
TEST(LogWriter, HandOverUnderLoadKeepsEveryRecordInOrder) {
    constexpr int MESSAGES = 20000;
    test::CTempFolder folder;
    auto state = test::MakeState();
    test::CRecordingMessageBox messages;
    CLogWriter writer(folder.File("load.qz"));
    ASSERT_EQ(writer.Open(*state, messages), 0);

    // The posted write requests, as the UI thread's message queue sees them.
    std::mutex queueMutex;
    // The mutex guards requests and done. The writer is used outside it, so its own hand-over has
    // to stand up to both threads.
    std::condition_variable queued;
    int requests = 0;
    bool done = false;

    std::thread receiver([&] {
        for (int i = 0; i < MESSAGES; ++i) {
            // A body whose first four bytes are the sequence number; lengths vary.
            std::vector<uint8_t> body = CheckedBody(6, 4 + (i % 3) * 700, static_cast<uint8_t>(i));
            // The sequence number replaces bytes the check byte was computed over, so the check
            // byte is worked out again below, from the type and all bytes but the last.
            PutU32(body.data(), static_cast<uint32_t>(i));
            uint8_t sum = 6;
            for (size_t k = 0; k + 1 < body.size(); ++k) sum ^= body[k];
            body.back() = sum;
            // Handed over before the request is counted, so a request the other thread sees has
            // its body already pending or written.
            Hand(writer, 6, body);
            {
                std::lock_guard hold(queueMutex);
                ++requests;
            }
            queued.notify_one();
        }
        // Set under the lock, so the waiting thread cannot miss it between testing its condition
        // and going to sleep.
        std::lock_guard hold(queueMutex);
        done = true;
        queued.notify_one();
    });

    uint8_t status[LOG_STATUS_BYTES] = {};
    uint8_t mark[LOG_TIME_MARK_BYTES] = {};
    int handled = 0;
    uint32_t ownRecords = 0;
    for (;;) {
        std::unique_lock hold(queueMutex);
        // Several notifications may fall into one wake-up, so the condition compares counts, and
        // the loop below catches up on all requests seen.
        queued.wait(hold, [&] { return requests > handled || done; });
        // The end needs both: done alone may arrive while counted requests are still unhandled.
        if (requests == handled && done) break;
        const int now = requests;
        // Released before writing, so the receiver can go on handing over bodies during the file
        // writes; that overlap is what is being tested.
        hold.unlock();
        for (; handled < now; ++handled) {
            writer.WritePending();
            // Request 0 meets both conditions and writes a status and then a time mark, numbered 0
            // and 1. The two kinds share one sequence.
            if (handled % 997 == 0) {
                PutU32(status, ownRecords++);
                writer.WriteRecord(LOG_STATUS, status, LOG_STATUS_BYTES);
            }
            if (handled % 1499 == 0) {
                PutU32(mark, ownRecords++);
                writer.WriteRecord(LOG_TIME_MARK, mark, LOG_TIME_MARK_BYTES);
            }
        }
    }
    // The receiver has to be finished before the file is closed, so that no body is handed over
    // afterwards.
    receiver.join();
    writer.Close();

    const CReadBack back = ReadBack(folder.File("load.qz"));
    ASSERT_EQ(back.Ending, ELogEnding::Closed) << back.Fault;
    uint32_t nextMessage = 0;
    uint32_t nextOwn = 0;
    // Messages and own records are checked as two separate sequences, because how they interleave
    // depends on the threads' timing. A lost, repeated or swapped record breaks the count at once.
    for (const CLogRecord& record : back.Records) {
        if (record.Type == 6) {
            ASSERT_EQ(GetU32(record.Payload), nextMessage);
            ++nextMessage;
        } else if (record.Type != LOG_END) {
            ASSERT_EQ(GetU32(record.Payload), nextOwn);
            ++nextOwn;
        }
    }
    // The loop cannot notice records missing at the end; the totals do.
    EXPECT_EQ(nextMessage, static_cast<uint32_t>(MESSAGES));
    EXPECT_EQ(nextOwn, ownRecords);
}

// Recording again under the name of a file still being read (a replay of
// it): the reader keeps the old recording whole, and the name gets the new
// one with the old one's permissions. Through a link, the file it names is
// emptied and written as before.
TEST(LogWriter, ARecordingUnderTheNameOfOneBeingReadLeavesTheReaderItsFile) {
    test::CTempFolder folder;
    auto state = test::MakeState();
    test::CRecordingMessageBox messages;
    const std::string path = folder.File("survey.qz");
    {
        CLogWriter first(path);
        ASSERT_EQ(first.Open(*state, messages), 0);
        Hand(first, 6, CheckedBody(6, 5000));
        first.Close();
    }
    ::chmod(path.c_str(), 0640);
    const std::vector<uint8_t> old = test::FileBytes(path);
    const int reader = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);

    CLogWriter second(path);
    ASSERT_EQ(second.Open(*state, messages), 0);
    second.Close();

    std::vector<uint8_t> seen(old.size() + 1);
    EXPECT_EQ(::pread(reader, seen.data(), seen.size(), 0), ssize_t(old.size()));
    seen.resize(old.size());
    EXPECT_EQ(seen, old);
    ::close(reader);
    EXPECT_EQ(ReadBack(path).Bytes.size(), 404u);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    const std::string link = folder.File("link.qz");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    CLogWriter third(link);
    ASSERT_EQ(third.Open(*state, messages), 0);
    Hand(third, 3, {3});
    third.Close();
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadBack(path).Bytes.size(), 408u);
    // Nothing else was left in the folder.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path)) {
        ++entries;
    }
    EXPECT_EQ(entries, 2u);
    EXPECT_TRUE(messages.Messages().empty());
}

// A recording of numbered messages with a sync halfway, through a file that
// fails at one step; what the writer and the file say afterwards.
struct CFaultRun {
    bool Opened = false;
    std::vector<std::string> Messages;
    int Failure = 0;
    uint32_t Lost = 0;
    uint32_t Length = 0;
    CReadBack Back;
};

constexpr uint32_t FAULT_RUN_MESSAGES = 20;

CFaultRun RunWithFaults(const std::shared_ptr<test::CFileFaults>& faults) {
    CFaultRun run;
    test::CTempFolder folder;
    auto state = test::MakeState();
    test::CRecordingMessageBox messages;
    CLogWriter writer(folder.File("a.qz"), std::make_unique<test::CFaultyLogFile>(faults));
    run.Opened = writer.Open(*state, messages) == 0;
    if (run.Opened) {
        for (uint32_t i = 0; i < FAULT_RUN_MESSAGES; ++i) {
            std::vector<uint8_t> body = CheckedBody(6, 300 + int(i) * 40);
            PutU32(body.data(), i);
            uint8_t sum = 6;
            for (size_t k = 0; k + 1 < body.size(); ++k) sum ^= body[k];
            body.back() = sum;
            Hand(writer, 6, body);
            if (i == FAULT_RUN_MESSAGES / 2) writer.Sync();
        }
        writer.Close();
    }
    run.Messages = messages.Messages();
    run.Failure = writer.FailureError();
    run.Lost = writer.LostRecords();
    run.Length = writer.GetLength();
    run.Back = ReadBack(folder.File("a.qz"));
    return run;
}

// As SQLite's I/O error tests do: every step of a recording fails in turn.
// Whatever fails, the file is a run of whole records in the order they were
// handed over, a failure is said, and a file is sound only when it holds
// every record.
TEST(LogWriter, AFailureAtAnyStepKeepsWholeRecordsAndNeverLooksSound) {
    const auto clean = std::make_shared<test::CFileFaults>();
    const CFaultRun reference = RunWithFaults(clean);
    ASSERT_EQ(reference.Back.Ending, ELogEnding::Closed) << reference.Back.Fault;
    const int steps = clean->Steps.load();
    ASSERT_GT(steps, int(FAULT_RUN_MESSAGES));

    using S = test::CFileFaults;
    struct CMode {
        const char* Name;
        int Error;
        S::EScope Scope;
        bool Partial;
    } modes[] = {
        {"a disk that stays full, half a record out", ENOSPC, S::RoomFromThen, true},
        {"a disk that stays full", ENOSPC, S::RoomFromThen, false},
        {"one I/O error", EIO, S::Once, false},
        {"one I/O error after half a record", EIO, S::Once, true},
        {"a file too large from there on", EFBIG, S::RoomFromThen, true},
        {"a disk that died", EIO, S::AllFromThen, true},
    };
    for (const CMode& mode : modes) {
        for (int at = 1; at <= steps; ++at) {
            SCOPED_TRACE(std::string(mode.Name) + ", failing step " + std::to_string(at));
            auto faults = std::make_shared<test::CFileFaults>();
            faults->FailAt = at;
            faults->Error = mode.Error;
            faults->Scope = mode.Scope;
            faults->Partial = mode.Partial;
            const CFaultRun run = RunWithFaults(faults);
            if (!run.Opened) {
                EXPECT_EQ(run.Messages,
                          std::vector<std::string>{"Could not open file (" +
                                                   std::string(std::strerror(mode.Error)) + ")"});
                continue;
            }
            EXPECT_TRUE(run.Messages.empty());
            const CReadBack& back = run.Back;
            // The messages kept are the first ones, in order, each once.
            uint32_t kept = 0;
            for (const CLogRecord& record : back.Records) {
                if (record.Type != 6) continue;
                ASSERT_EQ(GetU32(record.Payload), kept);
                ++kept;
            }
            const bool whole = kept == FAULT_RUN_MESSAGES;
            // Sound only when every record is there.
            if (back.Ending == ELogEnding::Closed) {
                EXPECT_TRUE(whole);
            }
            if (!whole) {
                EXPECT_NE(back.Ending, ELogEnding::Closed);
                EXPECT_EQ(run.Failure, mode.Error);
                EXPECT_GE(run.Lost, 1u);
            }
            // A disk that died may keep whatever it took last.
            if (mode.Scope == S::AllFromThen) continue;
            // Whole records only; a fault can only be the closing record's count.
            ASSERT_TRUE(back.Ending == ELogEnding::Closed || back.Ending == ELogEnding::Unclosed ||
                        back.Ending == ELogEnding::Damaged)
                << back.Fault;
            if (back.Ending == ELogEnding::Damaged) {
                // The closing record, last in the file, counts more than it holds.
                ASSERT_EQ(back.FaultOffset + 7, back.Bytes.size()) << back.Fault;
                EXPECT_EQ(back.Bytes[back.FaultOffset], LOG_END);
                EXPECT_GT(GetU32(&back.Bytes[back.FaultOffset + 3]), back.Records.size() + 2);
            }
            EXPECT_EQ(run.Length, back.Bytes.size());
        }
    }
}

// A disk that stalls while the line keeps coming: what waits is bounded, and
// the records beyond the bound are not kept but counted, so the file shows
// that they are missing.
TEST(LogWriter, RecordsAStalledDiskCannotTakeAreCountedNotKept) {
    constexpr uint32_t MESSAGES = 4400;  // 8 KiB each: more than the 32 MiB that may wait
    test::CTempFolder folder;
    auto state = test::MakeState();
    test::CRecordingMessageBox messages;
    auto hold = std::make_shared<test::CWriteHold>();
    hold->PerWrite = std::chrono::milliseconds(0);
    CLogWriter writer(folder.File("stalled.qz"), std::make_unique<test::CHeldLogFile>(hold));
    ASSERT_EQ(writer.Open(*state, messages), 0);
    {
        std::lock_guard held(hold->Mutex);
        hold->PerWrite = std::chrono::milliseconds(60000);  // until released
    }
    std::vector<uint8_t> body = CheckedBody(6, 8191);
    for (uint32_t i = 0; i < MESSAGES; ++i) {
        PutU32(body.data(), i);
        uint8_t sum = 6;
        for (size_t k = 0; k + 1 < body.size(); ++k) sum ^= body[k];
        body.back() = sum;
        Hand(writer, 6, body);
        // The rest arrive while the writer is stuck in the first one's write.
        if (i == 0) {
            ASSERT_TRUE(test::WaitUntil(
                [&] {
                    std::lock_guard held(hold->Mutex);
                    return hold->Started == 2;  // the header, then the first message
                },
                std::chrono::milliseconds(10000)));
        }
    }
    const uint32_t lost = writer.LostRecords();
    EXPECT_GT(lost, 0u);
    EXPECT_LT(lost, MESSAGES / 2);
    hold->Release();
    writer.Close();

    const CReadBack back = ReadBack(folder.File("stalled.qz"));
    ASSERT_EQ(back.Ending, ELogEnding::Damaged) << back.Fault;
    // The first ones, in order; the closing record counts the lost ones too.
    uint32_t kept = 0;
    for (const CLogRecord& record : back.Records) {
        ASSERT_EQ(GetU32(record.Payload), kept);
        ++kept;
    }
    EXPECT_EQ(kept + lost, MESSAGES);
    EXPECT_EQ(GetU32(&back.Bytes[back.FaultOffset + 3]), MESSAGES + 2);
    EXPECT_EQ(writer.FailureError(), 0);  // a loss, not a stop
}

TEST(LogWriter, RecordingStoppedSaysWhyAndWhatIsKept) {
    const struct {
        int Error;
        const char* Text;
    } cases[] = {
        {ENOSPC, "Recording stopped: the disk is full (4096 bytes kept)"},
        {EIO, "Recording stopped: Input/output error (4096 bytes kept)"},
        {EFBIG, "Recording stopped: File too large (4096 bytes kept)"},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordingStoppedText(c.Error, 4096), c.Text);
}
}  // namespace
}  // namespace tq
