// The keyboard and the wheel on the main view: typed keys act as the
// keypad's taps (the same entry, the same command to the board), Escape
// closes panels, letters run the command bar's commands, and wheel notches
// over the plot zoom as the graph tap does, coalesced while the board has
// not answered.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "resources/KeypadLayout.h"
#include "resources/MenuLayout.h"
#include "resources/PanelLayout.h"
#include "shell/CommandTable.h"
#include "shell/FrameCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainView.h"
#include "shell/ReplayControl.h"
#include "shell/ShellTestSupport.h"
#include "shell/TarnquillView.h"
#include "shell/WheelZoom.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/RecordingState.h"
#include "tests/support/StateFactory.h"
#include "tests/support/SweepPlanBytes.h"
#include "touch/ControlPanel.h"
#include "touch/GraphZoom.h"
#include "touch/KeypadHandler.h"
#include "touch/KeypadOverlay.h"
#include "touch/MeasurementPanels.h"
#include "touch/MenuPages.h"
#include "touch/PanelIds.h"
#include "touch/SurveyPanels.h"

namespace tq {
namespace {

using test::CPlan;
using test::PlanBytes;

// The frame on the main view of a board covering 2400-2500 and 5150-5850
// MHz that reports 2440-2460 MHz at 50 kHz RBW.
struct CKeyboardFixture {
    // Wires real panels, menu pages and commands to a recording state, then taps through the start
    // view, so a test begins on the main view with nothing sent and no clicks counted. Keys then
    // enter through the frame, while taps and wheel turns go to Main.
    CKeyboardFixture()
        : Shutdown(*State, Messages, {}),
          Panel(*State, Sound),
          Menu(Panel),
          Commands(*State, Panel, Sound, Settings.Actions()) {
        // The members are already built at this point. Widgets have to wait until after this call,
        // because a QWidget needs an application object.
        test::EnsureGuiApp();
        // Band limits count steps of 50 kHz: 48000 is 2400 MHz and 117000 is 5850 MHz.
        const uint32_t bands[2][2] = {{48000, 50000}, {103000, 117000}};
        State->BandTable[0] = 2;
        for (int i = 0; i < 2; ++i) {
            // The table is a count byte followed by 8 bytes a band, so the second band's start is
            // at offset 9 and its stop at 13.
            PutU32(State->BandTable + 1 + 8 * i, bands[i][0]);
            PutU32(State->BandTable + 5 + 8 * i, bands[i][1]);
            State->CoverageStart[i] = bands[i][0];
            State->CoverageStop[i] = bands[i][1];
        }
        State->CoverageCount = 2;
        // Set and reported values agree, as if no request were still waiting for the board.
        State->CenterMHz = State->SetCenterMHz = 2450.0;
        State->SpanMHz = State->SetSpanMHz = 20.0;
        State->SetRbwKHz = 50.0;
        // Start 48800 is 2440 MHz, and 400 bins of 50 kHz make the 20 MHz that end at 2460. These
        // bytes have to agree with the centre, span and SweepBins set around them.
        PutU32(State->SweepHeader, 48800);
        PutU32(State->SweepHeader + 4, 400);
        PutU16(State->SweepHeader + 8, 1);
        State->SweepBins = 400;
        InstallKeypadHandler(Panel, Messages);
        InstallSurveyPanels(Panel);
        InstallMeasurementPanels(Panel);
        // A new QImage of a given size has undefined pixels until it is filled.
        Image.fill(Qt::black);
        // The factory dereferences Frame for the start view, so Frame must already hold the object
        // when a view is made. That is why OnCreate is called separately, after the assignment.
        Frame = std::make_unique<CMainFrame>(
            *State, Commands, [this](EViewClass view, QWidget* parent) -> CFormView* {
                if (view == EViewClass::Start) {
                    return new CTarnquillView(*State, Sound, Settings.Actions(), *Frame, Shutdown,
                                              parent);
                }
                CTapTargets taps;
                taps.MenuTap = [this](int x, int y) { Menu.MenuTap(x, y); };
                taps.GraphTap = [this](int x, int y) { OnGraphTap(Panel, x, y); };
                return new CMain(
                    *State, Panel, std::move(taps),
                    [this](qreal, QRegion&) -> const QImage& { return Image; }, Sound, Shutdown,
                    parent);
            });
        EXPECT_TRUE(Frame->OnCreate());
        // The cast relies on the start view being the active one straight after OnCreate. The tap
        // then leads on to the main view looked up next.
        static_cast<CTarnquillView*>(Frame->ActiveView())->OnStylusDown(30, 225);
        Main = static_cast<CMain*>(Frame->FindView(EViewClass::Main));
        EXPECT_NE(Main, nullptr);
        // Whatever the start and this tap sent or sounded is dropped, so tests can compare whole
        // lists and counts.
        State->Sent.clear();
        Sound.Clicks = 0;
    }

