// tarnquill-record's run: the analyzer's link bring-up and reconnect, the
// plan sent as FACTORY DEFAULT sends it (with the command line's changes),
// and the analyzer's log writer fed by the dispatcher, with the status
// record each second, a time mark on SIGUSR1, rotation between sweeps, and
// the closing record when the time is up or SIGINT or SIGTERM comes.
#pragma once

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "tools/RecordOptions.h"

namespace tq {

constexpr int RECORD_EXIT_OK = 0;
constexpr int RECORD_EXIT_START = 1;  // the program could not set itself up
constexpr int RECORD_EXIT_FILE = 2;
constexpr int RECORD_EXIT_USAGE = 64;

// The signals the recorder answers must be blocked in every thread before
// any starts: call this first in main().
void BlockRecorderSignals();

// Runs until the end; returns the exit status. `err` takes the messages and
// the progress (a progress line when `terminal`).
int RunRecorder(const CRecordOptions& options, std::FILE* err, bool terminal);

// The file name for a recording that starts at `now` (local time): the
// pattern's strftime fields filled in, and -2, -3... before the extension
// while that name is taken.
std::string RecordingFileName(const std::string& pattern, std::time_t now);

}  // namespace tq
