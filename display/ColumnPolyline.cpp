#include "display/ColumnPolyline.h"

#include "display/TraceLayer.h"

namespace tq {

CColumnPolyline::CColumnPolyline() { Reduced.reserve(1024); }

void CColumnPolyline::Clear() {
    Reduced.clear();
    Started = false;
}

void CColumnPolyline::MoveTo(QPoint point) {
    Reduced.clear();
    Started = true;
    X = point.x();
    First = Last = Top = Bottom = point.y();
    Segments = false;
}

void CColumnPolyline::LineTo(QPoint point) {
    if (!Started) {
        MoveTo(point);
        return;
    }
    const int y = point.y();
    if (point.x() != X) {
        CloseColumn();
        X = point.x();
        First = Last = Top = Bottom = y;
        Segments = false;
        return;
    }
    Segments = true;
    if (y > Bottom) Bottom = y;
    if (y < Top) Top = y;
    Last = y;
}

// The segments inside a column paint every row from the top of the run down
// to the row above its bottom, whatever their order: so do first -> top ->
// bottom -> last.
void CColumnPolyline::CloseColumn() {
    Emit(QPoint(X, First));
    if (Segments) {
        Emit(QPoint(X, Top));
        Emit(QPoint(X, Bottom));
    }
    Emit(QPoint(X, Last));
}

void CColumnPolyline::Emit(QPoint point) {
    if (Reduced.empty() || Reduced.back() != point) Reduced.push_back(point);
}

void CColumnPolyline::Draw(CTraceLayer& layer, QRgb colour) {
    if (!Started) return;
    CloseColumn();
    for (size_t i = 1; i < Reduced.size(); ++i) layer.Line(Reduced[i - 1], Reduced[i], colour);
    const QPoint last(X, Last);
    MoveTo(last);
}

}  // namespace tq
