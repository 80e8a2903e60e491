// The preset panels: each button to the exact sweep request and reference
// level sent to the board, and the plan flags the overlay reads.
#include <gtest/gtest.h>

#include "engine/ByteOrder.h"
#include "resources/PanelLayout.h"
#include "resources/PresetLayout.h"
#include "tests/support/RecordingState.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/SurveyPanels.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

// Taps the preset buttons of four bands and compares every command recorded with a sweep and a
// reference level worked out in a table. ButtonOf turns a panel and a button number into the
// rectangle to tap, and SweepBytes turns the table's sweep into the expected message. The tests
// need InstallSurveyPanels before a tap and CurrentPanel set to the band's panel. The rest covers
// taps beside the buttons, how long the two plan flags last, and whether each button is painted
// exactly on its rectangle.
constexpr int BAND = 0;  // otherwise the channel (or 802.11a button) number

// Bins are 50 kHz wide, and Stride is the number of them from one point to the next. The 900 band
// starts at 18048 * 0.05 = 902.4 MHz and covers 256 * 2 * 0.05 = 25.6 MHz, which puts its centre
// at 915.2 MHz.
struct CSweep {
    uint32_t StartBin;
    uint32_t Bins;
    uint16_t Stride;
    uint16_t Samples;
};

// The message is 12 bytes without gaps: start at 0, bins at 4, stride at 8, samples at 10. Writing
// field by field keeps it independent of the struct's layout in memory.
std::vector<uint8_t> SweepBytes(const CSweep& s) {
    std::vector<uint8_t> bytes(12);
    PutU32(bytes.data(), s.StartBin);
    PutU32(bytes.data() + 4, s.Bins);
    PutU16(bytes.data() + 8, s.Stride);
    PutU16(bytes.data() + 10, s.Samples);
    return bytes;
}

CScreenRect ButtonOf(int16_t id, int button) {
    // This has to come before the switch: BAND is 0, and the default branch would index the
    // channels with -1.
    if (button == BAND) return PRESET_BAND_BUTTON;
    switch (id) {
        case PANEL_PRESET_900:
            return Preset900Channel(button);
        case PANEL_PRESET_2400:
            return Preset2400Channel(button);
        case PANEL_PRESET_4900:
            return Preset4900Channel(button);
        default:
            // The 5 GHz buttons are numbered by position from 1, not by channel, so button 9 is
            // simply the ninth entry, at 5745 MHz.
            return PRESET_5000.Channels[button - 1].Rect;
    }
}

