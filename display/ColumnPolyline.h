// A trace polyline reduced to what one-pixel lines can show. All the points
// that fall into one column draw a single vertical run, so each column keeps
// only its first and last point (the links to its neighbours) and the ends of
// its run. The pixels are those of the full polyline drawn segment by
// segment: a line paints from its upper end down to, but not including, its
// lower end, and a line to the point the pen is at paints nothing.
#pragma once

#include <QColor>
#include <QPoint>
#include <vector>

namespace tq {

class CTraceLayer;

class CColumnPolyline {
public:
    CColumnPolyline();

    // Forgets everything, as before a new trace.
    void Clear();
    // The first point; a polyline with one point draws nothing.
    void MoveTo(QPoint point);
    // The next point; x never decreases.
    void LineTo(QPoint point);
    // Draws everything added so far in the colour, then starts the next
    // piece at the last point, as a pen change in the middle of the trace would.
    void Draw(CTraceLayer& layer, QRgb colour);

private:
    void CloseColumn();
    void Emit(QPoint point);

    std::vector<QPoint> Reduced;
    bool Started = false;
    int X = 0;
    int First = 0;
    int Last = 0;
    int Top = 0;
    int Bottom = 0;
    bool Segments = false;  // the column holds at least one segment
};

}  // namespace tq
