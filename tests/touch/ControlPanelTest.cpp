// The control panel's request table and its paint pass over the keypad.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "resources/KeypadLayout.h"
#include "resources/ResourceBitmaps.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"
#include "touch/KeypadOverlay.h"
#include "touch/PanelDrawing.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

// Drives a real CControlPanel over a fresh state and checks what it leaves behind: the panel it
// selects, the entry text it forms and the pixels it paints. The request test writes known values
// first, so a code that changes nothing can be told from one that sets something. The paint tests
// render the panel to an image and compare single pixels or count one colour inside a rectangle.
// The last test calls DrawHighlight directly and needs no panel.
struct CRequestCase {
    int Request;
    int16_t Panel;
    uint8_t Target;
};

TEST(ControlPanel, OpenPanelFollowsTheRequestTable) {
    // Written to KeypadTarget before each request. A row that expects it back shows that OpenPanel
    // left the target alone.
    constexpr uint8_t UNCHANGED = 9;
    constexpr CRequestCase cases[] = {
        {0, PANEL_KEYPAD, KEYPAD_CENTRE},
        {1, PANEL_KEYPAD, KEYPAD_START},
        {2, PANEL_KEYPAD, KEYPAD_STOP},
        {4, PANEL_KEYPAD, KEYPAD_SPAN},
        {3, PANEL_RBW, UNCHANGED},
        {9, PANEL_TRIGGER, UNCHANGED},
        {18, PANEL_INTID_PAGES, UNCHANGED},
        {30, PANEL_CHANNEL_SHADOWING, UNCHANGED},
        {103, PANEL_HISTOGRAM, UNCHANGED},
        {1031, PANEL_HISTOGRAM_HELP, UNCHANGED},
        {2202, PANEL_PRESET_2400, UNCHANGED},
        {2205, PANEL_PRESET_2400, UNCHANGED},
        {2204, PANEL_PRESET_5000, UNCHANGED},
        {2305, PANEL_TIME_MARKER, UNCHANGED},
        // Codes outside the table change nothing.
        {10, PANEL_MARKER, UNCHANGED},
        {16, PANEL_MARKER, UNCHANGED},
        {-1, PANEL_MARKER, UNCHANGED},
        {2206, PANEL_MARKER, UNCHANGED},
    };
    auto state = test::MakeState();
    test::CCountingSoundSink sound;
    CControlPanel panel(*state, sound);
    for (const CRequestCase& c : cases) {
        SCOPED_TRACE(c.Request);
        // One panel serves all the rows, so both fields are put back first. No row inside the
        // table opens PANEL_MARKER, so ending on it means the code was ignored.
        panel.CurrentPanel = PANEL_MARKER;
        panel.KeypadTarget = UNCHANGED;
        panel.OpenPanel(c.Request);
        EXPECT_EQ(panel.CurrentPanel, c.Panel);
        EXPECT_EQ(panel.KeypadTarget, c.Target);
    }
    // Opening a panel is silent in itself: 18 requests leave the click count at zero.
    EXPECT_EQ(sound.Clicks, 0);
}

TEST(ControlPanel, SwitchesLiveInTheState) {
    auto state = test::MakeState();
    test::CCountingSoundSink sound;
    CControlPanel panel(*state, sound);
    panel.SetViewChannels(2);
    // One value goes in through the panel and is read from the state, the other goes the opposite
    // way. A private copy on either side would fail one of the two checks.
    state->PanelSwitches.TimeMarkerShow = 1;
    EXPECT_EQ(state->PanelSwitches.GetViewChannels(), 2);
    EXPECT_TRUE(panel.GetTimeMarkerShow());
}

TEST(ControlPanel, KeypadEntryText) {
    auto state = test::MakeState();
    test::CCountingSoundSink sound;
    CControlPanel panel(*state, sound);
    EXPECT_EQ(CKeypadOverlay::EntryBoxText(panel), "2410.00 MHz");
    panel.EntryValue = 0.5;
    EXPECT_EQ(CKeypadOverlay::EntryBoxText(panel), "0.50 MHz");
    panel.ValueShown = false;
    // With ValueShown off the box shows the typed characters as they are, not EntryValue with two
    // decimals. The space before the unit stays even when the unit is empty, hence "24.5 " below.
    std::snprintf(panel.EntryText, sizeof panel.EntryText, "24.5");
    panel.UnitText[0] = '\0';
    EXPECT_EQ(CKeypadOverlay::EntryBoxText(panel), "24.5 ");
}

