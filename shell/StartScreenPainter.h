// The start screen's picture: the board's ranges, the two choices and the
// firmware line over the start picture, or the connection-failure picture;
// and, while the link comes up, the connecting notice.
#pragma once

class QPainter;

namespace tq {

class CAnalyzerState;

void PaintStartScreen(QPainter& painter, const CAnalyzerState& state);

struct CConnectingStatus {
    int LineRate;     // bit/s being tried
    double Progress;  // 0 to 1
};

void PaintConnecting(QPainter& painter, const CConnectingStatus& status);

}  // namespace tq
