// Everything that shapes one simulated board: which model it plays, its seed,
// how it paces the line, and the faults it injects.
#pragma once

#include <cstdint>
#include <string>

#include "sim/BoardModel.h"

namespace tq::sim {

constexpr int DEFAULT_SEGMENT_POINTS = 200;
// A segment must fit the analyzer's 8192-byte frame body with its header.
constexpr int MAX_SEGMENT_POINTS = 4000;

struct CFaultConfig {
    double SpoilRate = 0.0;      // share of frames sent with a wrong check byte
    double JunkRate = 0.0;       // share of gaps between frames filled with junk bytes
    double DropReplyRate = 0.0;  // share of replies never sent
};

struct CBoardConfig {
    const CBoardModel* Model = &DefaultBoardModel();
    std::string Firmware;  // empty: the model's
    std::string Serial;    // empty: the model's
    uint64_t Seed = 1;
    bool Paced = true;               // at the line rate; otherwise as fast as the line takes it
    int OnlyRate = 0;                // answer only at this bit rate; 0: at any
    double LowBatteryAfterS = -1.0;  // negative: never
    // Seconds after the line is first opened during which everything that
    // arrives is ignored, as by a board that powers up with the line.
    double BootDelayS = 0.0;
    CFaultConfig Faults;
    int SegmentPoints = DEFAULT_SEGMENT_POINTS;
    std::string LinkPath;        // a symbolic link to the device, when set
    bool Quiet = false;          // no status line
    std::string FrameTimesPath;  // when set, each frame's time on the line is logged there
    // A recording to play as the board instead of the simulated air.
    std::string ReplayPath;
    double ReplaySpeed = 1.0;
    double ReplayFromS = 0.0;
    bool ReplayLoop = false;
};

}  // namespace tq::sim
