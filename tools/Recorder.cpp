/*
 * Runs a recording from one loop: bring up the link, wait for the board's band table, apply the
 * plan, open a log, then do a round of work each second until a signal, the duration or a failed
 * writer ends it. Sweeps go from the link through the sink to the CLogWriter it currently uses;
 * the loop adds status records, pending writes and rotations. While the link runs, the state is
 * changed and writers are switched under SweepLock; the board's status text has its own lock.
 * BlockRecorderSignals has to be called before RunRecorder, as signals are read from a descriptor.
 */
#include "tools/Recorder.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>

#include "engine/AnalyzerState.h"
#include "engine/BinUnits.h"
#include "engine/Commands.h"
#include "engine/MainWindowPoster.h"
#include "engine/MessageBox.h"
#include "engine/Tuning.h"
#include "link/DispatchSink.h"
#include "link/LinkSession.h"
#include "link/PortFinder.h"
#include "link/SerialPortScan.h"
#include "link/WakePlan.h"
#include "persistence/FactorySettings.h"
#include "persistence/LogOwnRecords.h"
#include "persistence/LogWriter.h"
#include "tools/LiveExport.h"
#include "tools/RecordProgress.h"
#include "tools/RecordingSink.h"

namespace tq {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* PROGRAM = "tarnquill-record";
// This one list is both blocked and read from the signalfd. WaitForSignal takes each entry but
// SIGUSR1 as a request to stop.
constexpr int RECORDER_SIGNALS[] = {SIGINT, SIGTERM, SIGUSR1};
// Pending records are written with the status record each second: waking
// for each of them would cost a wakeup a segment, and the sync after the
// status record is what a power loss can count on anyway.
constexpr auto STATUS_INTERVAL = 1s;
// How often a recorder waiting for its board looks whether it answered.
constexpr auto BOARD_POLL = 500ms;
// A rotation waits this long for a sweep to begin before it switches anyway.
constexpr auto ROTATE_WAIT = 5s;
// A next file that could not be opened is tried again after this.
constexpr auto ROTATE_RETRY = 60s;

sigset_t RecorderSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : RECORDER_SIGNALS) sigaddset(&set, s);
    return set;
}

// One line on stderr per message, naming what it is about.
class CStderrMessages : public IMessageBox {
public:
    explicit CStderrMessages(std::FILE* err) : Err(err) {}
    void About(std::string subject) { Subject = std::move(subject); }
    void ShowMessage(const std::string& text) override {
        std::fprintf(Err, "%s: %s: %s\n", PROGRAM, Subject.c_str(), text.c_str());
    }

private:
    std::FILE* Err;
    std::string Subject;
};

// The dispatcher's write requests: only noted, the main loop writes them
// on its next pass.
class CWriteRequests : public IMainWindowPoster {
public:
    void PostToMainWindow(uint32_t message, uintptr_t) override {
        if (message == WM_APP_LOG_WRITE) Requested.store(true);
    }
    // Reads and clears in one step, so a request posted at the same moment is either taken now or
    // kept for the next pass. Several requests in between count as one.
    bool Take() { return Requested.exchange(false); }

private:
    std::atomic<bool> Requested{false};
};

std::string ReceiverDevice() {
    if (const std::optional<std::string> setting = PortSettingFromEnvironment()) return *setting;
    return FindCardPort(std::nullopt, ScanSerialPorts());
}

// lstat does not follow links, so a link that points nowhere still counts as taken. A path that
// cannot be looked up counts as free.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Serves one Run, as Stopping is never set back. It keeps a reference to the options, which have
// to outlive it, and owns the state that the dispatcher and the link refer to; State is declared
// before both, so it is destroyed after them.
class CRecorder {
public:
    CRecorder(const CRecordOptions& options, std::FILE* err, bool terminal)
        : Options(options),
          Err(err),
          Messages(err),
          State(std::make_unique<CAnalyzerState>()),
          Dispatcher(*State),
          Progress(err, terminal && !options.Quiet, options.Quiet) {}

