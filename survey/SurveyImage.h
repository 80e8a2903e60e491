// A survey's picture drawn and encoded: the title line, the max-hold (red)
// and average (green) spectrum with its dBm axis, the waterfall in the
// spectrogram's colours with its legend, the frequency axis in MHz, the time
// axis in the recording's local time, time marks and clock steps as lines
// with their texts, and gaps as grey bands. Drawn with Qt GUI's QImage
// (offscreen: no display is needed); the caller sees only plain types.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "survey/SurveyScan.h"
#include "survey/SurveyWaterfall.h"

namespace tq {

struct CSurveyTimeLine {
    double AtS;  // recorded seconds
    std::string Text;
};

struct CSurveyPictureSpec {
    std::string Title;
    int MinDbm = -100, MaxDbm = -20;  // the colour scale
    // The local time of day of a recorded instant, as the time axis shows it.
    std::function<std::string(double recordedS)> TimeText;
    std::vector<CSurveyTimeLine> Marks;  // time marks, with their numbers
    std::vector<CSurveyTimeLine> Steps;  // steps of the clock
};

// Where the parts of the picture lie, in pixels.
struct CSurveyLayout {
    int ImageWidth, ImageHeight;
    int PlotLeft;  // the first column of the spectrum and the waterfall
    int SpectrumTop, SpectrumHeight;
    int WaterfallTop;  // rows follow the frame's rows one to one
    int LegendLeft;
};
CSurveyLayout SurveyLayoutOf(const CSurveyFrame& frame);

// The picture's colours that are not levels.
constexpr uint32_t SURVEY_BACKGROUND = 0xFF101010u;
constexpr uint32_t SURVEY_TEXT = 0xFFE0E0E0u;
constexpr uint32_t SURVEY_GRID = 0xFF404040u;
constexpr uint32_t SURVEY_GAP = 0xFF808080u;
constexpr uint32_t SURVEY_MAX_HOLD = 0xFFFF0000u;
constexpr uint32_t SURVEY_AVERAGE = 0xFF00FF00u;
constexpr uint32_t SURVEY_MARK = 0xFFFF00FFu;
constexpr uint32_t SURVEY_STEP = 0xFF4080FFu;

enum class ESurveyImageFormat { Png, Svg };

// The encoded picture in `bytes`; false with the reason in `error`. An SVG
// holds the picture as an embedded PNG.
bool EncodeSurveyPicture(const CSurveyWaterfall& waterfall, const CSurveyPictureSpec& spec,
                         ESurveyImageFormat format, std::string& bytes, std::string& error);

}  // namespace tq
