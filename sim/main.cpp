// tarnquill-board: a simulated receiver board on a pseudo-terminal, for
// running the analyzer without hardware.
#include <signal.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "link/ReplaySource.h"
#include "sim/BoardOptions.h"
#include "sim/BoardRunner.h"
#include "sim/ReplayBoard.h"
#include "sim/StatusLine.h"

// Returns 0 after help, version, describe or a run ended by a signal, 2 for bad options or a
// recording that cannot be played, and 1 when the board cannot be opened.
int main(int argc, char** argv) {
    using namespace tq::sim;
    const CBoardOptions options =
        ParseBoardOptions(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.Command) {
        case EBoardCommand::Help:
            std::fputs(BoardHelpText().c_str(), stdout);
            return 0;
        case EBoardCommand::Version:
            std::printf("tarnquill-board %s\n", TQ_VERSION);
            return 0;
        case EBoardCommand::Describe:
            std::fputs(BoardDescription(options.Config.Seed).c_str(), stdout);
            return 0;
        case EBoardCommand::Fail:
            std::fprintf(stderr, "tarnquill-board: %s\nTry 'tarnquill-board --help'.\n",
                         options.Error.c_str());
            return 2;
        case EBoardCommand::Run:
            break;
    }

    // The signals that end the run are taken synchronously by this thread
    // alone, so the board thread is never interrupted and stops by design.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // Has to come before the board starts, because a new thread inherits the mask of the one that
    // creates it. sigtimedwait below also needs the signals blocked, or their default action would
    // end the program before the loop could take them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string error;
    std::unique_ptr<CBoardRunner> runner;
    // Borrowed for the messages below. The source itself moves into the runner, which leaves it at
    // the same address, so the pointer holds as long as the runner does.
    const tq::CReplaySource* replay = nullptr;
    if (!options.Config.ReplayPath.empty()) {
        auto source = std::make_unique<tq::CReplaySource>();
        if (!source->Open({options.Config.ReplayPath, options.Config.ReplaySpeed,
                           options.Config.ReplayLoop, options.Config.ReplayFromS},
                          error)) {
            std::fprintf(stderr, "tarnquill-board: %s\n", error.c_str());
            return 2;
        }
        replay = source.get();
        // The recording sets the pace, not the line rate.
        CBoardConfig config = options.Config;
        // Changed on a copy, as the parsed options are const and are still read below.
        config.Paced = false;
        runner = std::make_unique<CBoardRunner>(config,
                                                std::make_unique<CReplayBoard>(std::move(source)));
    } else {
        runner = std::make_unique<CBoardRunner>(options.Config);
    }
    CBoardRunner& board = *runner;
    if (!board.Open(error)) {
        std::fprintf(stderr, "tarnquill-board: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", board.DevicePath().c_str());
    // A pipe makes stdout fully buffered, so without the flush a script waiting for the device
    // path would not get it while the board runs. The other messages of a run go to stderr and
    // leave stdout with the path alone.
    std::fflush(stdout);
    const char* port = options.Config.LinkPath.empty() ? board.DevicePath().c_str()
                                                       : options.Config.LinkPath.c_str();
    if (replay != nullptr) {
        std::fprintf(stderr,
                     "tarnquill-board: replaying %s (firmware %s, serial %s, %zu segments, "
                     "%.1f s); run the analyzer with TARNQUILL_PORT=%s\n",
                     options.Config.ReplayPath.c_str(), replay->Firmware().c_str(),
                     replay->Serial().c_str(), replay->SegmentCount(), replay->DurationS(), port);
    } else {
        std::fprintf(
            stderr,
            "tarnquill-board: model %s, seed %llu, %s; run the analyzer with TARNQUILL_PORT=%s\n",
            options.Config.Model->Name, static_cast<unsigned long long>(options.Config.Seed),
            options.Config.Paced ? "paced at the line rate" : "flooding the line", port);
    }
    board.Start();

    CBoardSnapshot before = board.Snapshot();
    const timespec second{1, 0};
    for (;;) {
        // The one-second timeout sets the pace of the status lines. It returns -1 when the time is
        // up and the signal's number when one arrives, so a stop request ends the wait at once
        // instead of at the next tick.
        const int got = sigtimedwait(&stopSignals, nullptr, &second);
        if (got > 0) break;
        const CBoardSnapshot now = board.Snapshot();
        if (!options.Config.Quiet) {
            std::fprintf(stderr, "%s\n", FormatStatusLine(now, before).c_str());
        }
        // Said once, even when quiet: the replay stays silent from here on.
        if (!now.Halt.empty() && before.Halt.empty()) {
            std::fprintf(stderr, "tarnquill-board: %s: replay stopped: %s\n",
                         options.Config.ReplayPath.c_str(), now.Halt.c_str());
        }
        before = now;
    }
    // Stopped explicitly, so that the closing message is printed after the board has been told to
    // end.
    board.Stop();
    std::fprintf(stderr, "tarnquill-board: stopped\n");
    return 0;
}
