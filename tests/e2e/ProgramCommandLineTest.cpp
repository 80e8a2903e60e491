// The programs' command lines as people meet them: tarnquill --help,
// --version and a bad option print, exit with their codes and open no
// window; tarnquill-demo --help and --describe print the board's text and
// start nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace tq {
namespace {

struct CRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// No display to connect to: a program that tried to open a window would fail.
CRun RunProgram(const QString& program, const QStringList& args,
                const QProcessEnvironment& extra = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // Overwrites an inherited choice such as offscreen, which would let a window open with no
    // display and hide it from the test.
    env.insert("QT_QPA_PLATFORM", "xcb");
    // Applied last, so a caller's value wins over the inherited one and over the three changes
    // above.
    for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    CRun run;
    // Also false when the program could not be started. After a timeout the second wait reaps the
    // killed child before QProcess is destroyed, and ExitCode stays -1, which no row expects.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not end";
        return run;
    }
    // A crash has no meaningful exit code, so it becomes -1 and cannot pass for a 0 or a 2.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(ProgramCommandLine, AnalyzerAnswersWithoutAWindow) {
    struct Case {
        QStringList Args;
        int ExitCode;
        const char* Out;  // a part of standard output
        const char* Err;  // all of standard error, up to its first line's end
    } cases[] = {
        {{"--help"}, 0, "Usage: tarnquill [options] [FILE.qz]", ""},
        {{"--port", "/dev/null", "--help"}, 0, "--scale N", ""},
        {{"--version"}, 0, "tarnquill 0.", ""},
        {{"--bogus"}, 2, "", "tarnquill: unknown option '--bogus'"},
        {{"--scale", "9"}, 2, "", "tarnquill: scale must be a number from 1 to 6, not '9'"},
        {{"/dev/ttyUSB0"}, 2, "", "tarnquill: '/dev/ttyUSB0' is no recording (a .qz file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CRun run = RunProgram(TQ_ANALYZER_PROGRAM, c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.contains(QString::fromUtf8(c.Out))) << run.Out.toStdString();
        // Any text starts with an empty string, so an empty Err needs this branch to demand
        // silence on standard error.
        if (c.Err[0] == '\0') {
            EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
        } else {
            EXPECT_TRUE(run.Err.startsWith(QString::fromUtf8(c.Err))) << run.Err.toStdString();
            EXPECT_TRUE(run.Err.contains("Try 'tarnquill --help'."));
        }
    }
}

TEST(ProgramCommandLine, ArtworkAnswersHelpAndVersion) {
    const struct {
        QStringList Args;
        int ExitCode;
        // The start of standard output; an empty string marks the row where it must stay empty.
        const char* Out;
    } cases[] = {
        {{"--help"}, 0, "usage: tarnquill-artwork [--scale N] <folder>"},
        {{"--version"}, 0, "tarnquill-artwork 0."},
        {{"--bogus"}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CRun run = RunProgram(TQ_ARTWORK_PROGRAM, c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Err.toStdString();
        // A wrong call says why on stderr only.
        EXPECT_TRUE(c.Out[0] == '\0' ? run.Out.isEmpty() && !run.Err.isEmpty()
                                     : run.Out.startsWith(QString::fromUtf8(c.Out)))
            << run.Out.toStdString();
    }
}

TEST(ProgramCommandLine, DemoPrintsTheBoardsTextsAndStartsNothing) {
    QTemporaryDir scratch;
    // An analyzer that leaves a mark when started.
    const QString mark = scratch.filePath("analyzer-started");
    const QString analyzer = scratch.filePath("analyzer");
    {
        // The block closes the file before it can be run: the text is flushed, and Linux refuses
        // to execute a file still open for writing.
        QFile script(analyzer);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(mark).toUtf8());
    }
    // The shell named in the first line has to read the script, so execute permission alone would
    // not do.
    QFile::setPermissions(analyzer, QFile::ReadOwner | QFile::ExeOwner);
    QProcessEnvironment env;
    env.insert("TARNQUILL_BOARD", TQ_BOARD_PROGRAM);
    env.insert("TARNQUILL_ANALYZER", analyzer);
    struct Case {
        QStringList Args;
        const char* Out;
    } cases[] = {
        {{"--help"}, "Usage: tarnquill-board [options]"},
        {{"--model", "2400", "-h"}, "Usage: tarnquill-demo"},
        {{"--describe"}, "Models (bands in 50 kHz bins):"},
        {{"--version"}, "tarnquill-demo 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CRun run = RunProgram(TQ_DEMO_SCRIPT, c.Args, env);
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.contains(QString::fromUtf8(c.Out))) << run.Out.toStdString();
        EXPECT_FALSE(run.Out.contains("tarnquill-demo: board on")) << "a board was started";
        // The mark is not removed between rows, so one start fails its own row and those after it.
        EXPECT_FALSE(QFileInfo::exists(mark)) << "the analyzer was started";
    }
}

}  // namespace
}  // namespace tq
