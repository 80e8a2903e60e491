// Where every sound cue goes: the click of an accepted button and the three
// named wave cues. The shell plays them; tests count them.
#pragma once

#include <string>

namespace tq {

constexpr const char* SOUND_PING = "PING";
constexpr const char* SOUND_WHOOSH = "WHOOSH";
constexpr const char* SOUND_CAMERA = "CAMERA";

class ISoundSink {
public:
    virtual ~ISoundSink() = default;
    // The short exclamation beep of an accepted button press.
    virtual void ClickCue() = 0;
    // Starts the named wave cue and returns at once; a cue started while
    // another plays replaces it. Never reports a failure.
    virtual void PlaySoundCue(const std::string& name) = 0;
};

}  // namespace tq
