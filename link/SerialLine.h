// The serial line to the receiver board on a POSIX serial device: 8N1, raw,
// no flow control, DTR off and RTS on while open, reads that return at once.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "link/BytePipe.h"

namespace tq {

class IMessageBox;

constexpr int LINE_RATE_FAST = 115200;
constexpr int LINE_RATE_FALLBACK = 38400;

constexpr const char* MSG_CANNOT_OPEN = "Cannot Open Connection To Board.";
constexpr const char* MSG_SET_COMM_STATE = "Could not SetCommState";

class CSerialLine : public IBytePipe {
public:
    // Opens the line at once; a failed open leaves it closed and is shown,
    // unless `quiet` (the attempts of a reconnect).
    CSerialLine(int rate, std::string device, IMessageBox& messages, bool quiet = false);
    ~CSerialLine() override;
    CSerialLine(const CSerialLine&) = delete;
    CSerialLine& operator=(const CSerialLine&) = delete;

    bool OpenLine(int rate);
    // Drops RTS and pauses before closing; a line already gone just closes.
    void CloseLine();
    // Sets another bit rate on the open line, with its buffers discarded.
    bool ChangeRate(int rate);

    bool IsOpen() const override { return Handle.load() >= 0; }
    int BytesWaiting() override;
    int ReadBytes(uint8_t* buffer, int count) override;
    int WriteBytes(const uint8_t* buffer, int count) override;
    int PollHandle() const override { return Handle.load(); }
    int LineRate() const override { return Rate.load(); }

    const std::string& DeviceName() const { return Device; }
    // errno of the last open that failed; 0 after one that worked.
    int OpenError() const { return LastOpenError; }
    // The message of the last failure, shown or (quiet) not; null: none.
    const char* FailureMessage() const { return LastMessage; }

private:
    bool ConfigureLine(int rate);
    // The device went away (unplugged card, far end of a pty closed).
    void LineLost();

    void Report(const char* message);

    std::string Device;
    IMessageBox& Messages;
    const bool Quiet;
    // The receiver thread polls while the UI thread may close the line (the
    // battery-low shutdown), so every use of the handle is under IoMutex.
    std::mutex IoMutex;
    std::atomic<int> Handle{-1};
    std::atomic<int> Rate{0};
    bool ReportedData = false;  // the last BytesWaiting found bytes
    int LastOpenError = 0;
    const char* LastMessage = nullptr;
};

// The open line, for the shell's battery-low shutdown; null when none.
extern CSerialLine* theSerialLine;

}  // namespace tq
