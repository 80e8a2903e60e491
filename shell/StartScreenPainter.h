// The start screen's picture: the board's ranges, the two choices and the
// firmware line over the start picture, or the connection-failure picture;
// and, while the link comes up, the connecting notice. The picture is drawn
// from a snapshot of what it shows, so the view renders it again only when
// that snapshot changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/AnalyzerState.h"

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
    bool BoardAnswered = false;
    int Ranges = 0;
    std::array<uint32_t, MAX_RANGES> RangeStart{};
    std::array<uint32_t, MAX_RANGES> RangeStop{};
    std::string FirmwareVersion;
    std::string SerialNumber;
    bool LinkLost = false;  // the receiver's line is gone; reconnecting

    bool operator==(const CStartScreenContent&) const = default;
};

// connecting: the bring-up's progress while it runs.
CStartScreenContent StartScreenContent(const CAnalyzerState& state,
                                       const std::optional<CConnectingStatus>& connecting);

void PaintStartScreen(QPainter& painter, const CStartScreenContent& content);

}  // namespace tq