    int Run() {
        const sigset_t signals = RecorderSignals();
        // Non-blocking, so WaitForSignal can read until nothing is left. The signals must be
        // blocked already, or their default action would end the program instead.
        SignalFd = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
        if (SignalFd < 0) {
            std::fprintf(Err, "%s: cannot take signals: %s\n", PROGRAM, std::strerror(errno));
            return RECORD_EXIT_START;
        }
        const bool searched = Options.Port.empty() && !PortSettingFromEnvironment();
        const std::string device = Options.Port.empty() ? ReceiverDevice() : Options.Port;
        Messages.About(device);
        // Both point at members of this object and are set before the link exists, so its first
        // records find them. Finish clears them after the link is gone.
        State->MainWindow = &Requests;
        State->LogWriter = &Sink;
        Link = std::make_unique<CLinkSession>(*State, Dispatcher, Messages, device);
        if (searched) Link->SetDeviceSearch(ReceiverDevice);
        Link->Receiver().SetWakeSlack(std::chrono::microseconds(WAKE_SLACK_UNWATCHED_US));
        Link->SetReports({[this](const std::string& line) {
                              std::fprintf(Err, "%s: %s\n", PROGRAM, line.c_str());
                              std::fflush(Err);
                          },
                          [this](const std::string& text) {
                              std::lock_guard hold(BoardStatusLock);
                              BoardStatus = text;
                          }});
        // Bring-up reports its end into this local, so Finish has to stop the link before Run
        // returns.
        std::atomic<bool> ended{false};
        Link->StartBringUp([&ended] { ended.store(true); });
        const int result = Record(device, ended);
        Finish();
        ::close(SignalFd);
        return result;
    }

private:
    int Record(const std::string& device, const std::atomic<bool>& ended) {
        while (!ended.load()) {
            if (WaitForSignal(100ms) && Stopping) return RECORD_EXIT_OK;
        }
        if (!WaitForBoard(device)) return RECORD_EXIT_OK;  // stopped before it answered
        ApplyPlan();
        if (!Options.Database.empty()) {
            Live = std::make_unique<CLiveExport>(Options.Database, Err);
            // Set before StartFile gives the sink its first writer, so the export can hear of that
            // file too. No writer is passed on as an empty path.
            Sink.SetListener(
                [this](uint8_t type, const uint8_t* body, int length) {
                    Live->OnRecord(type, body, length);
                },
                [this](const CLogWriter* writer) { Live->OnFile(writer ? writer->Path() : ""); });
        }
        if (!StartFile()) return RECORD_EXIT_FILE;
        RecordingSince = Clock::now();
        FileSince = RecordingSince;
        auto nextStatus = RecordingSince + STATUS_INTERVAL;
        while (!Stopping) {
            const auto now = Clock::now();
            if (now >= nextStatus) {
                OnSecond(now);
                nextStatus += STATUS_INTERVAL;
                // Fixed steps keep lateness from adding up: due at 10.0 and handled at 10.3, the
                // next is 11.0. More than a step behind, as at 12.5, it starts afresh at 13.5
                // instead of making up the missed rounds.
                if (nextStatus < now) nextStatus = now + STATUS_INTERVAL;
                // A writer that stopped by itself (a full disk) ends the run.
                if (const CLogWriter* stopped = StoppedWriter()) {
                    // The text is made before CloseFiles, which destroys the writer that stopped
                    // points to.
                    Messages.About(stopped->Path());
                    Messages.ShowMessage(
                        RecordingStoppedText(stopped->FailureError(), stopped->GetLength()));
                    CloseFiles();
                    return RECORD_EXIT_FILE;
                }
            }
            // Counted from the opening of the first file, so time spent waiting for the board does
            // not shorten the recording.
            if (Options.DurationS > 0 &&
                now - RecordingSince >= std::chrono::seconds(Options.DurationS)) {
                break;
            }
            // Rounded up: with 0.4 ms left, rounding down would give a timeout of 0 and spin until
            // the second is reached.
            WaitForSignal(std::chrono::ceil<std::chrono::milliseconds>(nextStatus - Clock::now()));
        }
        return CloseFiles() ? RECORD_EXIT_OK : RECORD_EXIT_FILE;
    }

