// tarnquill-board: a simulated receiver board on a pseudo-terminal, for
// running the analyzer without hardware.
#include <signal.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "sim/BoardOptions.h"
#include "sim/BoardRunner.h"
#include "sim/StatusLine.h"

int main(int argc, char** argv) {
    using namespace tq::sim;
    const CBoardOptions options =
        ParseBoardOptions(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.Command) {
        case EBoardCommand::Help:
            std::fputs(BoardHelpText().c_str(), stdout);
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
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    CBoardRunner board(options.Config);
    std::string error;
    if (!board.Open(error)) {
        std::fprintf(stderr, "tarnquill-board: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", board.DevicePath().c_str());
    std::fflush(stdout);
    std::fprintf(
        stderr,
        "tarnquill-board: model %s, seed %llu, %s; run the analyzer with TARNQUILL_PORT=%s\n",
        options.Config.Model->Name, static_cast<unsigned long long>(options.Config.Seed),
        options.Config.Paced ? "paced at the line rate" : "flooding the line",
        options.Config.LinkPath.empty() ? board.DevicePath().c_str()
                                        : options.Config.LinkPath.c_str());
    board.Start();

    CBoardSnapshot before = board.Snapshot();
    const timespec second{1, 0};
    for (;;) {
        const int got = sigtimedwait(&stopSignals, nullptr, &second);
        if (got > 0) break;
        const CBoardSnapshot now = board.Snapshot();
        if (!options.Config.Quiet) {
            std::fprintf(stderr, "%s\n", FormatStatusLine(now, before).c_str());
        }
        before = now;
    }
    board.Stop();
    std::fprintf(stderr, "tarnquill-board: stopped\n");
    return 0;
}