    // Sets the page directly, then taps the middle of the button. The tens of the code are the
    // first index and the ones the second: 41 taps MenuButtonRect(4, 1), and 0 taps
    // MenuButtonRect(0, 0).
    void TapMenu(int page, int code) {
        Menu.MenuPage = static_cast<uint8_t>(page);
        const CScreenRect r = MenuButtonRect(code / 10, code % 10);
        Main->OnStylusDown((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // Keys by character: '\b' Backspace, '\n' Enter, '\x1b' Escape, '^' Up, 'v' Down.
    void Type(const std::string& keys) {
        for (char c : keys) {
            int key = 0;
            switch (c) {
                case '\b':
                    key = Qt::Key_Backspace;
                    break;
                case '\n':
                    key = Qt::Key_Return;
                    break;
                case '\x1b':
                    key = Qt::Key_Escape;
                    break;
                case '^':
                    key = Qt::Key_Up;
                    break;
                // Lower-case v is taken for Down, so a test that wants the letter has to type V.
                case 'v':
                    key = Qt::Key_Down;
                    break;
                default:
                    // Qt's key codes for Latin letters, digits and the point equal the upper-case
                    // character, so 'm' and 'M' both become Key_M and differ only in the Shift set
                    // below.
                    key = QChar(c).toUpper().unicode();
            }
            const bool upper = c >= 'A' && c <= 'Z';
            QKeyEvent press(QEvent::KeyPress, key, upper ? Qt::ShiftModifier : Qt::NoModifier,
                            QString(QChar(c)));
            // sendEvent delivers before it returns and does not take the event over, so an event
            // on the stack is enough and the state can be checked at once.
            QCoreApplication::sendEvent(Frame.get(), &press);
        }
    }
    // A delta of 120 is one notch, positive when turned away from the user. The position is in the
    // view's own coordinates, as for a tap.
    void Wheel(int x, int y, int delta) {
        const QPointF at(x, y);
        QWheelEvent wheel(at, Main->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Main, &wheel);
    }

    // Order matters from here down: members are built from top to bottom, and later ones are
    // handed references to earlier ones. Frame comes after what its views use, so it is destroyed
    // before them.
    std::unique_ptr<test::CRecordingState> State = test::MakeState<test::CRecordingState>();
    test::CCountingSoundSink Sound;
    test::CSettingsRecorder Settings;
    test::CRecordingMessageBox Messages;
    CBatteryShutdown Shutdown;
    CControlPanel Panel;
    CMenuPages Menu;
    CFrameCommands Commands;
    QImage Image{240, 268, QImage::Format_RGB32};
    std::unique_ptr<CMainFrame> Frame;
    // Found through Frame and not deleted here; valid only while Frame lives.
    CMain* Main = nullptr;
};

constexpr int CENTRE = 0, START = 1, SPAN = 10;  // menu page 1 codes

TEST(Keyboard, TypedKeysGiveTheEntryAndTheRequestOfTheSameTaps) {
    struct Case {
        int MenuCode;
        std::string Keys;
        std::string Shown;
        std::vector<CPlan> Sent;  // as the keypad table has them for the taps
    } cases[] = {
        {CENTRE, "2437M", "2437.00 MHz", {{48540, 400, 1, 1600}}},
        {CENTRE, "2437m", "2437.00 MHz", {{48540, 400, 1, 1600}}},
        {CENTRE, "2.437g", "2.44 GHz", {{48540, 400, 1, 1600}}},
        {CENTRE, "2,437G", "2.44 GHz", {{48540, 400, 1, 1600}}},
        {CENTRE, "2437000k", "2437000.00 kHz", {{48540, 400, 1, 1600}}},
        // Enter finishes in the unit shown.
        {CENTRE, "2437\n", "2437.00 MHz", {{48540, 400, 1, 1600}}},
        {CENTRE, "2.437G2.45\n", "2.45 GHz", {{48540, 400, 1, 1600}, {48800, 400, 1, 1600}}},
        // Backspace is the clear key.
        {CENTRE, "2437\b", " ", {}},
        {CENTRE, "24..5", "24.5 ", {}},
        {CENTRE, "^", "2451.00 MHz", {{48820, 400, 1, 1600}}},
        {CENTRE, "v", "2449.00 MHz", {{48780, 400, 1, 1600}}},
        {START, "2400.5m", "2400.50 MHz", {{48010, 400, 1, 1600}}},
        {SPAN, "50\n", "50.00 MHz", {{48500, 1000, 1, 1600}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.MenuCode << " keys " << c.Keys);
        // A new fixture for each row keeps one row's entry, unit and plan out of the next.
        CKeyboardFixture f;
        f.TapMenu(1, c.MenuCode);
        // Only the typed keys are to be counted. A key that changes nothing counts as well:
        // "24..5" ignores its second point, yet five clicks are expected.
        f.Sound.Clicks = 0;
        f.Type(c.Keys);
        EXPECT_EQ(CKeypadOverlay::EntryBoxText(f.Panel), c.Shown);
        EXPECT_TRUE(f.Messages.Messages().empty());
        std::vector<test::CSentCommand> expected;
        for (const CPlan& plan : c.Sent) expected.push_back({CMD_SWEEP, PlanBytes(plan)});
        // Nothing was cleared after the menu tap, so this also shows that opening the keypad sends
        // no command.
        EXPECT_EQ(f.State->Sent, expected);
        // Each key sounds as its tap does.
        EXPECT_EQ(f.Sound.Clicks, static_cast<int>(c.Keys.size()));
    }
}

TEST(Keyboard, ARefusedEntryShowsTheKeypadsMessage) {
    CKeyboardFixture f;
    // 3000 MHz lies in the gap between the two bands, which end at 2500 and begin again at 5150.
    f.Type("3000M");
    EXPECT_EQ(f.Messages.Messages(), std::vector<std::string>{KEYPAD_NOT_IN_BAND});
    EXPECT_TRUE(f.State->Sent.empty());
}

TEST(Keyboard, EscapeClosesPanelsAndPagesAndADigitBringsTheKeypadBack) {
    CKeyboardFixture f;
    f.TapMenu(1, 41);  // RES BW
    ASSERT_EQ(f.Panel.GetCurrentPanel(), PANEL_RBW);
    f.Type("\x1b");
    EXPECT_EQ(f.Panel.GetCurrentPanel(), PANEL_KEYPAD);
    // Closing returns to the centre keypad in particular, so target and title are checked along
    // with the panel.
    EXPECT_EQ(f.Panel.KeypadTarget, KEYPAD_CENTRE);
    EXPECT_EQ(f.Panel.PanelTitle, "Center");

    // The Interference ID pages: INFO's help goes back to the pages, then
    // Escape closes them as CLOSE does.
    f.TapMenu(2, 0);
    ASSERT_TRUE(f.Panel.AssistPageMode);
    f.Main->OnStylusDown(210, 256);  // INFO
    ASSERT_EQ(f.Panel.GetCurrentPanel(), PANEL_INTID_HELP);
    // One Escape goes back one level only; closing the pages takes the second.
    f.Type("\x1b");
    EXPECT_EQ(f.Panel.GetCurrentPanel(), PANEL_INTID_PAGES);
    f.Type("\x1b");
    EXPECT_EQ(f.Panel.GetCurrentPanel(), PANEL_KEYPAD);
    // The page mode has to end together with the panel.
    EXPECT_FALSE(f.Panel.AssistPageMode);

    // A digit over a panel brings the centre keypad back and is typed into it.
    f.TapMenu(1, 12);  // span keypad first, so the target visibly changes
    f.TapMenu(1, 21);  // REF LVL
    // The first digit both brings the keypad back and counts as typed. Were it swallowed, the
    // entry would be 437 MHz and the plan below would not be sent.
    f.Type("2437M");
    EXPECT_EQ(f.Panel.GetCurrentPanel(), PANEL_KEYPAD);
    EXPECT_EQ(f.Panel.KeypadTarget, KEYPAD_CENTRE);
    EXPECT_EQ(f.State->Sent,
              (std::vector<test::CSentCommand>{{CMD_SWEEP, PlanBytes({48540, 400, 1, 1600})}}));
    // A unit key alone over a panel does nothing.
    f.TapMenu(1, 21);
    // Removes the 2437 MHz request, so the check below sees only what the unit key does.
    f.State->Sent.clear();
    f.Type("M");
    EXPECT_EQ(f.Panel.GetCurrentPanel(), PANEL_REF_LEVEL);
    EXPECT_TRUE(f.State->Sent.empty());
}

TEST(Keyboard, LettersRunTheCommandBarsCommands) {
    CKeyboardFixture f;
    const struct {
        char Key;
        int16_t Mode;
    } modes[] = {{'s', 2}, {'p', 3}, {'H', 4}, {'a', 1}};
    // The capital H shows that Shift makes no difference. The last row leaves mode 1, which the
    // Ctrl+S check at the end relies on.
    for (const auto& m : modes) {
        SCOPED_TRACE(m.Key);
        f.Type(std::string(1, m.Key));
        EXPECT_EQ(f.State->DisplayMode, m.Mode);
    }
    const uint32_t mark = f.State->TimeMarkerVal;
    f.Type("t");
    EXPECT_EQ(f.State->TimeMarkerVal, mark + 1);

    // R starts a recording, or stops the one running.
    std::vector<int> ran;
    for (int id : {ID_RECORD_START, ID_RECORD_STOP, ID_SNAPSHOT, ID_APP_ABOUT}) {
        // The hooks only note which command ran and in what order. The id is captured by value
        // because the loop variable is gone when a hook is called.
        f.Commands.Hooks[id] = [&ran, id] { ran.push_back(id); };
    }
    f.Type("rc");
    // Set by hand, since the hook for starting a recording only logs its id; this flag decides
    // which of the two commands R runs.
    f.State->Logging = 1;
    f.Type("R");
    f.State->Logging = 0;
    // F1 has no character, so Type cannot produce it.
    QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Frame.get(), &help);
    EXPECT_EQ(ran, (std::vector<int>{ID_RECORD_START, ID_SNAPSHOT, ID_RECORD_STOP, ID_APP_ABOUT}));
    // With Ctrl they are the desktop's, not the command bar's.
    QKeyEvent controlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendEvent(f.Frame.get(), &controlS);
    // Ctrl+S must leave mode 1 in place; a plain s would have made it 2.
    EXPECT_EQ(f.State->DisplayMode, 1);
}

class CStepLog : public IReplayControl {
public:
    // A pause is logged as 0.0, which cannot be mistaken for the arrows' steps of 10 seconds
    // either way.
    void TogglePause() override { Calls.push_back(0.0); }
    void Step(double seconds) override { Calls.push_back(seconds); }
    std::vector<double> Calls;
};

TEST(Keyboard, SpaceAndArrowsDriveAReplayOnlyWhenOneIsSet) {
    CKeyboardFixture f;
    auto press = [&](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(f.Frame.get(), &event);
    };
    // With no replay set, these keys must do nothing to the board.
    press(Qt::Key_Space);
    press(Qt::Key_Left);
    EXPECT_TRUE(f.State->Sent.empty());
    CStepLog replay;
    f.Frame->SetReplayControl(&replay);
    press(Qt::Key_Space);
    press(Qt::Key_Left);
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_EQ(replay.Calls, (std::vector<double>{0.0, -10.0, 10.0, 0.0}));
    // Up and Down stay the keypad's.
    press(Qt::Key_Up);
    // Up still steps the centre and sends its one request while a replay is set.
    EXPECT_EQ(f.State->Sent.size(), 1u);
    // The replay is declared after the fixture and so is destroyed first; the frame must let go of
    // the pointer before that.
    f.Frame->SetReplayControl(nullptr);
}

TEST(Wheel, ANotchOverThePlotSendsTheGraphTapsRequest) {
    for (const auto& [delta, panel] : {std::pair{120, PANEL_ZOOM_IN}, {-120, PANEL_ZOOM_OUT}}) {
        SCOPED_TRACE(delta);
        CKeyboardFixture tap;
        // A tap zooms only through an open zoom panel, so the reference fixture opens one. The
        // wheel fixture turns at the same point without it.
        tap.Panel.OpenPanel(panel == PANEL_ZOOM_IN ? 12 : 13);
        tap.Main->OnStylusDown(90, 130);
        CKeyboardFixture wheel;
        wheel.Wheel(90, 130, delta);
        // Makes sure the comparison below is not between two empty lists.
        ASSERT_EQ(tap.State->Sent.size(), 1u);
        EXPECT_EQ(wheel.State->Sent, tap.State->Sent);
        // The panel shown stays; the wheel needs no zoom panel.
        EXPECT_EQ(wheel.Panel.GetCurrentPanel(), PANEL_KEYPAD);
    }
}

TEST(Wheel, FastNotchesWaitForTheBoardAndGoAsOneRequest) {
    CKeyboardFixture f;
    for (int k = 0; k < 5; ++k) f.Wheel(129, 130, 120);
    // The first notch goes out at once; the other four are counted while its answer is
    // outstanding.
    ASSERT_EQ(f.State->Sent.size(), 1u);
    // The board answers with the plan asked for: the four notches that came
    // meanwhile go as one request.
    std::memcpy(f.State->SweepHeader, f.State->SweepRequest, SWEEP_PARAMS_BYTES);
    // Bytes 4 to 7 of the request hold the bin count. The count and the span are updated along
    // with the header, so that the state as a whole reads as answered.
    f.State->SweepBins = GetU32(f.State->SweepRequest + 4);
    f.State->SpanMHz = f.State->SetSpanMHz;
    // The repaint is where the view notices the answer and sends what was counted.
    f.Main->RequestRepaint();
    ASSERT_EQ(f.State->Sent.size(), 2u);
    // The count was used up by the second request, so another repaint adds nothing.
    f.Main->RequestRepaint();
    EXPECT_EQ(f.State->Sent.size(), 2u);
    // Each notch zoomed as a tap: the narrowest span, 1 MHz.
    EXPECT_DOUBLE_EQ(f.State->SetSpanMHz, ZOOM_NARROWEST_SPAN_MHZ);
}

TEST(Wheel, WithoutAnAnswerTheCountedNotchesGoOnceTheWaitRunsOut) {
    CKeyboardFixture f;
    CWheelZoom::Clock::time_point now{};
    // A separate zoom with a clock moved by hand. It reads now by reference, so adding to now lets
    // time pass without sleeping.
    CWheelZoom zoom(*f.State, [&] { return now; });
    // Sent at once. The three calls after it are only counted, and +1, -1 and +1 leave one notch
    // in.
    zoom.Notches(129, 1);
    zoom.Notches(129, 1);
    zoom.Notches(129, -1);  // the turn back cancels one
    zoom.Notches(129, 1);
    ASSERT_EQ(f.State->Sent.size(), 1u);
    const double spanAfterFirst = f.State->SetSpanMHz;
    // One millisecond short of the wait nothing may go; exactly at its end it must.
    now += CWheelZoom::ANSWER_WAIT - std::chrono::milliseconds(1);
    EXPECT_FALSE(zoom.Poll());
    now += std::chrono::milliseconds(1);
    EXPECT_TRUE(zoom.Poll());
    ASSERT_EQ(f.State->Sent.size(), 2u);
    // The single notch left over zooms in, so the span has to shrink.
    EXPECT_LT(f.State->SetSpanMHz, spanAfterFirst);
    // Nothing counted since: the next wait ends with nothing to send.
    now += CWheelZoom::ANSWER_WAIT;
    EXPECT_FALSE(zoom.Poll());
    EXPECT_EQ(f.State->Sent.size(), 2u);
    // With nothing counted and no wait running there is no time to wake up for.
    EXPECT_FALSE(zoom.Deadline().has_value());
}

TEST(Wheel, OverTheValueBoxesItStepsAsTheArrowsDo) {
    CKeyboardFixture f;
    f.TapMenu(1, CENTRE);
    const int x = (KEYPAD_ENTRY_BOX.Left + KEYPAD_ENTRY_BOX.Right) / 2;
    const int y = (KEYPAD_ENTRY_BOX.Top + KEYPAD_ENTRY_BOX.Bottom) / 2;
    // Two notches step from 2450 to 2452 MHz. Over the box each step is a request of its own, not
    // gathered as over the plot.
    f.Wheel(x, y, 240);
    EXPECT_EQ(CKeypadOverlay::EntryBoxText(f.Panel), "2452.00 MHz");
    EXPECT_EQ(f.State->Sent.size(), 2u);

    f.TapMenu(1, 21);  // REF LVL, at -40 dBm
    f.State->Sent.clear();
    // One notch is 10 dB, from -40 to -30. The -360 below is three notches down, to -60, which
    // makes four requests together.
    f.Wheel(REF_LEVEL_VALUE_BOX.Left + 5, REF_LEVEL_VALUE_BOX.Top + 5, 120);
    EXPECT_EQ(f.State->SetRefLvl, -30);
    f.Wheel(REF_LEVEL_VALUE_BOX.Left + 5, REF_LEVEL_VALUE_BOX.Top + 5, -360);
    EXPECT_EQ(f.State->SetRefLvl, -60);
    EXPECT_EQ(f.State->Sent.size(), 4u);
}

}  // namespace
}  // namespace tq
