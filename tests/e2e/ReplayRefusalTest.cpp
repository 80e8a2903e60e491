// Both programs given something to replay that is no regular file: a FIFO
// that nobody writes (which a blocking open would wait on for ever), a
// directory, a device. Each is refused at once with one line naming it, no
// window and no board.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <QTemporaryDir>

namespace tq {
namespace {

TEST(ReplayRefusal, EveryProgramRefusesWhatIsNotARegularFile) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString fifo = home.filePath("fifo.qz");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    struct CProgram {
        const char* Path;
        const char* Name;
        int Status;
    };
    for (const CProgram program : {CProgram{TQ_BOARD_PROGRAM, "tarnquill-board", 2},
                                   CProgram{TQ_ANALYZER_PROGRAM, "tarnquill", 1}}) {
        for (const QString& path : {fifo, home.path(), QString("/dev/null")}) {
            SCOPED_TRACE(std::string(program.Name) + " " + path.toStdString());
            QProcess run;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("HOME", home.path());
            env.insert("XDG_RUNTIME_DIR", home.path());
            env.insert("QT_QPA_PLATFORM", "offscreen");
            run.setProcessEnvironment(env);
            run.start(program.Path, {"--replay", path});
            ASSERT_TRUE(run.waitForFinished(10000)) << "still waiting on " << path.toStdString();
            EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(run.exitCode(), program.Status);
            const QString expected =
                QString("%1: %2: not a regular file\n").arg(program.Name, path);
            EXPECT_TRUE(run.readAllStandardError().endsWith(expected.toUtf8()))
                << expected.toStdString();
        }
    }
}

}  // namespace
}  // namespace tq
