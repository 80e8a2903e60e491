// The three warnings the spectrogram, persistence and histogram views write
// over their plots. The views differ only in font and starting background.
#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>

class QPainter;

namespace tq {

class CAnalyzerState;

struct CShortOverlayStyle {
    const QFont& (*Font)();  // made once: a font costs allocations
    QRgb Background;         // backs the log line unless a warning was written first
};

extern const CShortOverlayStyle SPECTROGRAM_OVERLAYS;
extern const CShortOverlayStyle PERSISTENCE_OVERLAYS;
extern const CShortOverlayStyle HISTOGRAM_OVERLAYS;

void DrawShortOverlays(QPainter& painter, const CAnalyzerState& state,
                       const CShortOverlayStyle& style, uint32_t logFileBytes);

}  // namespace tq
