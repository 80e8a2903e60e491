// The programs as people run them, ended by a signal: SIGTERM, SIGINT and
// SIGHUP end the analyzer and the simulated board as their close does (a
// clean exit, the cue files gone, the settings as they were); SIGPIPE and a
// closed pipe end neither; the log tool's csv into a pipe that closes ends
// quietly as filters do; a killed analyzer's cue files are removed by the
// next start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <functional>

#include "shell/CueFolder.h"
#include "support/LogBuilder.h"
#include "support/LogFiles.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        QThread::msleep(50);
    }
    return true;
}

QStringList RunFolders(const QString& parent) {
    return QDir(parent).entryList({QStringLiteral("run-*")},
                                  QDir::AllEntries | QDir::NoDotAndDotDot);
}

// A home of its own for both programs: settings, cue files and the board's
// device link all inside it.
class CProgramsRun {
public:
    CProgramsRun() {
        test::EnsureGuiApp();
        QDir(Home.path()).mkpath("run");
        ::chmod(QFile::encodeName(Home.filePath("run")).constData(), 0700);
        QDir(Home.path()).mkpath("config/Quendalworks");
        QSettings seeded(SettingsPath(), QSettings::IniFormat);
        seeded.beginGroup("Tarnquill2");
        seeded.setValue("RefLvl", -30);
        seeded.setValue("ScreenAvg", 4);
        seeded.endGroup();
        seeded.sync();
    }
    ~CProgramsRun() {
        for (QProcess* program : {&Analyzer, &Board}) {
            if (program->state() != QProcess::NotRunning) {
                program->kill();
                program->waitForFinished(5000);
            }
        }
    }

    bool StartBoard(bool quiet = true) {
        Board.setProgram(TQ_BOARD_PROGRAM);
        Board.setArguments(quiet ? QStringList{"--quiet", "--link", LinkPath()}
                                 : QStringList{"--link", LinkPath()});
        Board.start();
        return Board.waitForStarted(5000) &&
               WaitFor([&] { return QFileInfo::exists(LinkPath()); }, 5s);
    }
    // Running once its cue folder is there, which the frame's start makes.
    bool StartAnalyzer() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", Home.path());
        env.insert("XDG_CONFIG_HOME", Home.filePath("config"));
        env.insert("XDG_DATA_HOME", Home.filePath("data"));
        env.insert("XDG_CACHE_HOME", Home.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", Home.filePath("run"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TARNQUILL_PORT", LinkPath());
        Analyzer.setProcessEnvironment(env);
        Analyzer.setProgram(TQ_ANALYZER_PROGRAM);
        Analyzer.start();
        return Analyzer.waitForStarted(5000) &&
               WaitFor([&] { return RunFolders(CueParent()).size() == 2; }, 10s);
    }

    QString LinkPath() const { return Home.filePath("board-link"); }
    QString CueParent() const { return Home.filePath("run/tarnquill-cues"); }
    QString SettingsPath() const { return Home.filePath("config/Quendalworks/Tarnquill.conf"); }

    QTemporaryDir Home;
    QProcess Board;
    QProcess Analyzer;
};

TEST(SignalEnd, TermIntAndHangUpEndBothProgramsAsTheirCloseDoes) {
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        CProgramsRun run;
        ASSERT_TRUE(run.StartBoard());
        ASSERT_TRUE(run.StartAnalyzer()) << run.Analyzer.readAllStandardError().toStdString();
        // Let the link come up and sweeps flow before the signal.
        QThread::msleep(1500);
        ASSERT_EQ(run.Analyzer.state(), QProcess::Running);

        ::kill(pid_t(run.Analyzer.processId()), number);
        ASSERT_TRUE(run.Analyzer.waitForFinished(10000));
        EXPECT_EQ(run.Analyzer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.Analyzer.exitCode(), 0);
        EXPECT_TRUE(RunFolders(run.CueParent()).isEmpty());
        // The settings file is whole and keeps what it held.
        QSettings after(run.SettingsPath(), QSettings::IniFormat);
        EXPECT_EQ(after.status(), QSettings::NoError);
        EXPECT_EQ(after.value("Tarnquill2/RefLvl").toInt(), -30);
        EXPECT_EQ(after.value("Tarnquill2/ScreenAvg").toInt(), 4);

        ::kill(pid_t(run.Board.processId()), number);
        ASSERT_TRUE(run.Board.waitForFinished(10000));
        EXPECT_EQ(run.Board.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.Board.exitCode(), 0);
        EXPECT_FALSE(QFileInfo::exists(run.LinkPath()));
        EXPECT_TRUE(run.Board.readAllStandardError().contains("stopped"));
    }
}

