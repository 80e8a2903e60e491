// A recording played in the analyzer's own process in place of a board: the
// replay pipe the link session brings up as its line, the pause and steps
// the keys ask for, and the status strip's words, refreshed a few times a
// second. A replay that stops (a damaged record, a file cut short) says so
// once on stderr as well.
#pragma once

#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "link/ReplayPipe.h"
#include "shell/ReplayControl.h"

namespace tq {

class CReplayPlayer : public IReplayControl {
public:
    using CStripText = std::function<void(const std::string&)>;

    CReplayPlayer(std::unique_ptr<CReplaySource> source, CStripText strip,
                  CReplayPipe::Clock clock = {});

    void TogglePause() override;
    void Step(double seconds) override;

    CReplayPipe& Pipe() { return Line; }
    // The file's name as the strip shows it.
    const std::string& Name() const { return FileName; }
    // Reads the status and puts the strip's words out; the timer calls it.
    void Refresh();
    const std::string& StripText() const { return Shown; }

private:
    CReplayPipe Line;
    CStripText Strip;
    CReplayPipe::Clock ClockNow;
    std::string FileName;
    std::string Shown;
    QTimer Timer;
    uint64_t RetunesSeen = 0;
    double RetuneNoteUntilS = -1.0;
    bool StopSaid = false;
};

}  // namespace tq
