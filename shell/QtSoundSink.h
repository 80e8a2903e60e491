// The sound sink of the running program: the click is the system beep, the
// wave cues play through QSoundEffect from files in this run's cue folder.
// Without an audio device it is silent.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "shell/CueFolder.h"
#include "touch/SoundSink.h"

class QSoundEffect;

namespace tq {

class CQtSoundSink : public ISoundSink {
public:
    // cueParent: where the cue folder is made (CCueFolder); empty for the
    // user's own place.
    explicit CQtSoundSink(QString cueParent = {});
    ~CQtSoundSink() override;

    // Writes the three cues and starts loading them, so that the first cue
    // plays without the delay of loading it.
    void Prepare();

    void ClickCue() override;
    void PlaySoundCue(const std::string& name) override;

    const CCueFolder& Folder() const { return Cues; }

private:
    QSoundEffect* Effect(const std::string& name);

    CCueFolder Cues;
    std::map<std::string, std::unique_ptr<QSoundEffect>> Effects;
};

}  // namespace tq
