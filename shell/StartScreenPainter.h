// The start screen's picture: the board's ranges, the two choices and the
// firmware line over the start picture, or the connection-failure picture;
// and, while the link comes up, the connecting notice. The picture is drawn
// from a snapshot of what it shows, so the view renders it again only when
// that snapshot changes.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/AnalyzerState.h"
#include "engine/StartScreenFacts.h"

class QPainter;

namespace tq {

struct CConnectingStatus {
    int LineRate;     // bit/s being tried
    double Progress;  // 0 to 1
};

// Everything the picture shows, and nothing else: what one picture does not
// show stays at its initial value, so it cannot ask for a render.
struct CStartScreenContent {
    bool Connecting = false;
    int LineRate = 0;
    int ProgressFill = 0;  // pixels of the progress bar filled
    // While connecting, only LinkLost of these is taken.
    CStartScreenFacts Facts;

    bool operator==(const CStartScreenContent&) const = default;
};

// connecting: the bring-up's progress while it runs.
CStartScreenContent StartScreenContent(const CAnalyzerState& state,
                                       const std::optional<CConnectingStatus>& connecting);

void PaintStartScreen(QPainter& painter, const CStartScreenContent& content);

}  // namespace tq
