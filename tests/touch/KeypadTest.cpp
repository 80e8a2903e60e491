// The keypad from the stylus to the board: a menu button opens it on its
// quantity, key taps build and apply the entry, and each applied entry
// either raises one of the four refusals or sends exactly one sweep request.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "engine/MessageBox.h"
#include "resources/KeypadLayout.h"
#include "resources/MenuLayout.h"
#include "tests/support/RecordingState.h"
#include "tests/support/StateFactory.h"
#include "tests/support/SweepPlanBytes.h"
#include "touch/ControlPanel.h"
#include "touch/KeypadHandler.h"
#include "touch/KeypadOverlay.h"
#include "touch/MenuPages.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

// Remembers each message with the clicks heard before it was shown.
class CMessagesAndClicks : public IMessageBox {
public:
    explicit CMessagesAndClicks(const test::CCountingSoundSink& sound) : Sound(sound) {}
    void ShowMessage(const std::string& text) override {
        Texts.push_back(text);
        ClicksBefore.push_back(Sound.Clicks);
    }
    std::vector<std::string> Texts;
    std::vector<int> ClicksBefore;

private:
    const test::CCountingSoundSink& Sound;
};

using test::CPlan;
using test::PlanBytes;

// The board reports 2440-2460 MHz at 50 kHz RBW; its bands are those of a
// four-band board (900 MHz, 2.4 GHz in two halves, 4.9 and 5 GHz), merged
// into the coverage 902.4-928, 2400-2500 and 4900-5900 MHz.
struct CKeypadFixture {
    CKeypadFixture() {
        const uint32_t bands[][2] = {
            {18048, 18560}, {48000, 49000}, {49000, 50000}, {98000, 103000}, {103000, 118000}};
        const uint32_t coverage[][2] = {{18048, 18560}, {48000, 50000}, {98000, 118000}};
        State->BandTable[0] = std::size(bands);
        for (size_t i = 0; i < std::size(bands); ++i) {
            PutU32(State->BandTable + 1 + 8 * i, bands[i][0]);
            PutU32(State->BandTable + 5 + 8 * i, bands[i][1]);
        }
        for (size_t i = 0; i < std::size(coverage); ++i) {
            State->CoverageStart[i] = coverage[i][0];
            State->CoverageStop[i] = coverage[i][1];
        }
        State->CoverageCount = std::size(coverage);
        State->CenterMHz = State->SetCenterMHz = 2450.0;
        State->SpanMHz = State->SetSpanMHz = 20.0;
        State->SetRbwKHz = 50.0;
        InstallKeypadHandler(Panel, Messages);
    }

