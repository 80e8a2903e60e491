// The labels of the strip left of the plot, in every view, are written whole:
// none is cut by the control panel above or the status line below, and none
// overlaps another.
#include <gtest/gtest.h>

#include <QPainter>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "display/Histogram.h"
#include "display/MainViewPainter.h"
#include "display/PersistenceView.h"
#include "display/TextBox.h"
#include "display/TracePass.h"
#include "display/WaterfallView.h"
#include "resources/ArtFonts.h"

namespace tq {
namespace {

constexpr QRgb WHITE = qRgb(255, 255, 255);

// The ink of a label written alone, where nothing clips it.
int InkAlone(const QString& text) {
    QImage image = test::BlackFrame();
    {
        QPainter painter(&image);
        CTextBox box;
        box.Box = {10, 100, 100, 130};
        box.ShrinkToFit = false;
        DrawBoxedText(painter, box, text, ArialCellFont(12), QColor(WHITE), std::nullopt);
    }
    return test::CountColour(image, {0, 0, 240, 268}, WHITE | 0xff000000u);
}

std::vector<std::string> LevelLabels(int refLvl) {
    std::vector<std::string> labels;
    for (int i = 0; i < 9; ++i) labels.push_back(std::to_string(refLvl - 10 * i));
    return labels;
}

TEST(AxisLabels, EveryLabelOfEveryViewIsWhole) {
    std::vector<std::string> percentages;
    for (int i = 0; i <= 10; ++i) percentages.push_back(std::to_string(100 - 10 * i));
    struct Case {
        const char* What;
        int16_t Mode;
        int16_t RefLvl;  // as the board reports it; 0 before any report
        std::vector<std::string> Labels;
    } cases[] = {
        {"spectrum, board at -40 dBm", DISPLAY_SPECTRUM, -40, LevelLabels(-40)},
        {"spectrum, no board", DISPLAY_SPECTRUM, 0, LevelLabels(0)},
        {"spectrum, board at -20 dBm", DISPLAY_SPECTRUM, -20, LevelLabels(-20)},
        {"persistence, board at -70 dBm", DISPLAY_PERSISTENCE, -70, LevelLabels(-70)},
        {"persistence, no board", DISPLAY_PERSISTENCE, 0, LevelLabels(0)},
        {"spectrogram", DISPLAY_SPECTROGRAM, -40, {"-120", "0"}},
        {"histogram", DISPLAY_HISTOGRAM, -40, percentages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        test::CPainterRig rig;
        test::SetSweepHeader(*rig.State, 48000, 400, 1, c.RefLvl);
        rig.State->SweepBins = 400;
        rig.State->SweepComplete = 1;
        CSpectrogram spectrogram;
        CPersistence persistence(MAX_POINTS);
        CHistogram histogram;
        rig.Painter.SetMeasurementView(DISPLAY_SPECTROGRAM, &spectrogram);
        rig.Painter.SetMeasurementView(DISPLAY_PERSISTENCE, &persistence);
        rig.Painter.SetMeasurementView(DISPLAY_HISTOGRAM, &histogram);
        rig.State->DisplayMode = c.Mode;
        const QImage& frame = rig.Painter.DrawMainView();

        int whole = 0;
        for (const std::string& label : c.Labels) whole += InkAlone(QString::fromStdString(label));
        EXPECT_EQ(test::CountColour(frame, {0, 70, 26, 197}, WHITE | 0xff000000u), whole);
    }
}

}  // namespace
}  // namespace tq
