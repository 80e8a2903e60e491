// What the runner drives on the line: the simulated board's engine, or a
// recording played back as the board. No I/O and no clock of its own: the
// runner hands in the bytes that arrived and asks for the next frame, each
// with the time on the board's clock (seconds).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/BoardCounters.h"
#include "sim/SweepPlan.h"

namespace tq::sim {

class IBoardSource {
public:
    virtual ~IBoardSource() = default;

    virtual void SetLineRate(int bitsPerSecond) = 0;
    virtual void Receive(const uint8_t* bytes, int n, double nowS) = 0;
    // Appends the next frame's wire bytes and returns true; false when
    // nothing is due at this time.
    virtual bool NextFrame(double nowS, std::vector<uint8_t>& out) = 0;

    virtual const CBoardCounters& Counters() const = 0;
    virtual const CSweepPlan& Plan() const = 0;
    virtual int16_t RefLevel() const = 0;
    virtual uint8_t AcqMode() const = 0;
    virtual bool Hearing() const = 0;
    // A few words for the status line about what the source is doing.
    virtual std::string StatusNote() const { return {}; }
    // Why the source has stopped producing frames for good; empty while it has not.
    virtual std::string HaltReason() const { return {}; }
};

}  // namespace tq::sim
