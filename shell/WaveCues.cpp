/*
 * Synthesizes each cue as samples between -1 and 1, then packs them as 16-bit mono PCM behind a
 * 44-byte header. The noise generators have fixed seeds, so a cue comes out the same on each call.
 */
#include "shell/WaveCues.h"

#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "touch/SoundSink.h"

namespace tq {

namespace {

using CSamples = std::vector<double>;  // -1 to 1

// A 1760 Hz tone of 0.18 s, 3969 samples. The decay brings it down to about 1% of its starting
// level by the end, so it stops without an audible click.
CSamples Ping() {
    CSamples out(WAVE_RATE * 18 / 100);
    for (size_t k = 0; k < out.size(); ++k) {
        const double t = double(k) / WAVE_RATE;
        out[k] = 0.6 * std::sin(2 * std::numbers::pi * 1760 * t) * std::exp(-t * 25);
    }
    return out;
}

CSamples Whoosh() {
    CSamples out(WAVE_RATE * 35 / 100);
    std::mt19937 noise(7);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    double low = 0.0;
    for (size_t k = 0; k < out.size(); ++k) {
        // x runs from 0 towards 1: the filter coefficient falls from 0.52 to about 0.02, and the
        // half sine fades the sound in and out.
        const double x = double(k) / double(out.size());
        // A one-pole low-pass whose corner falls as the sound goes on.
        const double corner = 0.5 * (1.0 - x) + 0.02;
        low += corner * (white(noise) - low);
        out[k] = 0.8 * low * std::sin(std::numbers::pi * x);
    }
    return out;
}

CSamples Shutter() {
    CSamples out(WAVE_RATE * 15 / 100);
    std::mt19937 noise(11);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    // The two bursts start at samples 0 and 1653 of 3307; each lasts 661 samples, and the rest
    // stays silent.
    for (size_t start : {size_t(0), out.size() / 2}) {
        for (size_t k = 0; k < out.size() / 5 && start + k < out.size(); ++k) {
            out[start + k] = 0.7 * white(noise) * std::exp(-double(k) / (WAVE_RATE / 400.0));
        }
    }
    return out;
}

void PutLe32(QByteArray& out, uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}
void PutLe16(QByteArray& out, uint16_t value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

QByteArray Wave(const CSamples& samples) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    QByteArray out;
    out.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    PutLe32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);  // PCM
    PutLe16(out, 1);  // mono
    PutLe32(out, WAVE_RATE);
    PutLe32(out, WAVE_RATE * 2);
    PutLe16(out, 2);
    PutLe16(out, 16);
    out.append("data");
    PutLe32(out, dataBytes);
    for (double s : samples) {
        // The clamp keeps the scaled value within -32767 to 32767, so the narrowing cannot wrap.
        PutLe16(out, uint16_t(int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32767))));
    }
    return out;
}

}  // namespace

QByteArray WaveCue(const std::string& name) {
    if (name == SOUND_PING) return Wave(Ping());
    if (name == SOUND_WHOOSH) return Wave(Whoosh());
    if (name == SOUND_CAMERA) return Wave(Shutter());
    return {};
}

}  // namespace tq
