// The Start and Stop recording commands, the time mark and status records,
// and the battery-low close, on real files behind a scripted save dialog.
#include "shell/Recording.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "engine/ByteOrder.h"
#include "link/Dispatch.h"
#include "persistence/LogWriter.h"
#include "shell/CommandTable.h"
#include "shell/FrameCommands.h"
#include "shell/ShellTestSupport.h"
#include "support/LogFiles.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/Dialogs.h"

namespace tq {
namespace {

using test::CReadBack;
using test::ReadBack;

class CScriptedDialogs : public IDialogs {
public:
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    std::optional<std::string> ChooseSaveFile(const CFileChoice& choice) override {
        Asked.push_back(choice);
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
          Recording(*State, Dialogs, [this](bool on) { BusyCalls.push_back(on); }) {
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
    CRecording Recording;
};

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
         {"Could not open file (The file is being written by another recording or program)"}},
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
    const std::vector<uint8_t> reply = test::CheckedBody(MSG_SERIAL, 8);
    DispatchFrame(*r.State, MSG_SERIAL, reply.data(), static_cast<int>(reply.size()));
    // Its write request is still queued when the second recording starts.
    r.Start(r.Folder.File("second.qz"));
    r.Recording.WritePending();  // the request posted for the first file
    r.Commands.Execute(ID_RECORD_STOP);

    const CReadBack first = ReadBack(r.Folder.File("first.qz"));
    EXPECT_EQ(TypesOf(first), std::vector<uint8_t>{MSG_SERIAL});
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
    EXPECT_EQ(r.Recording.LogFileLength(), 397u + 3 + good.size());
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
    r.State->Logging = 0;  // the shutdown clears it first
    r.Recording.CloseForShutdown();
    EXPECT_EQ(r.State->LogWriter, nullptr);
    const CReadBack back = ReadBack(path);
    EXPECT_EQ(back.Ending, ELogEnding::Closed);
    EXPECT_EQ(back.Bytes.size(), 404u);
}

}  // namespace
}  // namespace tq
