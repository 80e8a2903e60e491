// The cue folder: made on first use, removed at the end, and what a killed
// run left removed by the next one, never a live run's folder. The sound
// sink writes its cues there and stays silent without an audio device.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <sys/file.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>

#include "shell/CueFolder.h"
#include "shell/QtSoundSink.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(CueFolder, MadeOnFirstUseAndRemovedAtTheEnd) {
    QTemporaryDir parent;
    const QString cues = parent.filePath("cues");
    {
        CCueFolder folder(cues);
        EXPECT_FALSE(QFileInfo::exists(cues));
        const QString ping = folder.FilePath("PING.wav");
        ASSERT_FALSE(ping.isEmpty());
        Touch(ping);
        EXPECT_EQ(QFileInfo(ping).absolutePath(), folder.Folder());
        EXPECT_EQ(Entries(cues).size(), 2);  // the folder and its lock
        EXPECT_EQ(folder.FilePath("WHOOSH.wav"), QDir(folder.Folder()).filePath("WHOOSH.wav"));
    }
    EXPECT_TRUE(Entries(cues).isEmpty());
}

TEST(CueFolder, RemovesOnlyWhatKilledRunsLeft) {
    QTemporaryDir parent;
    // A killed run: its lock file and folder are there, nobody holds the lock.
    QDir(parent.path()).mkdir("run-dead01");
    Touch(parent.filePath("run-dead01/PING.wav"));
    Touch(parent.filePath("run-dead01.lock"));
    // A run killed while it made its lock, before its folder.
    Touch(parent.filePath("run-dead02.lock"));
    // Not made by a run: left alone.
    QDir(parent.path()).mkdir("run-nolock");
    Touch(parent.filePath("notes.txt"));

    CCueFolder live(parent.path());
    ASSERT_FALSE(live.FilePath("PING.wav").isEmpty());
    const QString liveName = QFileInfo(live.Folder()).fileName();
    const QStringList expected =
        QStringList{"notes.txt", "run-nolock", liveName, liveName + ".lock"};
    auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    EXPECT_EQ(Entries(parent.path()), sorted(expected));

    // Another run starting beside the live one keeps the live folder.
    {
        CCueFolder second(parent.path());
        ASSERT_FALSE(second.FilePath("PING.wav").isEmpty());
        EXPECT_TRUE(QFileInfo(live.Folder()).isDir());
        EXPECT_NE(second.Folder(), live.Folder());
    }
    CCueFolder::RemoveStale(parent.path());
    EXPECT_EQ(Entries(parent.path()), sorted(expected));
}

TEST(CueFolder, ParentThatCannotBeMadeGivesNoPath) {
    QTemporaryDir parent;
    Touch(parent.filePath("file"));
    CCueFolder folder(parent.filePath("file/cues"));
    EXPECT_TRUE(folder.FilePath("PING.wav").isEmpty());
}

TEST(QtSoundSink, CuesWrittenToItsFolderPlaySilentlyWithoutADevice) {
    test::EnsureGuiApp();
    QTemporaryDir parent;
    {
        CQtSoundSink sink(parent.path());
        sink.Prepare();
        const QString folder = sink.Folder().Folder();
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_EQ(Entries(folder), (QStringList{"CAMERA.wav", "PING.wav", "WHOOSH.wav"}));
        for (const char* cue : {"CAMERA", "PING", "WHOOSH", "WHOOSH", "NOISE"}) {
            const auto start = std::chrono::steady_clock::now();
            sink.PlaySoundCue(cue);
            // Played asynchronously: the call never waits for the sound.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100))
                << cue;
        }
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(Entries(parent.path()).isEmpty());
    // Qt's sound sample cache keeps a loader thread that the static
    // teardown of a test process (its application object a function static)
    // races with: seen as heap corruption, or a hang, at exit. The program
    // ends its application object first and is not affected, so this test's
    // process ends here, without static teardown, when it runs this test
    // alone (as ctest runs each test).
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
        std::fflush(nullptr);
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    }
}

}  // namespace
}  // namespace tq
