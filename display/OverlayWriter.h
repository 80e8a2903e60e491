// Writes the overlay texts with one font and a current background colour,
// which each text is backed with until a later step changes it.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

#include "display/TextBox.h"

class QPainter;

namespace tq {

class COverlayWriter {
public:
    COverlayWriter(QPainter& painter, const QFont& font, QColor background)
        : Painter(painter), Font(font), Background(background) {}

    void SetBackground(QColor background) { Background = background; }
    // Top-anchored in the box, on an opaque backing of the current background.
    void Write(const CScreenRect& box, EAlign align, const QString& text, QColor ink);

private:
    QPainter& Painter;
    QFont Font;
    QColor Background;
};

// Bits of the board flags in the sweep header.
constexpr uint8_t BOARD_CLIPPED = 0x01;
constexpr uint8_t BOARD_BATTERY_LOW = 0x02;

// The overlays' shared colours and boxes.
inline const QColor OVERLAY_BACKGROUND(0, 64, 64);
inline const QColor OVERLAY_GREEN(64, 240, 64);
constexpr CScreenRect CLIPPED_BOX = {180, 75, 230, 87};
constexpr CScreenRect LOG_SIZE_BOX = {35, 180, 200, 193};

QString LogSizeText(uint32_t logFileBytes);

}  // namespace tq
