// Where a paint pass drew: a few rectangles in view coordinates, held
// without allocating, as a pass runs after every segment. When they do not
// fit, the last one grows to cover the rest: more is compared, nothing lost.
#pragma once

#include <QRect>
#include <QRegion>
#include <array>

namespace tq {

class CTouchedRects {
public:
    void Clear() { Count = 0; }
    void Add(const QRect& rect) {
        if (rect.isEmpty()) return;
        if (Count < static_cast<int>(Rects.size())) {
            Rects[Count++] = rect;
        } else {
            Rects[Count - 1] |= rect;
        }
    }
    void Add(const CTouchedRects& other) {
        for (const QRect& rect : other) Add(rect);
    }

    const QRect* begin() const { return Rects.data(); }
    const QRect* end() const { return Rects.data() + Count; }
    bool Empty() const { return Count == 0; }
    QRegion Region() const {
        QRegion region;
        for (const QRect& rect : *this) region += rect;
        return region;
    }

private:
    std::array<QRect, 8> Rects{};
    int Count = 0;
};

}  // namespace tq