    // True when a signal came; SIGUSR1 marks the time, the others stop.
    bool WaitForSignal(std::chrono::milliseconds timeout) {
        pollfd fd{SignalFd, POLLIN, 0};
        // A negative timeout would make poll wait without end, so a round that is already due gets
        // 0.
        const int ms = static_cast<int>(std::max<int64_t>(0, timeout.count()));
        if (::poll(&fd, 1, ms) <= 0) return false;
        signalfd_siginfo info{};
        bool any = false;
        // Drains all that is waiting. Equal signals do not queue, so two SIGUSR1 sent before this
        // read give one time mark.
        while (::read(SignalFd, &info, sizeof info) == sizeof info) {
            any = true;
            if (info.ssi_signo == SIGUSR1) {
                MarkTime();
            } else {
                Stopping = true;
            }
        }
        return any;
    }

    // Until the board has answered and sent its band table, which the plan
    // needs: a board that is not there yet is waited for (the link tries
    // again when a serial device appears). False when a signal ended it.
    bool WaitForBoard(const std::string& device) {
        bool told = false;
        for (;;) {
            {
                CStateLockGuard hold(State->SweepLock);
                if (State->FirmwareReplied != 0 && State->BandCount() > 0) return true;
            }
            if (!told && !Options.Quiet) {
                std::fprintf(Err, "%s: %s: waiting for the board\n", PROGRAM, device.c_str());
                told = true;
            }
            if (WaitForSignal(BOARD_POLL) && Stopping) return false;
        }
    }

    // FACTORY DEFAULT, then what the command line changes of it.
    void ApplyPlan() {
        CStateLockGuard hold(State->SweepLock);
        // Comes first, as it would overwrite the fields set below. Without plan options its values
        // stand.
        ApplyFactoryDefaults(*State);
        const CRecordPlan& plan = Options.Plan;
        if (plan.StartMHz) {
            // 2400 to 2480 becomes centre 2440 and span 80.
            State->SetCenterMHz = (*plan.StartMHz + *plan.StopMHz) / 2;
            State->SetSpanMHz = *plan.StopMHz - *plan.StartMHz;
        }
        if (plan.CenterMHz) State->SetCenterMHz = *plan.CenterMHz;
        if (plan.SpanMHz) State->SetSpanMHz = *plan.SpanMHz;
        if (plan.RbwKHz) State->SetRbwKHz = *plan.RbwKHz;
        if (plan.StartMHz || plan.CenterMHz || plan.SpanMHz || plan.RbwKHz) {
            // Pulled into the board's bands, as the analyzer's entries are.
            const double centre = State->SetCenterMHz;
            const double span = State->SetSpanMHz;
            // The asked values stay in the two locals for the comparison and the message. FitSpan
            // is given the state with the fitted centre already in it. Up to half a bin of
            // difference passes as rounding and is not told.
            State->SetCenterMHz = FitCentre(*State, centre);
            State->SetSpanMHz = FitSpan(*State, span);
            if (std::abs(State->SetCenterMHz - centre) > MHZ_PER_BIN / 2 ||
                std::abs(State->SetSpanMHz - span) > MHZ_PER_BIN / 2) {
                std::fprintf(Err,
                             "%s: %.2f to %.2f MHz is not within the board's bands; "
                             "recording %.2f to %.2f MHz\n",
                             PROGRAM, centre - span / 2, centre + span / 2,
                             State->SetCenterMHz - State->SetSpanMHz / 2,
                             State->SetCenterMHz + State->SetSpanMHz / 2);
            }
            SendSweepRequest(*State, true);
        }
        if (plan.RefLevelDbm) {
            State->SetRefLvl = static_cast<int16_t>(*plan.RefLevelDbm);
            SendRefLevel(*State, State->SetRefLvl);
        }
        // A reconnect sends this plan again.
        State->StartScreenDone = 1;
    }

