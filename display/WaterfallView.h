// The spectrogram display mode: each completed sweep becomes one row of 199
// coloured pixels at the bottom of a 121-row waterfall, older rows moving up.
// Levels turn into colours on the five-band heat scale (engine/HeatScale.h)
// between Min and Max;
// once ten sweeps are in, each pixel shows its bin's highest level of the
// last ten (the ring in TraceRecord 4 to 13).
#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

#include "display/AxisStrip.h"
#include "display/MeasurementView.h"

namespace tq {

constexpr int SPECTROGRAM_COLUMNS = 199;
constexpr int SPECTROGRAM_ROWS = 121;
constexpr int SPECTROGRAM_IMAGE_WIDTH = 201;
constexpr int SPECTROGRAM_LEFT = 31;  // frame column of history column 0
constexpr int SPECTROGRAM_TOP = 73;
constexpr int SPECTROGRAM_RING_FIRST = 4;  // TraceRecord of ring slot 0
constexpr int SPECTROGRAM_RING_SLOTS = 10;
constexpr int16_t SPECTROGRAM_INITIAL_MIN = -90;
constexpr int16_t SPECTROGRAM_INITIAL_MAX = -20;
// The narrowest scale the panel lets the operator set.
constexpr int SPECTROGRAM_MIN_WIDTH_DB = 4;

struct CSpectrogramScale {
    int16_t Min;
    int16_t Max;
};

class CSpectrogram : public IMeasurementView {
public:
    CSpectrogram();

    void SetScale(int16_t min, int16_t max);
    CSpectrogramScale GetScale() const { return {ScaleMin, ScaleMax}; }
    void RequestReset() { ResetPending = true; }
    QRgb LevelToColour(int16_t level) const;

    void DrawView(QPainter& painter, CViewPass& pass) override;
    void DrawHistory(QPainter& painter, CAnalyzerState& state);
    void DrawSweepAgeLabels(QPainter& painter);
    // The colour bar and its two figures, inside the 240 x 70 panel.
    void DrawColourScale(QPainter& painter) const;

    const QImage& History() const { return HistoryImage; }

    int16_t ScaleMin = SPECTROGRAM_INITIAL_MIN;
    int16_t ScaleMax = SPECTROGRAM_INITIAL_MAX;
    int16_t ScaleWidth = 0;
    int16_t ScaleQuarter = 0;
    int16_t Threshold1 = 0;
    int16_t Threshold2 = 0;
    int16_t Threshold3 = 0;
    bool ResetPending = false;

private:
    QImage HistoryImage;
    CAxisStrip AgeLabels;
};

}  // namespace tq
