// The window's scale on a desktop: chosen from the screen's free area, the
// steps of Ctrl+Plus and Ctrl+Minus, and dialogs placed within the screen.
#include <gtest/gtest.h>

#include "shell/ScaleRestart.h"
#include "shell/ScreenFit.h"
#include "shell/WindowScale.h"

namespace tq {
namespace {

TEST(WindowScale, ChosenFromTheScreensFreeArea) {
    struct Case {
        QSize Available;  // the screen's free area (less the desktop's panels)
        double Scale;
    } cases[] = {
        {{1366, 768}, 1.0},                        // 310 x 1.5 = 465 would pass 60 % of 768
        {{1366, 740}, 1.0},  {{1920, 1080}, 2.0},  // 620 of 1080
        {{1920, 1040}, 2.0}, {{2560, 1440}, 2.5}, {{3840, 2160}, 4.0},  // 1240 of 2160
        {{3840, 2100}, 4.0}, {{240, 320}, 1.0},    // the handheld's panel: never below 1
        {{800, 800}, 1.5},   {{7680, 4320}, 6.0},  // never past the largest scale --scale takes
        {{0, 0}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Available.width() << "x" << c.Available.height());
        const double scale = ChooseWindowScale(c.Available);
        EXPECT_EQ(scale, c.Scale);
        // The window stays on the screen wherever one at scale 1 fits.
        if (c.Available.height() >= WINDOW_SIZE_AT_SCALE_1.height()) {
            EXPECT_LE(WINDOW_SIZE_AT_SCALE_1.height() * scale, c.Available.height());
            EXPECT_LE(WINDOW_SIZE_AT_SCALE_1.width() * scale, c.Available.width());
        }
    }
}

TEST(WindowScale, StepsStayBetweenOneAndTheWholeScreen) {
    struct Case {
        double Current;
        int Direction;
        QSize Available;
        double Next;
    } cases[] = {
        {1.0, +1, {1366, 768}, 1.5},
        {1.5, +1, {1366, 768}, 2.0},  // 620 of 768: allowed, the screen holds it
        {2.0, +1, {1366, 768}, 2.0},  // 775 would not fit
        {2.0, -1, {1366, 768}, 1.5},
        {1.0, -1, {1366, 768}, 1.0},    // never below 1
        {1.25, +1, {1920, 1080}, 1.5},  // a factor off the grid goes to the grid
        {1.25, -1, {1920, 1080}, 1.0},
        {3.0, -1, {1366, 768}, 2.5},  // larger than the screen: down still works
        {1.0, +1, {240, 320}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Current << " " << c.Direction);
        EXPECT_EQ(StepWindowScale(c.Current, c.Direction, c.Available), c.Next);
    }
}

TEST(WindowScale, AStartGoesAgainOnlyForTheScreensChoiceOrAScaleThatDoesNotFit) {
    const std::optional<double> keep;
    struct Case {
        EScaleSource Source;
        double Running;
        QSize Available;  // at the running scale
        std::optional<double> Again;
    } cases[] = {
        {EScaleSource::Screen, 1.0, {1920, 1080}, 2.0},
        {EScaleSource::Screen, 1.0, {1366, 768}, keep},
        {EScaleSource::Screen, 1.0, {240, 320}, keep},
        // Remembered and still fitting, or made smaller for a smaller screen.
        {EScaleSource::Remembered, 1.5, {910, 512}, keep},  // 1366 x 768
        {EScaleSource::Remembered, 3.0, {455, 256}, 2.0},   // 1366 x 768
        {EScaleSource::Remembered, 4.0, {60, 80}, 1.0},     // the panel
        // What the user gave is theirs.
        {EScaleSource::Given, 3.0, {455, 256}, keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Source) << " at " << c.Running);
        EXPECT_EQ(ScaleToStartAgainAt(c.Source, c.Running, c.Available), c.Again);
    }
}

TEST(ScreenFit, ADialogIsNeverLargerThanTheFreeAreaNorOutsideIt) {
    const QRect laptop(0, 27, 1366, 741);  // a panel along the top
    struct Case {
        QSize Wanted;
        QRect Available;
        QRect Owner;
        QRect Placed;
    } cases[] = {
        // Centred on the window when it fits.
        {{600, 400}, laptop, {400, 200, 240, 310}, {220, 155, 600, 400}},
        // Too large: as large as the free area, at its corner.
        {{1248, 824}, laptop, {400, 200, 240, 310}, {0, 27, 1248, 741}},
        // A window near the edge pulls the dialog inside the area.
        {{600, 400}, laptop, {1200, 500, 240, 310}, {766, 368, 600, 400}},
        // No window yet: the middle of the screen.
        {{600, 400}, laptop, {}, {383, 198, 600, 400}},
        // The handheld's panel: the whole screen.
        {{600, 400}, {0, 0, 240, 320}, {0, 0, 240, 320}, {0, 0, 240, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Wanted.width() << "x" << c.Wanted.height() << " at " << c.Owner.x());
        const QRect placed = FittedGeometry(c.Wanted, c.Available, c.Owner);
        EXPECT_EQ(placed, c.Placed);
        EXPECT_TRUE(c.Available.contains(placed));
    }
}

}  // namespace
}  // namespace tq
