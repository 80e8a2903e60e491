// The sound sink of the running program: the click is the system beep, the
// wave cues play through QSoundEffect. Without an audio device it is silent.
#pragma once

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>

#include "touch/SoundSink.h"

class QSoundEffect;

namespace tq {

class CQtSoundSink : public ISoundSink {
public:
    CQtSoundSink();
    ~CQtSoundSink() override;

    void ClickCue() override;
    void PlaySoundCue(const std::string& name) override;

private:
    QSoundEffect* Effect(const std::string& name);

    // The wave files are written here once, on first use.
    std::unique_ptr<QTemporaryDir> Folder;
    std::map<std::string, std::unique_ptr<QSoundEffect>> Effects;
};

}  // namespace tq