    std::unique_ptr<CLogWriter> OpenWriter() {
        const std::string path = RecordingFileName(Options.Output, std::time(nullptr));
        auto writer = std::make_unique<CLogWriter>(path);
        Messages.About(path);
        CStateLockGuard hold(State->SweepLock);
        if (writer->Open(*State, Messages) != 0) return nullptr;
        return writer;
    }

    bool StartFile() {
        Writer = OpenWriter();
        if (!Writer) return false;
        CStateLockGuard hold(State->SweepLock);
        State->LogPath = Writer->Path();
        Sink.Use(Writer.get());
        State->Logging = 1;
        return true;
    }

    void WritePending() {
        // Take clears the request before the writing, so one posted meanwhile is served next
        // second. Previous is included, as it may still hold records until it is closed.
        if (!Requests.Take()) return;
        CStateLockGuard hold(State->SweepLock);
        if (Writer) Writer->WriteAllPending();
        if (Previous) Previous->WriteAllPending();
    }

    // The order counts: pending data is written before the status record, and an old rotation is
    // finished before a new one may begin, because Previous has room for one file.
    void OnSecond(Clock::time_point now) {
        WritePending();
        {
            CStateLockGuard hold(State->SweepLock);
            if (CLogWriter* current = Sink.Current()) WriteStatusRecord(*State, *current);
        }
        FinishRotation(now);
        if (!Previous && now >= RotationRetryAt && RotationDue(now)) BeginRotation(now);
        Progress.Tick(Snapshot(now));
    }

    const CLogWriter* StoppedWriter() const {
        for (const CLogWriter* writer : {Writer.get(), Previous.get()}) {
            if (writer != nullptr && writer->FailureError() != 0) return writer;
        }
        return nullptr;
    }

    // A limit of 0 is off; with both set, the first one reached counts. The look is once a second,
    // so a file may grow somewhat past 100M (104857600 bytes).
    bool RotationDue(Clock::time_point now) const {
        if (!Writer) return false;
        if (Options.RotateBytes > 0 && Writer->GetLength() >= Options.RotateBytes) return true;
        return Options.RotateS > 0 && now - FileSince >= std::chrono::seconds(Options.RotateS);
    }

    // The next file is opened now and takes over at the next sweep's start.
    void BeginRotation(Clock::time_point now) {
        std::unique_ptr<CLogWriter> next = OpenWriter();
        if (!next) {
            // Said why; the current file goes on, and the next try is later.
            RotationRetryAt = now + ROTATE_RETRY;
            return;
        }
        CStateLockGuard hold(State->SweepLock);
        // The old writer only changes its owner: the object stays where it is, so the sink can go
        // on using it until the switch.
        Previous = std::move(Writer);
        Writer = std::move(next);
        Sink.UseAtNextSweep(Writer.get());
        RotatingSince = now;
    }

    void FinishRotation(Clock::time_point now) {
        if (!Previous) return;
        CStateLockGuard hold(State->SweepLock);
        if (Sink.SwitchPending()) {
            if (now - RotatingSince < ROTATE_WAIT) return;
            // No sweep is coming (the board is away): switch between records.
            Sink.Use(Writer.get());
        }
        // By now the sink has left the old file. Its length joins ClosedBytes before it goes, so
        // the total in Snapshot does not drop.
        Previous->Close();
        ClosedBytes += Previous->GetLength();
        Progress.Closed(Previous->Path());
        Previous.reset();
        State->LogPath = Writer->Path();
        // The age of the new file runs from the end of the rotation, not from its opening some
        // seconds earlier.
        FileSince = now;
    }

    void MarkTime() {
        CStateLockGuard hold(State->SweepLock);
        ++State->TimeMarkerVal;
        CLogWriter* current = Sink.Current();
        if (current == nullptr || State->Logging == 0) return;
        WriteTimeMarkRecord(*current, State->TimeMarkerVal);
        if (Live) Live->OnTimeMark(State->TimeMarkerVal);
    }

