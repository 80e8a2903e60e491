// The board's end of a pseudo-terminal pair. The analyzer opens the device
// path as if it were a serial port; the board reads and writes the master
// side and reads back the line rate the analyzer set on it.
#pragma once

#include <cstdint>
#include <string>

namespace tq::sim {

class CPseudoTerminal {
public:
    CPseudoTerminal();
    ~CPseudoTerminal();
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    bool Ok() const { return Master >= 0; }
    const std::string& Error() const { return Failure; }
    const std::string& DevicePath() const { return Path; }
    int MasterFd() const { return Master; }

    // A symbolic link at `path` to the device, removed again on destruction.
    // An existing symbolic link is replaced; any other file is left alone.
    bool MakeLink(const std::string& path, std::string& error);

    // Notes from here on each time the device is opened (through any path);
    // false with a reason when the system cannot watch it.
    bool WatchOpens(std::string& error);
    // True when the device was opened since the last call; never blocks.
    bool TakeOpened();

    // The bit rate the far end set on the line; 0 when it cannot be read.
    int LineRate() const;
    // Both return at once: bytes moved, 0 when none could be.
    int Read(uint8_t* buffer, int count);
    int Write(const uint8_t* buffer, int count);

private:
    int Master = -1;
    // Held open so that the master never sees a hang-up while the analyzer
    // closes and reopens the line.
    int Keeper = -1;
    int OpenWatch = -1;  // inotify on the device, once watched
    std::string Path;
    std::string LinkPath;
    std::string Failure;
};

}  // namespace tq::sim
