// The three wave cues: complete 16-bit mono PCM files, short, audible, each
// its own sound; a name that is no cue gives nothing.
#include <gtest/gtest.h>

#include <QtEndian>
#include <cmath>

#include "shell/WaveCues.h"
#include "touch/SoundSink.h"

namespace tq {
namespace {

// Takes the bytes of the wave cues apart field by field at fixed offsets and checks the header
// against the data that follows. The two readers decode little-endian numbers whatever the host's
// byte order; they do no bounds check, so the test first makes sure that the 44 header bytes are
// there.
uint32_t Le32(const QByteArray& data, int at) {
    return qFromLittleEndian<uint32_t>(data.constData() + at);
}
uint16_t Le16(const QByteArray& data, int at) {
    return qFromLittleEndian<uint16_t>(data.constData() + at);
}

TEST(WaveCues, EachCueIsAShortAudibleWaveFile) {
    struct CCase {
        const char* Name;
        double MaxSeconds;
    };
    constexpr CCase cases[] = {{SOUND_PING, 0.3}, {SOUND_WHOOSH, 0.5}, {SOUND_CAMERA, 0.3}};
    std::vector<QByteArray> seen;
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray wave = WaveCue(c.Name);
        ASSERT_GE(wave.size(), 44);
        EXPECT_EQ(wave.left(4), "RIFF");
        // The RIFF size leaves out its own tag and size field, hence 8 less than the file.
        EXPECT_EQ(Le32(wave, 4), uint32_t(wave.size() - 8));
        EXPECT_EQ(wave.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(Le16(wave, 20), 1);  // PCM
        EXPECT_EQ(Le16(wave, 22), 1);  // mono
        EXPECT_EQ(Le32(wave, 24), uint32_t(WAVE_RATE));
        EXPECT_EQ(Le16(wave, 34), 16);
        EXPECT_EQ(wave.mid(36, 4), "data");
        const uint32_t bytes = Le32(wave, 40);
        EXPECT_EQ(bytes, uint32_t(wave.size() - 44));
        // Two bytes per mono sample, so bytes / 2 is the sample count, and dividing by the rate
        // gives seconds.
        const double seconds = bytes / 2.0 / WAVE_RATE;
        EXPECT_GT(seconds, 0.05);
        EXPECT_LE(seconds, c.MaxSeconds);
        int peak = 0;
        for (uint32_t k = 0; k + 1 < bytes; k += 2) {
            // The cast to int16_t restores the sign, and widening to int before abs keeps -32768
            // from overflowing: it becomes 32768 and fails the clipping check.
            peak = std::max(peak, std::abs(int(int16_t(Le16(wave, 44 + int(k))))));
        }
        EXPECT_GT(peak, 8000);   // heard
        EXPECT_LT(peak, 32767);  // not clipped
        // Compares with the cues already seen, so each pair is checked once.
        for (const QByteArray& other : seen) EXPECT_NE(other, wave);
        seen.push_back(wave);
    }
    EXPECT_TRUE(WaveCue("BEEP").isEmpty());
    EXPECT_TRUE(WaveCue("ping").isEmpty());
}

}  // namespace
}  // namespace tq