TEST(ControlPanel, KeypadPaintsBitmapThenTextInItsBoxes) {
    // Qt needs a GUI application object before it can draw text, so this comes before any
    // painting.
    test::EnsureGuiApp();
    auto state = test::MakeState();
    test::CCountingSoundSink sound;
    CControlPanel panel(*state, sound);
    const QImage frame = test::PaintedPanel(panel);
    const QImage& bitmap = ResourceBitmap(194);
    // Stops the test on a wrong size, because the pixel reads below use the same coordinates in
    // the bitmap and in the frame.
    ASSERT_EQ(bitmap.size(), QSize(240, 70));
    // The key block is the bitmap's, untouched.
    for (const CKeypadKey& key : KEYPAD_KEYS) {
        EXPECT_EQ(frame.pixel(key.Rect.Left + 1, key.Rect.Top + 1),
                  bitmap.pixel(key.Rect.Left + 1, key.Rect.Top + 1));
    }
    // White text in both boxes, on the entry box's right and the title's left.
    const QRgb white = qRgb(255, 255, 255);
    const CScreenRect entry = KEYPAD_ENTRY_BOX;
    const CScreenRect title = KEYPAD_TITLE_BOX;
    // Glyph shapes depend on the font, so the test asks for more than 10 white pixels in the last
    // 30 columns rather than an exact picture.
    EXPECT_GT(
        test::CountColour(frame, {entry.Right - 30, entry.Top, entry.Right, entry.Bottom}, white),
        10);
    // Rectangles leave out their right and bottom edges, so Left to Left + 1 is a single column.
    // White there would mean the text is not right-aligned or is too long for the box.
    EXPECT_EQ(
        test::CountColour(frame, {entry.Left, entry.Top, entry.Left + 1, entry.Bottom}, white), 0);
    EXPECT_GT(
        test::CountColour(frame, {title.Left, title.Top, title.Left + 30, title.Bottom}, white),
        10);
    EXPECT_EQ(
        test::CountColour(frame, {title.Right - 5, title.Top, title.Right, title.Bottom}, white),
        0);
    // Nothing drawn below the strip.
    EXPECT_EQ(test::CountColour(frame, {0, 70, 240, 268}, qRgb(0, 0, 0)), 240 * 198);
}

TEST(ControlPanel, UnknownPanelDrawsNothing) {
    test::EnsureGuiApp();
    auto state = test::MakeState();
    test::CCountingSoundSink sound;
    CControlPanel panel(*state, sound);
    panel.CurrentPanel = 999;
    const QImage frame = test::PaintedPanel(panel);
    // The frame starts out black, so all 240 * 268 = 64320 pixels must still be black.
    EXPECT_EQ(test::CountColour(frame, {0, 0, 240, 268}, qRgb(0, 0, 0)), 240 * 268);
}

TEST(PanelDrawing, HighlightIsThreeNestedFrames) {
    test::EnsureGuiApp();
    QImage image(40, 40, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it must be filled before the colours are compared.
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        // The right and bottom edges are exclusive, so the innermost frame covers x 10 to 19 and y
        // 10 to 17. The other two lie one and two pixels further out, the widest covering x 8 to
        // 21 and y 8 to 19.
        DrawHighlight(painter, {10, 10, 20, 18}, HIGHLIGHT_YELLOW);
    }
    const QRgb yellow = qRgb(255, 255, 0);
    // Along the middle row: frames at x = 8, 9, 10 and 19, 20, 21; inside clear.
    for (int x = 0; x < 40; ++x) {
        const bool frame = (x >= 8 && x <= 10) || (x >= 19 && x <= 21);
        EXPECT_EQ(image.pixel(x, 14) == yellow, frame) << x;
    }
    // Along the middle column: y = 8, 9, 10 and 17, 18, 19.
    for (int y = 0; y < 40; ++y) {
        const bool frame = (y >= 8 && y <= 10) || (y >= 17 && y <= 19);
        EXPECT_EQ(image.pixel(15, y) == yellow, frame) << y;
    }
}

}  // namespace
}  // namespace tq
