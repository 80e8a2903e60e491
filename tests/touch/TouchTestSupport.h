// What the touch and shell tests share: a GUI application for fonts and
// painting, a sound sink that counts cues instead of playing them, and the
// current panel painted into a black frame.
#pragma once

#include <QApplication>
#include <QPainter>
#include <string>
#include <vector>

#include "tests/support/ImageChecks.h"
#include "touch/ControlPanel.h"
#include "touch/SoundSink.h"

namespace tq::test {

inline void EnsureGuiApp() {
    static int argc = 1;
    static char name[] = "tq_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QApplication(argc, argv);
}

class CCountingSoundSink : public ISoundSink {
public:
    void ClickCue() override { ++Clicks; }
    void PlaySoundCue(const std::string& name) override { Cues.push_back(name); }

    int Clicks = 0;
    std::vector<std::string> Cues;
};

inline QImage PaintedPanel(CControlPanel& panel) {
    EnsureGuiApp();
    QImage frame = BlackFrame();
    QPainter painter(&frame);
    panel.PaintPanel(painter);
    return frame;
}

}  // namespace tq::test