    void TapMenu(int code) {
        const CScreenRect r = MenuButtonRect(code / 10, code % 10);
        Menu.MenuTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // Keys by their face: digits, '.', 'C' clear, 'G' 'M' 'K', '^' up,
    // 'v' down, '_' the blank key; and the menu's keypad buttons 'c' centre,
    // 'a' start, 'o' stop, 'p' span, by which time the board has reported
    // the plan last asked for.
    void TapKeys(const std::string& keys) {
        for (char face : keys) {
            if (const int code = MenuCodeOf(face); code >= 0) {
                State->CenterMHz = State->SetCenterMHz;
                State->SpanMHz = State->SetSpanMHz;
                TapMenu(code);
                continue;
            }
            const CScreenRect r = KeypadKey(KeyOf(face)).Rect;
            Panel.RoutePanelTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        }
    }
    static int MenuCodeOf(char face);
    static EKeypadKey KeyOf(char face) {
        if (face >= '0' && face <= '9') return static_cast<EKeypadKey>(face - '0');
        switch (face) {
            case '.':
                return EKeypadKey::Point;
            case 'C':
                return EKeypadKey::Clear;
            case 'G':
                return EKeypadKey::Giga;
            case 'M':
                return EKeypadKey::Mega;
            case 'K':
                return EKeypadKey::Kilo;
            case '^':
                return EKeypadKey::Up;
            case 'v':
                return EKeypadKey::Down;
            default:
                return EKeypadKey::Blank;
        }
    }

    std::unique_ptr<test::CRecordingState> State = test::MakeState<test::CRecordingState>();
    test::CCountingSoundSink Sound;
    CMessagesAndClicks Messages{Sound};
    CControlPanel Panel{*State, Sound};
    CMenuPages Menu{Panel};
};

constexpr int CENTRE = 0, START = 1, SPAN = 10, STOP = 11;  // menu page 1 codes

int CKeypadFixture::MenuCodeOf(char face) {
    switch (face) {
        case 'c':
            return CENTRE;
        case 'a':
            return START;
        case 'o':
            return STOP;
        case 'p':
            return SPAN;
        default:
            return -1;
    }
}

TEST(Keypad, TapsToTheValueShownTheRefusalAndTheSweepRequest) {
    const std::string full(31, '1');
    struct Case {
        int MenuCode;
        std::string Keys;
        std::string Shown;
        std::vector<std::string> Messages;
        std::vector<CPlan> Sent;
    } cases[] = {
        // Each unit.
        {CENTRE, "2437M", "2437.00 MHz", {}, {{48540, 400, 1, 1600}}},
        {CENTRE, "2.437G", "2.44 GHz", {}, {{48540, 400, 1, 1600}}},
        {CENTRE, "2437000K", "2437000.00 kHz", {}, {{48540, 400, 1, 1600}}},
        // One point only; nothing applied without a unit key.
        {CENTRE, "24..5", "24.5 ", {}, {}},
        // The arrows step the shown value by one of its unit and apply it.
        {CENTRE, "^", "2451.00 MHz", {}, {{48820, 400, 1, 1600}}},
        {CENTRE, "v", "2449.00 MHz", {}, {{48780, 400, 1, 1600}}},
        {CENTRE, "2450000K^", "2450001.00 kHz", {}, {{48800, 400, 1, 1600}, {48800, 400, 1, 1600}}},
        {CENTRE, "5.2G^", "6.20 GHz", {KEYPAD_NOT_IN_BAND}, {{103800, 400, 1, 1600}}},
        // A typed digit silences the arrows until a unit key applies it.
        {CENTRE, "2437^vM", "2437.00 MHz", {}, {{48540, 400, 1, 1600}}},
        // Clear empties the whole entry; a unit key then applies 0.
        {CENTRE, "2437C", " ", {}, {}},
        {CENTRE, "2437CM", "0.00 MHz", {KEYPAD_NOT_IN_BAND}, {}},
        // The centre keeps 1 MHz from the band edges; start and stop need not.
        {CENTRE, "2400.5M", "2400.50 MHz", {KEYPAD_TOO_CLOSE_TO_EDGE}, {}},
        {CENTRE, "3000M", "3000.00 MHz", {KEYPAD_NOT_IN_BAND}, {}},
        {START, "2400.5M", "2400.50 MHz", {}, {{48010, 400, 1, 1600}}},
        {START, "2499.5M", "2499.50 MHz", {KEYPAD_INVALID_START}, {}},
        {START, "3000M", "3000.00 MHz", {KEYPAD_NOT_IN_BAND}, {}},
        {START, "^", "2441.00 MHz", {}, {{48820, 400, 1, 1600}}},
        // Stop against the reported start, 2440 MHz.
        {STOP, "2499.5M", "2499.50 MHz", {}, {{48800, 1190, 1, 1600}}},
        {STOP, "2441M", "2441.00 MHz", {}, {{48800, 20, 1, 1600}}},
        {STOP, "2440.5M", "2440.50 MHz", {KEYPAD_INVALID_STOP}, {}},
        {STOP, "6000M", "6000.00 MHz", {KEYPAD_NOT_IN_BAND}, {}},
        // A span is fitted about the reported centre, without a coverage test.
        {SPAN, "50M", "50.00 MHz", {}, {{48500, 1000, 1, 1600}}},
        {SPAN, "v", "19.00 MHz", {}, {{48810, 380, 1, 1600}}},
        // The entry stops at 31 characters: later digits and points are ignored.
        {CENTRE, full + "22.", full + " ", {}, {}},
        // A stepped value too long for the entry empties it rather than overrun it.
        {CENTRE, full + "M^", "0.00 MHz", {KEYPAD_NOT_IN_BAND, KEYPAD_NOT_IN_BAND}, {}},
        // Opening a keypad makes the value shown the entry: a unit key applies it.
        {CENTRE, "2437MpM", "20.00 MHz", {}, {{48540, 400, 1, 1600}, {48540, 400, 1, 1600}}},
        {CENTRE,
         "2437Mp20MaM",
         "2427.00 MHz",
         {},
         {{48540, 400, 1, 1600}, {48540, 400, 1, 1600}, {48540, 400, 1, 1600}}},
        {STOP, "M", "2460.00 MHz", {}, {{48800, 400, 1, 1600}}},
        // A point after a shown value starts the entry "0.".
        {CENTRE, ".", "0. ", {}, {}},
        {CENTRE, ".5G", "0.50 GHz", {KEYPAD_NOT_IN_BAND}, {}},
        {SPAN, ".5M", "0.50 MHz", {}, {{48995, 10, 1, 1600}}},
        {SPAN, "C.5M", "0.50 MHz", {}, {{48995, 10, 1, 1600}}},
        // A span below one bin (50 kHz) cannot be swept: refused, nothing sent.
        {SPAN, "0M", "0.00 MHz", {KEYPAD_NOT_IN_BAND}, {}},
        {SPAN, "1K", "1.00 kHz", {KEYPAD_NOT_IN_BAND}, {}},
        {SPAN, "49K", "49.00 kHz", {KEYPAD_NOT_IN_BAND}, {}},
        {SPAN, "50K", "50.00 kHz", {}, {{48999, 1, 1, 1600}}},
        {SPAN, "0.05M", "0.05 MHz", {}, {{48999, 1, 1, 1600}}},
        // The down arrow stops at the smallest span in the unit shown.
        {SPAN,
         "1.5Mvvv",
         "0.05 MHz",
         {},
         {{48985, 30, 1, 1600}, {48995, 10, 1, 1600}, {48999, 1, 1, 1600}}},
        {SPAN, "1Kv", "1.00 kHz", {KEYPAD_NOT_IN_BAND}, {}},
        {SPAN, "1Gvv", "0.01 GHz", {}, {{48000, 2000, 1, 1600}, {48900, 200, 1, 1600}}},
        // A wide span near a band's low edge starts no lower than the lowest
        // band (902.4 MHz), rather than at 0 MHz.
        {CENTRE, "2401Mp1600M", "1600.00 MHz", {}, {{48000, 40, 1, 1600}, {18048, 2997, 20, 80}}},
        {CENTRE,
         "2401Mp1600Mc2401M",
         "2401.00 MHz",
         {},
         {{48000, 40, 1, 1600}, {18048, 2997, 20, 80}, {18048, 2997, 20, 80}}},
        // Inside the coverage the fitted span is kept.
        {SPAN, "1000M", "1000.00 MHz", {}, {{48000, 2000, 1, 1600}}},
        // The blank key and the gaps between keys only click.
        {CENTRE, "_", "2450.00 MHz", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.MenuCode << " keys " << c.Keys);
        CKeypadFixture f;
        f.TapMenu(c.MenuCode);
        f.TapKeys(c.Keys);
        EXPECT_EQ(CKeypadOverlay::EntryBoxText(f.Panel), c.Shown);
        EXPECT_EQ(f.Messages.Texts, c.Messages);
        std::vector<test::CSentCommand> expected;
        for (const CPlan& plan : c.Sent) expected.push_back({CMD_SWEEP, PlanBytes(plan)});
        EXPECT_EQ(f.State->Sent, expected);
        // Every key sounds, a refusal's key only once its box is closed: the
        // clicks heard before a box are those of the keys before the one that
        // applied the entry.
        std::string keypadKeys;
        for (char face : c.Keys) {
            if (CKeypadFixture::MenuCodeOf(face) < 0) keypadKeys += face;
        }
        EXPECT_EQ(f.Sound.Clicks, static_cast<int>(keypadKeys.size()));
        for (int before : f.Messages.ClicksBefore) {
            ASSERT_LT(before, static_cast<int>(keypadKeys.size()));
            EXPECT_NE(std::string("GMK^v").find(keypadKeys[before]), std::string::npos) << before;
        }
    }
}

TEST(Keypad, TapsOutsideTheKeyBlockAreSilentAndChangeNothing) {
    CKeypadFixture f;
    for (const auto& [x, y] : {std::pair{121, 30}, {236, 30}, {150, 4}, {150, 65}, {60, 50}}) {
        f.Panel.RoutePanelTap(x, y);
    }
    f.Panel.RoutePanelTap(140, 14);  // between 1 and 2: inside the block
    EXPECT_EQ(f.Sound.Clicks, 1);
    EXPECT_EQ(CKeypadOverlay::EntryBoxText(f.Panel), "2410.00 MHz");
    EXPECT_TRUE(f.State->Sent.empty());
}

TEST(Keypad, ARefusalLeavesTheRequestAsItWas) {
    CKeypadFixture f;
    f.TapMenu(STOP);
    f.TapKeys("2440.5M");
    EXPECT_DOUBLE_EQ(f.State->SetCenterMHz, 2450.0);
    EXPECT_DOUBLE_EQ(f.State->SetSpanMHz, 20.0);
    f.TapKeys("2441M");
    EXPECT_DOUBLE_EQ(f.State->SetCenterMHz, 2440.5);
    EXPECT_DOUBLE_EQ(f.State->SetSpanMHz, 1.0);
}

}  // namespace
}  // namespace tq
