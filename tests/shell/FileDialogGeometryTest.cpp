// Qt's own file dialog, as the choosers show it, stays within the screen the
// window is on at every scale, its buttons inside it; each kind of file
// opens where the last of its kind was chosen. Each scale needs a program
// of its own (Qt takes the factor only as it starts): the test runs itself
// again with QT_SCALE_FACTOR on a 1366 x 768 screen (the offscreen platform
// configured so, or the X display in TQ_TEST_DISPLAY, an Xvfb for example).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "shell/QtDialogs.h"
#include "tests/support/StateFactory.h"
#include "touch/SettingsFileMenu.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

constexpr const char* CHILD_VARIABLE = "TQ_FILE_DIALOG_CHILD";

// Runs `inspect` on the modal dialog once it is up, then closes it.
void WhenDialogShown(const std::function<void(QFileDialog&)>& inspect) {
    auto* timer = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(timer, &QTimer::timeout, [timer, waited, inspect] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            if (waited->elapsed() < 10000) return;
            ADD_FAILURE() << "no file dialog within 10 s";
        } else {
            inspect(*dialog);
        }
        timer->stop();
        timer->deleteLater();
        delete waited;
    });
    timer->start(20);
}

TEST(FileDialogChild, FitsTheScreenAndOpensInTheLastFolder) {
    if (!qEnvironmentVariableIsSet(CHILD_VARIABLE)) GTEST_SKIP() << "run by FileDialogGeometry";
    test::EnsureGuiApp();
    const auto state = test::MakeState();
    QTemporaryDir home;
    CQtDialogs dialogs(*state, CDesktopSettings(home.filePath("desktop.ini")));
    QWidget owner;
    owner.resize(240, 310);
    owner.show();
    dialogs.SetOwner(&owner);
    const QRect available = owner.screen()->availableGeometry();

    const CFileChoice choices[] = {
        SettingsFileChoice(),
        {"log.qz", "qz", "Sweep logs (*.qz);;All Files (*)", EFileKind::Recording},
        {"snap.jpg", "JPG", "Snapshot JPEG (*.jpg);;All Files (*)", EFileKind::Snapshot},
    };
    for (const CFileChoice& choice : choices) {
        SCOPED_TRACE(choice.DefaultName);
        for (bool saving : {true, false}) {
            WhenDialogShown([&](QFileDialog& dialog) {
                const QRect frame = dialog.frameGeometry();
                EXPECT_TRUE(available.contains(frame))
                    << "dialog " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                    << frame.height() << " on " << available.width() << "x" << available.height();
                const auto* box = dialog.findChild<QDialogButtonBox*>();
                ASSERT_NE(box, nullptr);
                for (const QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                    if (!button->isVisible()) continue;
                    const QRect place(button->mapTo(&dialog, QPoint(0, 0)), button->size());
                    EXPECT_TRUE(dialog.rect().contains(place))
                        << button->text().toStdString() << " outside the dialog";
                }
                dialog.reject();
            });
            if (saving) {
                dialogs.ChooseSaveFile(choice);
            } else {
                dialogs.ChooseOpenFile(choice);
            }
        }
    }

    // A file chosen in a folder: that kind opens there next time, the others do not.
    const QString folder = home.filePath("recordings");
    ASSERT_TRUE(QDir().mkpath(folder));
    WhenDialogShown([&](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>()->setText(folder + "/field.qz");
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    const auto chosen = dialogs.ChooseSaveFile(choices[1]);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QString::fromStdString(*chosen), folder + "/field.qz");
    EXPECT_EQ(dialogs.StartFolder(EFileKind::Recording), folder);
    EXPECT_NE(dialogs.StartFolder(EFileKind::Settings), folder);
    EXPECT_NE(dialogs.StartFolder(EFileKind::Snapshot), folder);
    // A remembered folder that is gone is not offered.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_NE(dialogs.StartFolder(EFileKind::Recording), folder);
}

TEST(FileDialogGeometry, EachChooserFitsTheScreenAtScalesOneToThree) {
    test::EnsureGuiApp();
    QTemporaryDir scratch;
    const QString config = scratch.filePath("screen.json");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,)"
               R"( "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    for (const char* scale : {"1", "2", "3"}) {
        SCOPED_TRACE(scale);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(CHILD_VARIABLE, "1");
        env.insert("QT_SCALE_FACTOR", scale);
        env.insert("HOME", scratch.path());
        env.insert("XDG_CONFIG_HOME", scratch.filePath("config"));
        const QString display = qEnvironmentVariable("TQ_TEST_DISPLAY");
        if (display.isEmpty()) {
            env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        } else {
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.insert("DISPLAY", display);
        }
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=FileDialogChild.*"});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}

}  // namespace
}  // namespace tq