TEST(SignalEnd, KilledAnalyzersCueFilesGoAtTheNextStart) {
    CProgramsRun run;
    ASSERT_TRUE(run.StartAnalyzer());
    run.Analyzer.kill();
    ASSERT_TRUE(run.Analyzer.waitForFinished(5000));
    const QStringList left = RunFolders(run.CueParent());
    ASSERT_EQ(left.size(), 2);  // the folder and its lock, nobody to remove them

    {
        CCueFolder next(run.CueParent());
        ASSERT_FALSE(next.FilePath("PING.wav").isEmpty());
        for (const QString& name : left) EXPECT_FALSE(RunFolders(run.CueParent()).contains(name));
    }
    EXPECT_TRUE(RunFolders(run.CueParent()).isEmpty());
}

// The count of write calls the process has made, from /proc; -1 when unknown.
long WriteCalls(qint64 pid) {
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("syscw: ")) return line.mid(7).toLong();
    }
    return -1;
}

TEST(SignalEnd, PipeSignalsAndClosedPipesEndNeitherProgram) {
    CProgramsRun run;
    ASSERT_TRUE(run.StartBoard(false));
    ASSERT_TRUE(run.StartAnalyzer()) << run.Analyzer.readAllStandardError().toStdString();
    ::kill(pid_t(run.Analyzer.processId()), SIGPIPE);
    ::kill(pid_t(run.Board.processId()), SIGPIPE);
    // The board's status lines go on into a pipe nobody reads any more.
    run.Board.closeReadChannel(QProcess::StandardError);
    const long before = WriteCalls(run.Board.processId());
    if (before >= 0) {
        EXPECT_TRUE(WaitFor([&] { return WriteCalls(run.Board.processId()) >= before + 3; }, 10s));
    }
    EXPECT_EQ(run.Board.state(), QProcess::Running);
    EXPECT_EQ(run.Analyzer.state(), QProcess::Running);

    // Both still end in order.
    for (QProcess* program : {&run.Analyzer, &run.Board}) {
        ::kill(pid_t(program->processId()), SIGTERM);
        ASSERT_TRUE(program->waitForFinished(10000));
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program->exitCode(), 0);
    }
    EXPECT_TRUE(RunFolders(run.CueParent()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(run.LinkPath()));
}

TEST(SignalEnd, CsvIntoAPipeThatClosesEndsQuietly) {
    test::CTempFolder folder;
    // Far more lines than a pipe holds.
    test::CLogBuilder log({12, 18, 26, 12, 0, 0});
    for (int k = 0; k < 20000; ++k) log.Segment(48000, 4, 1, 1600, 48000, {-800, 16, -5, 7});
    log.End();
    const std::string path = folder.File("many.qz");
    test::WriteBytes(path, log.Bytes);
    QProcess shell;
    shell.start("bash", {"-c",
                         "\"$0\" csv \"$1\" 2>\"$2\" | head -c 1 >/dev/null; "
                         "echo \"${PIPESTATUS[0]}\"",
                         TQ_LOG_PROGRAM, QString::fromStdString(path),
                         QString::fromStdString(folder.File("err"))});
    ASSERT_TRUE(shell.waitForFinished(20000));
    // Ended by the closed pipe, as filters are, without a word.
    EXPECT_EQ(shell.readAllStandardOutput().trimmed(), "141");
    EXPECT_TRUE(test::FileBytes(folder.File("err")).empty());
}

}  // namespace
}  // namespace tq
