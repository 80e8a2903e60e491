// Closes any modal message box as soon as it is up and keeps its text, for
// tests where the link shows its messages on the UI thread.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace tq::test {

class CBoxCloser {
public:
    CBoxCloser() {
        Poll.setInterval(10);
        QObject::connect(&Poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts.push_back(box->text());
                box->close();
            }
        });
        Poll.start();
    }
    QStringList Texts;

private:
    QTimer Poll;
};

}  // namespace tq::test