TEST(PresetPanels, EachButtonSendsItsSweepAndTheReferenceLevel) {
    // The channel cases take the ends of each run, where an offset or a width changes. On 4.9 GHz,
    // buttons 5 and 14 are 1 MHz wide (20 bins), but 6 and 13 are 5 MHz wide (100 bins). In each
    // row, samples times bandwidth in kHz is 80000, as in 800 * 100 or 1600 * 50.
    struct Case {
        int16_t Panel;
        int Button;
        CSweep Sweep;
        double Centre, Span, Rbw;
        uint8_t BGPreset, APreset;
    } cases[] = {
        {PANEL_PRESET_900, BAND, {18048, 256, 2, 800}, 915.2, 25.6, 100.0, 0, 0},
        {PANEL_PRESET_900, 1, {18100, 40, 1, 1600}, 906.0, 2.0, 50.0, 0, 0},
        {PANEL_PRESET_900, 10, {18460, 40, 1, 1600}, 924.0, 2.0, 50.0, 0, 0},
        {PANEL_PRESET_2400, BAND, {48000, 200, 10, 80}, 2450.0, 100.0, 1000.0, 1, 0},
        {PANEL_PRESET_2400, 1, {48020, 440, 1, 1600}, 2412.0, 22.0, 50.0, 0, 0},
        {PANEL_PRESET_2400, 13, {49220, 440, 1, 1600}, 2472.0, 22.0, 50.0, 0, 0},
        // Channel 14 is off the 5 MHz raster.
        {PANEL_PRESET_2400, 14, {49460, 440, 1, 1600}, 2484.0, 22.0, 50.0, 0, 0},
        {PANEL_PRESET_4900, BAND, {98000, 500, 10, 160}, 5025.0, 250.0, 500.0, 0, 0},
        {PANEL_PRESET_4900, 1, {98800, 20, 1, 1600}, 4940.5, 1.0, 50.0, 0, 0},
        {PANEL_PRESET_4900, 5, {98880, 20, 1, 1600}, 4944.5, 1.0, 50.0, 0, 0},
        {PANEL_PRESET_4900, 6, {98900, 100, 1, 1600}, 4947.5, 5.0, 50.0, 0, 0},
        {PANEL_PRESET_4900, 13, {99600, 100, 1, 1600}, 4982.5, 5.0, 50.0, 0, 0},
        {PANEL_PRESET_4900, 14, {99700, 20, 1, 1600}, 4985.5, 1.0, 50.0, 0, 0},
        {PANEL_PRESET_4900, 18, {99780, 20, 1, 1600}, 4989.5, 1.0, 50.0, 0, 0},
        {PANEL_PRESET_5000, BAND, {103000, 750, 20, 80}, 5525.0, 750.0, 1000.0, 0, 1},
        {PANEL_PRESET_5000, 1, {103400, 400, 1, 1600}, 5180.0, 20.0, 50.0, 0, 0},
        {PANEL_PRESET_5000, 8, {106200, 400, 1, 1600}, 5320.0, 20.0, 50.0, 0, 0},
        {PANEL_PRESET_5000, 9, {114700, 400, 1, 1600}, 5745.0, 20.0, 50.0, 0, 0},
        {PANEL_PRESET_5000, 12, {115900, 400, 1, 1600}, 5805.0, 20.0, 50.0, 0, 0},
    };
    // -40 is 0xFFD8 in 16 bits, low byte first.
    const std::vector<uint8_t> minus40 = {0xd8, 0xff};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "panel " << c.Panel << " button " << c.Button);
        auto state = test::MakeState<test::CRecordingState>();
        test::CCountingSoundSink sound;
        CControlPanel panel(*state, sound);
        InstallSurveyPanels(panel);
        panel.CurrentPanel = c.Panel;
        // Both plans set and a different level before: the tap decides all three.
        state->BGPreset = 1;
        state->APreset = 1;
        state->SetRefLvl = -70;
        const CScreenRect r = ButtonOf(c.Panel, c.Button);
        // Right and bottom are exclusive, so this is the last pixel that still belongs to the
        // button.
        panel.RoutePanelTap(r.Right - 1, r.Bottom - 1);
        // The whole list is compared, so the order counts, sweep before level, and an extra
        // command fails the case.
        EXPECT_EQ(state->Sent,
                  (std::vector<test::CSentCommand>{{4, SweepBytes(c.Sweep)}, {7, minus40}}));
        EXPECT_DOUBLE_EQ(state->SetCenterMHz, c.Centre);
        EXPECT_DOUBLE_EQ(state->SetSpanMHz, c.Span);
        EXPECT_DOUBLE_EQ(state->SetRbwKHz, c.Rbw);
        EXPECT_EQ(state->SetRefLvl, -40);
        // Of these buttons only the 2.4 GHz band sets BGPreset and only the 5 GHz band sets
        // APreset; the others must clear both.
        EXPECT_EQ(state->BGPreset, c.BGPreset);
        EXPECT_EQ(state->APreset, c.APreset);
        EXPECT_EQ(sound.Clicks, 1);
    }
}

