// The snapshot command: cue, proposed name, the save dialog's answer, the
// file, the message and the counter.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "shell/SnapshotCommand.h"
#include "support/JpegFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/StateFactory.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

// Runs the snapshot command against a temporary folder, scripted dialogs, a recording sound sink
// and a fixed picture, so no real screen or user is needed. A test may first write the counter
// file and set the dialog's answer, then calls TakeSnapshot and looks at the proposed name,
// messages, files and counter. Leaving the answer unset stands for a cancelled dialog.
struct CSnapshotFixture {
    CSnapshotFixture()
        : Command(*State, Dialogs, Sound, CSnapshotCounter(Folder.filePath("data")), [] {
              QImage capture(240, 268, QImage::Format_RGB32);
              capture.fill(qRgb(0, 0, 255));
              return capture;
          }) {
        test::EnsureGuiApp();
    }
    void SetCounterFile(const QByteArray& content) {
        // A fresh temporary folder has no data folder yet, and opening the file for writing would
        // not create one.
        QDir().mkpath(Folder.filePath("data"));
        QFile file(CounterPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString CounterPath() const { return Folder.filePath("data/qzimgcnt.cnt"); }
    QByteArray CounterFile() const {
        QFile file(CounterPath());
        // The marker keeps a file that does not exist apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    std::string PathFor(const char* name) const { return Folder.filePath(name).toStdString(); }

    // Members are built in this order, and Command comes last because its constructor uses the
    // four above it.
    QTemporaryDir Folder;
    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    test::CScriptedDialogs Dialogs;
    test::CCountingSoundSink Sound;
    CSnapshotCommand Command;
};

TEST(SnapshotCommand, ConfirmedSaveWritesTheJpegAndAdvancesTheCounter) {
    CSnapshotFixture shot;
    shot.SetCounterFile("41\n");
    const std::string path = shot.PathFor("field.jpg");
    shot.Dialogs.Answer = path;
    bool pausedWhileAsking = false;
    // Runs while the save dialog is asking, the moment when repaints must be paused and the lock
    // released.
    shot.Dialogs.WhileAsking = [&] {
        pausedWhileAsking =
            shot.State->PaintAllowed == 0 && !shot.State->SweepLock.HeldByThisThread();
    };
    {
        CStateLockGuard hold(shot.State->SweepLock);
        shot.Command.TakeSnapshot();
        EXPECT_TRUE(shot.State->SweepLock.HeldByThisThread());
    }
    EXPECT_TRUE(pausedWhileAsking);
    EXPECT_EQ(shot.State->PaintAllowed, 1);
    EXPECT_EQ(shot.Sound.Cues, std::vector<std::string>{SOUND_CAMERA});
    ASSERT_EQ(shot.Dialogs.SaveChoices.size(), 1u);
    // The counter's value is padded to six digits, and the file moves on to 42 after the save.
    EXPECT_EQ(shot.Dialogs.SaveChoices[0].DefaultName, "qz000041.jpg");
    EXPECT_EQ(shot.Dialogs.SaveChoices[0].DefaultExtension, "JPG");
    EXPECT_EQ(shot.Dialogs.SaveChoices[0].Filter, "Snapshot JPEG (*.jpg);;All Files (*)");
    EXPECT_EQ(shot.Dialogs.SaveChoices[0].Kind, EFileKind::Snapshot);
    EXPECT_TRUE(shot.Dialogs.Messages.empty());
    EXPECT_EQ(shot.CounterFile(), "42\n");
    const auto jpeg = test::ReadJpeg(path);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->Width, 240);
    // The captured picture is 268 rows high, but the saved one has 265.
    EXPECT_EQ(jpeg->Height, 265);
    // JPEG is lossy, so the blue may come back slightly below 255.
    EXPECT_GE(qBlue(jpeg->Picture.pixel(120, 130)), 240);
}

TEST(SnapshotCommand, CancelWritesNothing) {
    // The empty string means no counter file is written, in which case numbering starts at 1.
    for (const char* counter : {"7\n", ""}) {
        SCOPED_TRACE(counter);
        CSnapshotFixture shot;
        if (*counter != '\0') shot.SetCounterFile(counter);
        const QByteArray before = shot.CounterFile();
        shot.Command.TakeSnapshot();
        ASSERT_EQ(shot.Dialogs.SaveChoices.size(), 1u);
        EXPECT_EQ(shot.Dialogs.SaveChoices[0].DefaultName,
                  *counter != '\0' ? "qz000007.jpg" : "qz000001.jpg");
        // With no file at the start, this also shows that cancelling does not create one.
        EXPECT_EQ(shot.CounterFile(), before);
        EXPECT_EQ(shot.Sound.Cues, std::vector<std::string>{SOUND_CAMERA});
        // Looks at the top folder only, so the counter file in data is not counted.
        EXPECT_EQ(QDir(shot.Folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }
}

TEST(SnapshotCommand, UnwritablePathShowsTheMessageAndStillAdvances) {
    CSnapshotFixture shot;
    // The folder "missing" is never created, so the file cannot be opened.
    const std::string path = shot.PathFor("missing/field.jpg");
    shot.Dialogs.Answer = path;
    shot.Command.TakeSnapshot();
    EXPECT_EQ(shot.Dialogs.Messages, std::vector<std::string>{"Can't open file\"" + path + "\""});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    // The missing counter counted as 1, and the failed save still used that number up.
    EXPECT_EQ(shot.CounterFile(), "2\n");
}

TEST(SnapshotCommand, GarbageCounterProposesZero) {
    CSnapshotFixture shot;
    shot.SetCounterFile("not a number\n");
    shot.Dialogs.Answer = shot.PathFor("a.jpg");
    shot.Command.TakeSnapshot();
    // Unreadable content counts as 0, unlike a missing file, which gives 1.
    EXPECT_EQ(shot.Dialogs.SaveChoices.at(0).DefaultName, "qz000000.jpg");
    EXPECT_EQ(shot.CounterFile(), "1\n");
}

}  // namespace
}  // namespace tq
