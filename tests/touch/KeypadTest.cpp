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

// The board reports 2440-2460 MHz at 50 kHz RBW; it covers 2400-2500 and
// 5150-5850 MHz.
struct CKeypadFixture {
    CKeypadFixture() {
        const uint32_t bands[2][2] = {{48000, 50000}, {103000, 117000}};
        State->BandTable[0] = 2;
        for (int i = 0; i < 2; ++i) {
            PutU32(State->BandTable + 1 + 8 * i, bands[i][0]);
            PutU32(State->BandTable + 5 + 8 * i, bands[i][1]);
            State->CoverageStart[i] = bands[i][0];
            State->CoverageStop[i] = bands[i][1];
        }
        State->CoverageCount = 2;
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
    // 'v' down, '_' the blank key.
    void TapKeys(const std::string& keys) {
        for (char face : keys) {
            const CScreenRect r = KeypadKey(KeyOf(face)).Rect;
            Panel.RoutePanelTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        }
    }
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
        EXPECT_EQ(f.Sound.Clicks, static_cast<int>(c.Keys.size()));
        for (int before : f.Messages.ClicksBefore) {
            ASSERT_LT(before, static_cast<int>(c.Keys.size()));
            EXPECT_NE(std::string("GMK^v").find(c.Keys[before]), std::string::npos) << before;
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
