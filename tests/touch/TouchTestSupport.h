// What the touch and shell tests share: a GUI application for fonts and
// painting, and a sound sink that counts cues instead of playing them.
#pragma once

#include <QApplication>
#include <string>
#include <vector>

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

}  // namespace tq::test
