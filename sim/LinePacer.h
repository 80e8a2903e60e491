// Holds the board to what a serial line carries: 8N1 framing makes each byte
// ten bits on the wire, so 115200 bit/s is 11,520 bytes a second. A small
// allowance builds up while the line is idle, as a UART's FIFO would.
#pragma once

namespace tq::sim {

constexpr int LINE_BITS_PER_BYTE = 10;
constexpr double LINE_FIFO_BYTES = 64.0;

class CLinePacer {
public:
    void SetRate(int bitsPerSecond);
    int BytesPerSecond() const { return static_cast<int>(BytesPerS); }
    // Bytes the line can take at this time.
    int Allowance(double nowS);
    void Spend(int bytes);
    // Time from now until `bytes` will be allowed.
    double SecondsUntil(int bytes) const;

private:
    double BytesPerS = 11520.0;
    double Credit = LINE_FIFO_BYTES;
    double LastS = 0.0;
};

}  // namespace tq::sim