    CRecordSnapshot Snapshot(Clock::time_point now) {
        CRecordSnapshot s;
        s.Elapsed = now - RecordingSince;
        s.Sweeps = Sink.CompletedSweeps();
        CStateLockGuard hold(State->SweepLock);
        s.Bytes = ClosedBytes + (Writer ? Writer->GetLength() : 0) +
                  (Previous ? Previous->GetLength() : 0);
        s.File = Writer ? Writer->Path() : std::string();
        {
            std::lock_guard statusHold(BoardStatusLock);
            s.Board = BoardStatus;
        }
        // A lost link is tested first and keeps the link's own status text. With the link up, more
        // than 2 s without a segment replaces that text by "not sweeping".
        if (State->LinkLost != 0) {
            if (s.Board.empty()) s.Board = "board away, waiting";
        } else if (now - Sink.LastSegmentAt() > 2s) {
            s.Board = "not sweeping";
        } else {
            s.Board = s.Board.empty() ? "sweeping" : "sweeping, " + s.Board;
        }
        return s;
    }

    bool CloseFiles() {
        CStateLockGuard hold(State->SweepLock);
        // Logging and the sink are let go first, so no record can reach a writer that is being
        // destroyed. Empty owners are skipped, so a second call finds nothing to close.
        State->Logging = 0;
        Sink.Use(nullptr);
        for (std::unique_ptr<CLogWriter>* writer : {&Previous, &Writer}) {
            if (!*writer) continue;
            (*writer)->Close();
            ClosedBytes += (*writer)->GetLength();
            Progress.Closed((*writer)->Path());
            writer->reset();
        }
        return true;
    }

    void Finish() {
        // The link is stopped before the export, since its records go there through the sink; the
        // pointers in the state are cleared last, when the link no longer exists.
        if (Link) Link->Stop();
        if (Writer || Previous) CloseFiles();
        if (Live) Live->Stop();
        Link.reset();
        State->LogWriter = nullptr;
        State->MainWindow = nullptr;
    }

    const CRecordOptions& Options;
    std::FILE* Err;
    CStderrMessages Messages;
    std::unique_ptr<CAnalyzerState> State;
    CDispatchSink Dispatcher;
    CWriteRequests Requests;
    CRecordingSink Sink;
    CRecordProgress Progress;
    std::unique_ptr<CLinkSession> Link;
    std::unique_ptr<CLiveExport> Live;
    std::unique_ptr<CLogWriter> Writer;
    std::unique_ptr<CLogWriter> Previous;  // until the rotation's switch
    uint64_t ClosedBytes = 0;
    std::mutex BoardStatusLock;
    std::string BoardStatus;  // the link's status text
    int SignalFd = -1;
    bool Stopping = false;
    Clock::time_point RotationRetryAt{};
    Clock::time_point RecordingSince, FileSince, RotatingSince;
};

}  // namespace

void BlockRecorderSignals() {
    const sigset_t set = RecorderSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

std::string RecordingFileName(const std::string& pattern, std::time_t now) {
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[4096];
    const size_t n = std::strftime(text, sizeof text, pattern.c_str(), &local);
    // strftime gives 0 for a result that is empty or does not fit; the pattern itself is then the
    // name.
    const std::string name = n > 0 ? std::string(text, n) : pattern;
    if (!Exists(name)) return name;
    const size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    // The number goes before the extension: out/run.qz becomes out/run-2.qz. A dot in a directory
    // name (my.dir/run) or at the start of the file name (.qz) is no extension, so the number goes
    // to the end.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        dot == (slash == std::string::npos ? 0 : slash + 1)) {
        dot = name.size();
    }
    for (int k = 2;; ++k) {
        const std::string next = name.substr(0, dot) + "-" + std::to_string(k) + name.substr(dot);
        if (!Exists(next)) return next;
    }
}

int RunRecorder(const CRecordOptions& options, std::FILE* err, bool terminal) {
    CRecorder recorder(options, err, terminal);
    return recorder.Run();
}

}  // namespace tq
