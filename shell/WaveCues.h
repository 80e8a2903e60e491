// The three wave cues, synthesized: a short ping, a falling whoosh of
// noise, a shutter's double click. Each is a complete RIFF/WAVE file.
#pragma once

#include <QByteArray>
#include <string>

namespace tq {

constexpr int WAVE_RATE = 22050;

// Empty for a name that is not a cue.
QByteArray WaveCue(const std::string& name);

}  // namespace tq
