// tarnquill-record: records the receiver board's sweeps without a display.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/RecordOptions.h"
#include "tools/Recorder.h"

int main(int argc, char** argv) {
    // Has to come first: a thread inherits the signal mask of the one that starts it, so signals
    // blocked here are left for the recorder's signalfd to read.
    tq::BlockRecorderSignals();
    const tq::CRecordOptions options =
        tq::ParseRecordOptions(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.Command) {
        case tq::ERecordCommand::Help:
            std::fputs(tq::RecordHelpText().c_str(), stdout);
            return 0;
        case tq::ERecordCommand::Version:
            std::printf("tarnquill-record %s\n", TQ_VERSION);
            return 0;
        case tq::ERecordCommand::Fail:
            std::fprintf(stderr, "tarnquill-record: %s\nTry 'tarnquill-record --help'.\n",
                         options.Error.c_str());
            return tq::RECORD_EXIT_USAGE;
        case tq::ERecordCommand::Run:
            break;
    }
    // Standard error is tested, not standard output, because the progress goes there: a terminal
    // gets the rewritten line, a file or journal whole lines.
    return tq::RunRecorder(options, stderr, ::isatty(STDERR_FILENO) != 0);
}
