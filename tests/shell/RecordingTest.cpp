// The Start and Stop recording commands, the time mark and status records,
// and the battery-low close, on real files behind a scripted save dialog.
#include "shell/Recording.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <atomic>
#include <cerrno>
#include <deque>
#include <optional>
#include <thread>

#include "display/MainViewPainter.h"
#include "display/PanelPainter.h"
#include "display/TracePass.h"
#include "engine/ByteOrder.h"
#include "engine/MainWindowPoster.h"
#include "link/Dispatch.h"
#include "persistence/LogFile.h"
#include "persistence/LogWriter.h"
#include "shell/CommandTable.h"
#include "shell/FrameCommands.h"
#include "shell/ShellTestSupport.h"
#include "support/FaultyLogFile.h"
#include "support/InboundFrame.h"
#include "support/LogFiles.h"
#include "support/WaitUntil.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/Dialogs.h"

namespace tq {
namespace {

using test::CReadBack;
using test::ReadBack;

// Stands in for the user: it hands out queued answers in order and keeps each save request and
// message for the test to compare.
class CScriptedDialogs : public IDialogs {
public:
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    std::optional<std::string> ChooseSaveFile(const CFileChoice& choice) override {
        Asked.push_back(choice);
        // An empty queue answers like a cancelled dialog, so an unexpected request cannot block
        // the test.
        if (Answers.empty()) return std::nullopt;
        std::optional<std::string> answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::optional<std::string> ChooseOpenFile(const CFileChoice&) override { return std::nullopt; }

    std::deque<std::optional<std::string>> Answers;
    std::vector<CFileChoice> Asked;
    std::vector<std::string> Messages;
};

struct CRecorder {
    CRecorder()
        : Panel(*State, Sound),
          Commands(*State, Panel, Sound, Settings.Actions()),
          Recording(
              *State, Dialogs, [this](bool on) { BusyCalls.push_back(on); },
              [this] { return Files ? Files() : nullptr; }) {
        Commands.Hooks[ID_RECORD_START] = [this] { Recording.StartRecording(); };
        Commands.Hooks[ID_RECORD_STOP] = [this] { Recording.StopRecording(); };
        Commands.WriteTimeMark = [this](uint32_t value) { Recording.WriteTimeMark(value); };
    }
    void Start(std::optional<std::string> answer) {
        Dialogs.Answers.push_back(std::move(answer));
        Commands.Execute(ID_RECORD_START);
    }
    test::CTempFolder Folder;
    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    test::CCountingSoundSink Sound;
    test::CSettingsRecorder Settings;
    CControlPanel Panel;
    CFrameCommands Commands;
    CScriptedDialogs Dialogs;
    std::vector<bool> BusyCalls;
    CLogFileFactory Files;  // the file on disk while empty
    CRecording Recording;
};

// Reduces a file to its record types in file order, so one comparison checks the number, kind and
// order of the records.
std::vector<uint8_t> TypesOf(const CReadBack& back) {
    std::vector<uint8_t> types;
    for (const CLogRecord& record : back.Records) types.push_back(record.Type);
    return types;
}

TEST(Recording, StartAndStopWithNothingBetween) {
    CRecorder r;
    const std::string path = r.Folder.File("qzlog.qz");
    r.Start(path);
    ASSERT_EQ(r.State->Logging, 1);
    EXPECT_EQ(r.State->LogPath, path);
    EXPECT_EQ(r.State->LogWriter, r.Recording.Writer());
    EXPECT_EQ(r.Recording.LogFileLength(), 397u);
    r.Commands.Execute(ID_RECORD_STOP);

    EXPECT_EQ(r.State->Logging, 0);
    EXPECT_EQ(r.State->LogWriter, nullptr);
    EXPECT_EQ(r.Recording.LogFileLength(), 0u);
    const CReadBack back = ReadBack(path);
    EXPECT_EQ(back.Bytes.size(), 404u);
    EXPECT_EQ(TypesOf(back), std::vector<uint8_t>{LOG_END});
    EXPECT_EQ(back.Ending, ELogEnding::Closed);
    EXPECT_EQ(r.Sound.Clicks, 2);
    EXPECT_EQ(r.BusyCalls, (std::vector<bool>{true, false, true, false}));
    ASSERT_EQ(r.Dialogs.Asked.size(), 1u);
    EXPECT_EQ(r.Dialogs.Asked[0].DefaultName, "qzlog.qz");
    EXPECT_EQ(r.Dialogs.Asked[0].DefaultExtension, "qz");
    EXPECT_EQ(r.Dialogs.Asked[0].Kind, EFileKind::Recording);  // opens in the recordings folder
    EXPECT_EQ(r.Dialogs.Asked[0].Filter, "Tarnquill Log Files (*.qz);;All Files (*)");
}

TEST(Recording, WhatLeavesEverythingAsItWas) {
    struct CCase {
        const char* Name;
        bool Running;                       // a recording runs before the attempt
        std::optional<std::string> Answer;  // relative to the folder; nullopt cancels
        std::vector<std::string> Messages;
    } cases[] = {
        {"cancelled dialog while idle", false, std::nullopt, {}},
        {"cancelled dialog while recording", true, std::nullopt, {}},
        {"a folder that does not exist",
         true,
         "missing/b.qz",
         {"Could not open file (No such file or directory)"}},
        {"the file of the running recording",
         true,
         "first.qz",
         {"Could not open file (The file is in use by another recording, a replay or another "
          "program)"}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CRecorder r;
        if (c.Running) r.Start(r.Folder.File("first.qz"));
        const CLogWriter* before = r.Recording.Writer();
        const std::string pathBefore = r.State->LogPath;
        const uint8_t loggingBefore = r.State->Logging;

        r.Start(c.Answer ? std::optional<std::string>(r.Folder.File(*c.Answer)) : std::nullopt);

        EXPECT_EQ(r.Recording.Writer(), before);
        EXPECT_EQ(r.State->LogWriter, before);
        EXPECT_EQ(r.State->Logging, loggingBefore);
        EXPECT_EQ(r.Dialogs.Messages, c.Messages);
        if (!c.Answer) {
            EXPECT_EQ(r.State->LogPath, pathBefore);
        }
        if (c.Running) {
            // The running recording goes on untouched.
            r.Commands.Execute(ID_RECORD_STOP);
            EXPECT_EQ(ReadBack(r.Folder.File("first.qz")).Bytes.size(), 404u);
        }
    }
}

TEST(Recording, ASecondRecordingAbandonsTheFirst) {
    CRecorder r;
    r.Start(r.Folder.File("first.qz"));
    // The reply gets a valid check, because a message that fails it is not logged.
    const std::vector<uint8_t> reply = test::CheckedBody(MSG_SERIAL, 8);
    DispatchFrame(*r.State, MSG_SERIAL, reply.data(), static_cast<int>(reply.size()));
    // Its write request is still queued when the second recording starts.
    r.Start(r.Folder.File("second.qz"));
    // By now the writer belongs to the second file. The late request must not carry the first
    // file's reply into it, so the second file holds nothing but its end record.
    r.Recording.WritePending();  // the request posted for the first file
    r.Commands.Execute(ID_RECORD_STOP);

    const CReadBack first = ReadBack(r.Folder.File("first.qz"));
    EXPECT_EQ(TypesOf(first), std::vector<uint8_t>{MSG_SERIAL});
    // The abandoned file keeps the reply received before the switch but gets no end record, so it
    // reads back as unclosed.
    EXPECT_EQ(first.Ending, ELogEnding::Unclosed);
    const CReadBack second = ReadBack(r.Folder.File("second.qz"));
    EXPECT_EQ(TypesOf(second), std::vector<uint8_t>{LOG_END});
    EXPECT_EQ(GetU32(second.Records.back().Payload), 2u);
    // The first file is free again: a third recording may take it.
    r.Start(r.Folder.File("first.qz"));
    EXPECT_EQ(r.State->Logging, 1);
    EXPECT_TRUE(r.Dialogs.Messages.empty());
}

TEST(Recording, ReceivedMessagesStatusRecordsAndTimeMarks) {
    CRecorder r;
    const std::string path = r.Folder.File("run.qz");
    r.State->TimeMarkerVal = 6;
    r.Commands.Execute(ID_TIME_MARK);  // not recording: counted, nothing written
    r.Start(path);
    const std::vector<uint8_t> good = test::CheckedBody(MSG_TRIGGER, 3);
    std::vector<uint8_t> bad = good;
    bad.back() ^= 1;
    DispatchFrame(*r.State, MSG_TRIGGER, bad.data(), static_cast<int>(bad.size()));
    DispatchFrame(*r.State, MSG_TRIGGER, good.data(), static_cast<int>(good.size()));
    r.Recording.WritePending();
    // The writer thread gets to it soon.
    EXPECT_TRUE(
        test::WaitUntil([&] { return r.Recording.LogFileLength() == 397u + 3 + good.size(); },
                        std::chrono::milliseconds(10000)))
        << r.Recording.LogFileLength();
    r.State->PlotMarkers.MarkerOn = 1;
    r.State->PlotMarkers.MarkerBin = 123;
    r.Recording.WriteStatusRecord();
    r.Commands.Execute(ID_TIME_MARK);
    r.Commands.Execute(ID_RECORD_STOP);
    r.Recording.WritePending();  // posted before the stop: dropped
    r.Recording.WriteStatusRecord();
    r.Commands.Execute(ID_TIME_MARK);

    EXPECT_EQ(r.State->TimeMarkerVal, 9u);
    const CReadBack back = ReadBack(path);
    ASSERT_EQ(TypesOf(back),
              (std::vector<uint8_t>{MSG_TRIGGER, LOG_STATUS, LOG_TIME_MARK, LOG_END}));
    EXPECT_EQ(back.Ending, ELogEnding::Closed);
    const CLogRecord& status = back.Records[1];
    const CLogStamp stamp = CLogFileReader::StampAt(status.Payload);
    EXPECT_EQ(std::vector<uint8_t>(status.Payload, status.Payload + 6),
              std::vector<uint8_t>(r.State->ClockStamp, r.State->ClockStamp + 6));
    EXPECT_TRUE(stamp.Valid());
    const CLogMarkers markers = CLogFileReader::MarkersAt(status.Payload + 6);
    EXPECT_TRUE(markers.MarkerOn);
    EXPECT_EQ(markers.MarkerBin, 123u);
    const CLogRecord& mark = back.Records[2];
    EXPECT_EQ(GetU32(mark.Payload), 8u);
    EXPECT_EQ(std::vector<uint8_t>(mark.Payload + 4, mark.Payload + 132),
              std::vector<uint8_t>(128, 0));
}

TEST(Recording, BatteryShutdownClosesTheLog) {
    CRecorder r;
    const std::string path = r.Folder.File("battery.qz");
    r.Start(path);
    // Closing therefore cannot rely on Logging to tell whether a file is open; if it did, the log
    // would be left without its end record.
    r.State->Logging = 0;  // the shutdown clears it first
    r.Recording.CloseForShutdown();
    EXPECT_EQ(r.State->LogWriter, nullptr);
    const CReadBack back = ReadBack(path);
    EXPECT_EQ(back.Ending, ELogEnding::Closed);
    // The length equals that of an ordinary stop with nothing recorded, so the shutdown writes the
    // same 7-byte end.
    EXPECT_EQ(back.Bytes.size(), 404u);
}

// The main window's queue as the receiver thread fills it: how many repaint
// and log-write requests were posted.
class CCountingPoster : public IMainWindowPoster {
public:
    void PostToMainWindow(uint32_t message, uintptr_t) override {
        if (message == WM_APP_REPAINT) ++Repaints;
        if (message == WM_APP_LOG_WRITE) ++LogWrites;
    }
    std::atomic<int> Repaints{0};
    std::atomic<int> LogWrites{0};
};

class CPlainPanel : public IPanelPainter {
public:
    void PaintPanel(QPainter& painter) override { painter.fillRect(0, 0, 240, 70, Qt::black); }
    bool AssistPageMode() const override { return false; }
    int MenuPage() const override { return 1; }
};

// Segment k of a 400-point sweep in segments of 40, its first level k.
std::vector<uint8_t> SegmentBody(uint32_t k) {
    std::vector<uint8_t> p(21 + 80);
    PutU32(p.data(), 48000);
    PutU32(p.data() + 4, 400);
    PutU16(p.data() + 8, 1);
    PutU16(p.data() + 10, 1600);
    PutI16(p.data() + 12, -40);
    PutU32(p.data() + 15, 48000 + (k % 10) * 40);
    PutU16(p.data() + 19, 40);
    for (int i = 0; i < 40; ++i) PutI16(p.data() + 21 + 2 * i, static_cast<int16_t>(-1600 + i));
    PutU32(p.data() + 21, k);  // the first two levels carry the number
    return test::InboundBody(MSG_SWEEP_SEGMENT, p);
}

// A storage card that takes half a second for every write: the receiver
// thread still ingests every frame and the view still paints while the
// writer waits, and every record still reaches the file once, in order.
TEST(Recording, ASlowDiskHoldsUpNeitherTheFramesNorThePaint) {
    constexpr int FRAMES = 12;
    test::EnsureGuiApp();
    CRecorder r;
    CCountingPoster poster;
    r.State->MainWindow = &poster;
    r.State->PaintAllowed = 1;
    r.State->StartScreenDone = 1;  // the main view, which every segment repaints
    auto hold = std::make_shared<test::CWriteHold>();
    r.Files = [hold] { return std::make_unique<test::CHeldLogFile>(hold); };
    const std::string path = r.Folder.File("slow.qz");
    r.Start(path);
    ASSERT_EQ(r.State->Logging, 1);

    CSpectrumPlot plot{r.State->PlotMarkers};
    CPlainPanel panel;
    CMainViewPainter painter(*r.State, plot, panel);
    painter.SetLogFileLength(&r.Recording);

    std::thread receiver([&] {
        for (uint32_t k = 0; k < FRAMES; ++k) {
            const std::vector<uint8_t> body = SegmentBody(k);
            DispatchFrame(*r.State, MSG_SWEEP_SEGMENT, body.data(), static_cast<int>(body.size()));
        }
    });
    // The UI thread's events meanwhile: the posted write requests, the
    // status record, paint passes, each under the state lock.
    int paintsDuringAWrite = 0;
    int handled = 0;
    const bool ingested = test::WaitUntil(
        [&] {
            CStateLockGuard lock(r.State->SweepLock);
            for (; handled < poster.LogWrites.load(); ++handled) r.Recording.WritePending();
            painter.DrawMainView();
            {
                std::lock_guard held(hold->Mutex);
                if (hold->InWrite) ++paintsDuringAWrite;
            }
            return poster.Repaints.load() == FRAMES && paintsDuringAWrite >= 3;
        },
        std::chrono::milliseconds(20000));
    receiver.join();
    EXPECT_TRUE(ingested) << poster.Repaints.load() << " frames ingested, " << paintsDuringAWrite
                          << " paints during a write";
    // Every frame was in while the writer was still far behind.
    EXPECT_LT(hold->DoneCount(), FRAMES);
    r.Recording.WriteStatusRecord();

    hold->Release();
    r.Commands.Execute(ID_RECORD_STOP);
    const CReadBack back = ReadBack(path);
    ASSERT_EQ(back.Ending, ELogEnding::Closed) << back.Fault;
    ASSERT_EQ(back.Records.size(), size_t(FRAMES) + 2);
    for (uint32_t k = 0; k < FRAMES; ++k) {
        EXPECT_EQ(back.Records[k].Type, MSG_SWEEP_SEGMENT);
        EXPECT_EQ(GetU32(back.Records[k].Payload + 21), k);
    }
    EXPECT_EQ(back.Records[FRAMES].Type, LOG_STATUS);
    EXPECT_TRUE(r.Dialogs.Messages.empty());
}

// A disk that fills (or fails) while recording: the recording stops at the
// next request, the operator is told why and how much the file kept, the
// status line no longer shows a size, and the file shows that records are
// missing.
TEST(Recording, AFullDiskStopsTheRecordingAndSaysSo) {
    const struct {
        int Error;
        const char* Reason;
    } cases[] = {
        {ENOSPC, "the disk is full"},
        {EIO, "Input/output error"},
        {EFBIG, "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reason);
        CRecorder r;
        CCountingPoster poster;
        r.State->MainWindow = &poster;
        auto faults = std::make_shared<test::CFileFaults>();
        // Open, room, header, two messages: the third fails; the closing
        // record goes into the room kept for it.
        faults->FailAt = 6;
        faults->Error = c.Error;
        r.Files = [faults] { return std::make_unique<test::CFaultyLogFile>(faults); };
        const std::string path = r.Folder.File("full.qz");
        r.Start(path);
        const std::vector<uint8_t> reply = test::CheckedBody(MSG_TRIGGER, 3);
        const auto dispatch = [&] {
            DispatchFrame(*r.State, MSG_TRIGGER, reply.data(), static_cast<int>(reply.size()));
        };
        for (int k = 0; k < 3; ++k) dispatch();
        // The writer asks for the UI thread once it stopped.
        ASSERT_TRUE(test::WaitUntil([&] { return poster.LogWrites.load() == 4; },
                                    std::chrono::milliseconds(10000)));
        dispatch();  // before the UI thread gets to the request: lost
        for (int k = 0; k < 5; ++k) r.Recording.WritePending();

        const CReadBack back = ReadBack(path);
        const size_t kept = 397 + 2 * (3 + reply.size()) + 7;
        EXPECT_EQ(back.Bytes.size(), kept);
        EXPECT_EQ(r.Dialogs.Messages,
                  std::vector<std::string>{"Recording stopped: " + std::string(c.Reason) + " (" +
                                           std::to_string(kept) + " bytes kept)"});
        EXPECT_EQ(r.State->Logging, 0);
        EXPECT_EQ(r.State->LogWriter, nullptr);
        EXPECT_EQ(r.Recording.LogFileLength(), 0u);
        // Whole records, closed with a count of every record handed over.
        EXPECT_EQ(TypesOf(back), (std::vector<uint8_t>{MSG_TRIGGER, MSG_TRIGGER}));
        ASSERT_EQ(back.Ending, ELogEnding::Damaged);
        EXPECT_EQ(GetU32(&back.Bytes[kept - 4]), 5u);
        // Stopping again, a status record or a time mark writes nothing more.
        r.Commands.Execute(ID_RECORD_STOP);
        r.Recording.WriteStatusRecord();
        EXPECT_EQ(test::FileBytes(path).size(), kept);
        EXPECT_EQ(r.Dialogs.Messages.size(), 1u);
    }
}

}  // namespace
}  // namespace tq
