// Sweep ingestion: a segment frame's levels into the live trace, through
// screen averaging and video smoothing into the display traces, and the
// sweep's reported plan into the reported block and the settings store.
//
// `body` is the segment's payload without the check byte and `length` its
// size. A body shorter than its header reads the missing header bytes as 0; a
// body shorter than its point count says stores only the points it holds;
// points whose index reaches MAX_POINTS are dropped; a stride of 0 places no
// point anywhere and the frame is ignored whole.
#pragma once

#include <cstdint>

#include "link/ScreenAverage.h"
#include "link/VideoSmooth.h"

namespace tq {

class CAnalyzerState;

constexpr int TRIGGERED_HEADER_BYTES = 25;

// Type 6, normal acquisition: 21-byte header (layout at SweepHeader), points.
void IngestSweepSegment(CAnalyzerState& state, const uint8_t* body, int length);

// Type 10, triggered acquisition: 25-byte header, points. Taken only while
// triggered acquisition is requested (AcqMode 2); otherwise only counted.
//   0 u32 first bin, u32 points, u16 stride, u16 samples  -> TrigSweepParams
//  12 u16 trigger level, u16 trigger delay                 -> TrigReport
//  16 i16 reference level, u8 status bits                  -> TrigRefReport
//  19 u32 segment first bin, 23 u16 segment points
void IngestTriggeredSegment(CAnalyzerState& state, const uint8_t* body, int length);

// The RBW the board sweeps with for a count of samples per point; `current`
// for a count it does not use.
double RbwForSamples(uint16_t samples, double current);

}  // namespace tq