TEST(PresetPanels, TapsBesideTheButtonsDoNothing) {
    const struct {
        int16_t Panel;
        int X, Y;
    } misses[] = {
        {PANEL_PRESET_900, 40, 30},   // left of the first channel
        {PANEL_PRESET_900, 103, 30},  // the gap after channel 1 (right edge exclusive)
        {PANEL_PRESET_2400, 100, 24}, {PANEL_PRESET_2400, 235, 50}, {PANEL_PRESET_4900, 27, 30},
        {PANEL_PRESET_5000, 78, 30},  {PANEL_PRESET_5000, 120, 4},  // the title
    };
    for (const auto& m : misses) {
        SCOPED_TRACE(testing::Message() << m.Panel << " at " << m.X << "," << m.Y);
        auto state = test::MakeState<test::CRecordingState>();
        test::CCountingSoundSink sound;
        CControlPanel panel(*state, sound);
        InstallSurveyPanels(panel);
        panel.CurrentPanel = m.Panel;
        // The flag is set beforehand because most buttons would clear it, so a wrongly accepted
        // tap shows here as well as in the command list.
        state->APreset = 1;
        panel.RoutePanelTap(m.X, m.Y);
        EXPECT_TRUE(state->Sent.empty());
        EXPECT_EQ(state->APreset, 1);
        EXPECT_EQ(sound.Clicks, 0);
    }
}

TEST(PresetPanels, TheBandPlanLastsUntilAChannelIsTuned) {
    auto state = test::MakeState<test::CRecordingState>();
    test::CCountingSoundSink sound;
    CControlPanel panel(*state, sound);
    InstallSurveyPanels(panel);
    panel.CurrentPanel = PANEL_PRESET_5000;
    // The left and top edges are inclusive, so the corner itself counts as a hit.
    panel.RoutePanelTap(PRESET_BAND_BUTTON.Left, PRESET_BAND_BUTTON.Top);
    EXPECT_EQ(state->APreset, 1);
    panel.CurrentPanel = PANEL_PRESET_2400;
    panel.RoutePanelTap(PRESET_BAND_BUTTON.Left, PRESET_BAND_BUTTON.Top);
    // Choosing another band's plan replaces the first one; the two flags are not on together.
    EXPECT_EQ(state->APreset, 0);
    EXPECT_EQ(state->BGPreset, 1);
    const CScreenRect six = Preset2400Channel(6);
    panel.RoutePanelTap(six.Left, six.Top);
    // Channel 6 lies inside the 2.4 GHz band, yet tuning to it still ends the band plan.
    EXPECT_EQ(state->BGPreset, 0);
    EXPECT_DOUBLE_EQ(state->SetCenterMHz, 2437.0);
}

TEST(PresetPanels, EveryButtonIsDrawnOnItsRectangle) {
    auto state = test::MakeState();
    test::CCountingSoundSink sound;
    CControlPanel panel(*state, sound);
    for (int16_t id : {PANEL_PRESET_900, PANEL_PRESET_2400, PANEL_PRESET_4900, PANEL_PRESET_5000}) {
        SCOPED_TRACE(id);
        panel.CurrentPanel = id;
        const QImage image = test::PaintedPanel(panel);
        // This point serves as the panel colour for all four panels, so it must stay clear of
        // every button when the layout changes.
        const QRgb background = test::Pixel(image, 2, 68);
        const CPresetBand& band = id == PANEL_PRESET_900    ? PRESET_900
                                  : id == PANEL_PRESET_2400 ? PRESET_2400
                                  : id == PANEL_PRESET_4900 ? PRESET_4900
                                                            : PRESET_5000;
        // Checks two opposite corners inside the rectangle and one pixel beyond its left and right
        // sides. Neighbours in a row therefore need at least one pixel of panel between them, or
        // the outside checks would hit the next button.
        auto drawnExactlyOn = [&](const CScreenRect& r) {
            // The face fills the rectangle; the pixels just outside are panel.
            EXPECT_NE(test::Pixel(image, r.Left, r.Top), background);
            EXPECT_NE(test::Pixel(image, r.Right - 1, r.Bottom - 1), background);
            EXPECT_EQ(test::Pixel(image, r.Left - 1, r.Top), background);
            EXPECT_EQ(test::Pixel(image, r.Right, r.Bottom - 1), background);
        };
        drawnExactlyOn(PRESET_BAND_BUTTON);
        for (const CPresetChannel& channel : band.Channels) drawnExactlyOn(channel.Rect);
    }
}

}  // namespace
}  // namespace tq
