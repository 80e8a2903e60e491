// The strip left of the plot (LEVEL_AXIS_PAINTED) drawn once into an image
// and pasted on every pass: text drawing costs far more than the copy, and
// allocates. It is drawn again only when its key (what the labels show)
// changes.
#pragma once

#include <QImage>

class QPainter;

namespace tq {

class CAxisStrip {
public:
    using DrawFunction = void (*)(QPainter& painter, int key);

    // `draw` paints the strip in frame coordinates, starting with its fill.
    void Paste(QPainter& painter, int key, DrawFunction draw);

private:
    QImage Image;
    int Key = 0;
    DrawFunction Drawn = nullptr;
};

}  // namespace tq
