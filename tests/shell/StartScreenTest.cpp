// The start screen: which choice a tap makes, and what the picture shows for
// a board that answered and for one that did not.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <cstdio>

#include "resources/PanelArtwork.h"
#include "resources/ResourceBitmaps.h"
#include "shell/ShellTestSupport.h"
#include "shell/StartScreenLayout.h"
#include "shell/TarnquillView.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/StateFactory.h"

namespace tq {
namespace {

// Taps and renders the start screen without hardware, with recorders standing in for settings,
// sound and view switches. Tap tests compare the recorded settings calls with the sequences here,
// order included. Picture tests set fields of the shared state, render, and count exact colours or
// compare regions with an earlier picture. The last tests follow the view's render counter to show
// that a picture is reused until something visible in it changes.
const std::vector<std::string> FACTORY_CALLS = {"factory", "save 1", "save 2", "save 10"};
const std::vector<std::string> RECALL_CALLS = {"load 1",   "load 2",   "load 10",
                                               "load 100", "load 200", "load 300",
                                               "load 400", "load 500", "load 600"};

// Holds the view with what it refers to. The view is declared last, so it is destroyed first,
// while the state, sinks and shutdown object it was given still exist.
struct CStartScreen {
    CStartScreen() : Shutdown(*State, Messages, {}) {
        // A QWidget cannot be constructed before the application object, so the view is made in
        // the body after this call and not in the initialiser list.
        test::EnsureGuiApp();
        View =
            std::make_unique<CTarnquillView>(*State, Sound, Settings.Actions(), Switcher, Shutdown);
    }
    // The right and bottom edges are exclusive, and the comparison adds 1 per exact match. Blended
    // edge pixels of smoothed text therefore count neither as ink nor as background.
    int CountIn(const QImage& image, const CScreenRect& box, QRgb colour) const {
        int n = 0;
        for (int y = box.Top; y < box.Bottom; ++y) {
            for (int x = box.Left; x < box.Right; ++x) n += image.pixel(x, y) == colour;
        }
        return n;
    }

    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    test::CCountingSoundSink Sound;
    test::CSettingsRecorder Settings;
    test::CSwitchRecorder Switcher;
    test::CRecordingMessageBox Messages;
    CBatteryShutdown Shutdown;
    std::unique_ptr<CTarnquillView> View;
};

TEST(StartScreen, TapPositionChoosesFactoryDefaultOrRecall) {
    struct CCase {
        int X, Y;
        bool Factory;
    };
    // The points sit on both sides of the factory box's edges: x = 120 is in and 119 out, y = 215
    // to 233 is in, 214 and 234 are out. Taps elsewhere, even far up at (100, 40), mean recall.
    constexpr CCase cases[] = {
        {120, 215, true},  {239, 233, true},  {180, 224, true}, {119, 220, false},
        {120, 234, false}, {120, 214, false}, {10, 225, false}, {100, 40, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        // A new screen per tap, because a tap finishes the start screen and leaves its calls in
        // the recorders.
        CStartScreen screen;
        screen.View->OnStylusDown(c.X, c.Y);
        EXPECT_EQ(screen.Settings.Calls, c.Factory ? FACTORY_CALLS : RECALL_CALLS);
        EXPECT_EQ(screen.State->StartScreenDone, 1);
        EXPECT_EQ(screen.Sound.Clicks, 1);
        ASSERT_EQ(screen.Switcher.Switches.size(), 1u);
        EXPECT_EQ(screen.Switcher.Switches[0],
                  std::make_pair(EViewClass::Main, MAIN_VIEW_CONTROL_ID));
    }
}

TEST(StartScreen, TapsWaitForTheBringUp) {
    CStartScreen screen;
    bool connecting = true;
    // A value from this function means the bring-up is still running, and nullopt that it is over.
    // The view asks again at the tap, so changing the flag is enough to let the second tap
    // through.
    screen.View->SetConnectingStatus([&]() -> std::optional<CConnectingStatus> {
        if (connecting) return CConnectingStatus{115200, 0.3};
        return std::nullopt;
    });
    screen.View->OnStylusDown(180, 224);
    EXPECT_TRUE(screen.Settings.Calls.empty());
    EXPECT_EQ(screen.Sound.Clicks, 0);
    EXPECT_EQ(screen.State->StartScreenDone, 0);
    connecting = false;
    screen.View->OnStylusDown(180, 224);
    EXPECT_EQ(screen.Settings.Calls, FACTORY_CALLS);
}

TEST(StartScreen, ShowsEachRangeOnItsLineAndTheFirmwareLine) {
    CStartScreen screen;
    CAnalyzerState& state = *screen.State;
    state.FirmwareReplied = 1;
    state.CoverageCount = 3;
    const uint32_t ranges[3][2] = {{18048, 18560}, {48000, 50000}, {98000, 118000}};
    for (int i = 0; i < 3; ++i) {
        state.CoverageStart[i] = ranges[i][0];
        state.CoverageStop[i] = ranges[i][1];
    }
    const QImage image = screen.View->Render();
    const QRgb black = qRgb(0, 0, 0), yellow = qRgb(255, 255, 0);

    // Text in lines 0..2 at y = 135, 152, 169; the box is plain yellow elsewhere.
    for (int i = 0; i < 4; ++i) {
        const CScreenRect line = RangeLineRect(i);
        // Columns 0 and 239 belong to the black outline and would be counted as text, so the count
        // runs from 1 up to but not including 239.
        const int ink = screen.CountIn(image, {1, line.Top, 239, line.Bottom}, black);
        if (i < 3) {
            EXPECT_GT(ink, 50) << i;
        } else {
            EXPECT_EQ(ink, 0);
        }
    }
    // The strip above the first line is 239 - 1 = 238 pixels wide and 135 - 116 = 19 high, and all
    // 4522 pixels must be plain yellow.
    EXPECT_EQ(screen.CountIn(image, {1, 116, 239, 135}, yellow), 238 * 19);
    // The box's black outline.
    EXPECT_EQ(image.pixel(0, 115), black);
    EXPECT_EQ(image.pixel(239, 214), black);
    // The two choices on their own colours, the firmware line yellow on black.
    EXPECT_GT(screen.CountIn(image, RECALL_SETTINGS_RECT, qRgb(0, 0, 96)), 100);
    EXPECT_GT(screen.CountIn(image, RECALL_SETTINGS_RECT, yellow), 50);
    EXPECT_GT(screen.CountIn(image, FACTORY_DEFAULT_RECT, qRgb(0, 96, 0)), 100);
    const int lineInk = screen.CountIn(image, FIRMWARE_LINE_RECT, yellow);
    EXPECT_GT(lineInk, 50);
    // The two counts add up to the full 240 * 15 = 3600 pixels, so no third or blended colour
    // appears in the line.
    EXPECT_EQ(screen.CountIn(image, FIRMWARE_LINE_RECT, black) + lineInk, 240 * 15);

    // The serial number arrives later: the line changes, nothing else does.
    std::snprintf(state.SerialNumber, sizeof state.SerialNumber, "QW0042");
    const QImage later = screen.View->Render();
    EXPECT_NE(later.copy(FIRMWARE_LINE_RECT.ToQRect()), image.copy(FIRMWARE_LINE_RECT.ToQRect()));
    // Rows 0 to 233 hold the ranges and both choices; they must match pixel for pixel.
    EXPECT_EQ(later.copy(0, 0, 240, 234), image.copy(0, 0, 240, 234));
}

TEST(StartScreen, ALostLineIsNoticedOverTheFirmwareLineOnBothPictures) {
    for (const uint8_t replied : {1, 0}) {
        SCOPED_TRACE(replied ? "start picture" : "connection-failure picture");
        CStartScreen screen;
        // One reply value gives the start picture and the other the failure picture. The notice
        // has to cover the firmware line on both, so the comparison is made within the same kind
        // of picture.
        screen.State->FirmwareReplied = replied;
        const QImage before = screen.View->Render();
        screen.State->LinkLost = 1;
        const QImage lost = screen.View->Render();
        EXPECT_NE(lost.copy(FIRMWARE_LINE_RECT.ToQRect()),
                  before.copy(FIRMWARE_LINE_RECT.ToQRect()));
        EXPECT_GT(screen.CountIn(lost, FIRMWARE_LINE_RECT, qRgb(255, 255, 0)), 50);
        EXPECT_EQ(lost.copy(0, 0, 240, FIRMWARE_LINE_RECT.Top),
                  before.copy(0, 0, 240, FIRMWARE_LINE_RECT.Top))
            << "nothing else changes";
    }
}

TEST(StartScreen, SilentBoardShowsTheConnectionFailurePicture) {
    CStartScreen screen;
    screen.State->CoverageCount = 2;  // ignored without a firmware reply
    const QImage image = screen.View->Render();
    const QImage& picture = ResourceBitmap(BITMAP_NO_CONNECTION);
    ASSERT_EQ(picture.size(), QSize(PICTURE_WIDTH, PICTURE_HEIGHT));
    // Scaled to 270 rows while the view has 268, so the last two rows are cut off before
    // comparing. The fast, unsmoothed scaling must match the view's own for the pixels to be
    // equal.
    const QImage shown = picture.scaled(240, 270, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(image.copy(0, 0, 240, 268), shown.copy(0, 0, 240, 268));
    // Guards against the comparison above passing merely because both resources hold the same
    // picture.
    EXPECT_NE(image.copy(0, 0, 240, 268),
              ResourceBitmap(BITMAP_START)
                  .scaled(240, 270, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .copy(0, 0, 240, 268));
}

TEST(StartScreen, CoverageCountBeyondTheTableIsClamped) {
    CStartScreen screen;
    screen.State->FirmwareReplied = 1;
    // Far more than the coverage arrays hold. The count has to be limited before the ranges are
    // read, or the loop would run past their ends.
    screen.State->CoverageCount = 32000;
    const QImage image = screen.View->Render();
    EXPECT_EQ(image.size(), QSize(240, 268));
}

// Repaint requests come after every sweep segment; only a change of what the
// picture shows renders it again.
TEST(StartScreen, RendersOnlyWhenWhatItShowsChanges) {
    CStartScreen screen;
    CAnalyzerState& state = *screen.State;
    state.FirmwareReplied = 1;
    state.CoverageCount = 2;
    state.CoverageStart[0] = 48000;
    state.CoverageStop[0] = 50000;
    state.CoverageStart[1] = 98000;
    state.CoverageStop[1] = 118000;
    CTarnquillView& view = *screen.View;
    view.show();
    QCoreApplication::processEvents();
    // The baseline: showing the view costs exactly one render, and the steps below count on from
    // it.
    ASSERT_EQ(view.Renders(), 1);

    // Change is a plain function pointer, so the steps' lambdas cannot capture and must reach the
    // state through their argument.
    struct CStep {
        const char* What;
        void (*Change)(CAnalyzerState&);
        bool Renders;
    };
    // The steps build on each other in one state, so their order matters. The repeated serial
    // number is unchanged because the step before set it, and the last range change is invisible
    // because the failure picture is already up.
    const CStep steps[] = {
        {"a sweep segment", [](CAnalyzerState& s) { s.TraceRecord[0].Level[3] = -50.0; }, false},
        {"the battery bit", [](CAnalyzerState& s) { s.SweepHeader[14] = 2; }, false},
        {"the serial number",
         [](CAnalyzerState& s) { std::snprintf(s.SerialNumber, 32, "QW0042"); }, true},
        {"the same serial number again",
         [](CAnalyzerState& s) { std::snprintf(s.SerialNumber, 32, "QW0042"); }, false},
        {"a third range",
         [](CAnalyzerState& s) {
             s.CoverageStart[2] = 18048;
             s.CoverageStop[2] = 18560;
             s.CoverageCount = 3;
         },
         true},
        {"a range's end", [](CAnalyzerState& s) { s.CoverageStop[0] = 49000; }, true},
        {"a slot past the ranges shown", [](CAnalyzerState& s) { s.CoverageStart[5] = 1; }, false},
        {"the firmware version",
         [](CAnalyzerState& s) { std::snprintf(s.FirmwareVersion, 32, "4.0"); }, true},
        {"no firmware reply: the failure picture", [](CAnalyzerState& s) { s.FirmwareReplied = 0; },
         true},
        {"the ranges behind the failure picture", [](CAnalyzerState& s) { s.CoverageCount = 1; },
         false},
    };
    for (const CStep& step : steps) {
        SCOPED_TRACE(step.What);
        const int before = view.Renders();
        step.Change(state);
        // Many requests follow one change, so a view that rendered per request would add 27 and
        // not 1.
        for (int i = 0; i < 27; ++i) {
            view.RequestRepaint();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(view.Renders(), before + (step.Renders ? 1 : 0));
    }
    // A paint for any other reason copies the picture it has.
    const int before = view.Renders();
    // Unlike a queued request, repaint() paints before it returns, so the counter can be read at
    // once.
    view.repaint();
    EXPECT_EQ(view.Renders(), before);
}

TEST(StartScreen, TheConnectingNoticeRendersAsTheBringUpAdvances) {
    CStartScreen screen;
    // Captured by reference below, so assigning a new status in the loop is what the view sees at
    // its next render.
    CConnectingStatus status{115200, 0.0};
    bool connecting = true;
    CTarnquillView& view = *screen.View;
    view.SetConnectingStatus([&]() -> std::optional<CConnectingStatus> {
        if (connecting) return status;
        return std::nullopt;
    });
    // Draws the notice at progress 0 without showing the widget; this is the picture the first
    // step is compared with.
    view.Render();
    ASSERT_EQ(view.Renders(), 1);
    // The progress is compared in whole pixels of the bar: 0.005 * 196 = 0.98 still fills none,
    // while 0.0052 * 196 = 1.02 fills one and renders. A new rate renders although the bar stays
    // the same, and so does the end of the notice.
    struct CStep {
        const char* What;
        int Rate;
        double Progress;
        bool Connecting;
        bool Renders;
    };
    // The bar's inside is 196 pixels wide.
    constexpr CStep steps[] = {
        {"less than a pixel more", 115200, 0.005, true, false},
        {"a pixel more", 115200, 0.0052, true, true},
        {"the fallback rate", 38400, 0.0052, true, true},
        {"half way", 38400, 0.5, true, true},
        {"the bring-up ended", 38400, 0.5, false, true},
    };
    for (const CStep& step : steps) {
        SCOPED_TRACE(step.What);
        const int before = view.Renders();
        status = {step.Rate, step.Progress};
        connecting = step.Connecting;
        view.Render();
        EXPECT_EQ(view.Renders(), before + (step.Renders ? 1 : 0));
    }
}

}  // namespace
}  // namespace tq
