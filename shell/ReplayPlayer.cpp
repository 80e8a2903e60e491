/*
 * Plays a recording through its pipe and turns the pipe's status into the strip's words. The timer
 * calls Refresh, and so do TogglePause and Step once the pipe has acted, so a key shows its effect
 * without waiting for the next tick.
 */
#include "shell/ReplayPlayer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "shell/ReplayStripText.h"

namespace tq {

namespace {

constexpr int REFRESH_MS = 250;
// How long the strip says a plan command was not followed.
constexpr double RETUNE_NOTE_S = 4.0;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The pipe gets a copy of the clock before the original is moved into ClockNow, and FileName reads
// the pipe's options, so the pipe must stay the first member.
CReplayPlayer::CReplayPlayer(std::unique_ptr<CReplaySource> source, CStripText strip,
                             CReplayPipe::Clock clock)
    : Line(std::move(source), clock),
      Strip(std::move(strip)),
      ClockNow(clock ? std::move(clock) : CReplayPipe::Clock(SteadySeconds)),
      FileName(std::filesystem::path(Line.Options().File).filename().string()) {
    Timer.setInterval(REFRESH_MS);
    QObject::connect(&Timer, &QTimer::timeout, [this] { Refresh(); });
    Timer.start();
}

void CReplayPlayer::TogglePause() {
    Line.TogglePause();
    Refresh();
}

void CReplayPlayer::Step(double seconds) {
    Line.Step(seconds);
    Refresh();
}

void CReplayPlayer::Refresh() {
    const CReplayStatus status = Line.Status();
    const double now = ClockNow();
    // Several attempts between two refreshes give one note, and a later one extends it: seen at 10
    // s it lasts until 14 s, seen again at 12 s until 16 s.
    if (status.RetuneAttempts != RetunesSeen) {
        RetunesSeen = status.RetuneAttempts;
        RetuneNoteUntilS = now + RETUNE_NOTE_S;
    }
    if (status.Phase == EReplayPhase::Stopped && !StopSaid) {
        StopSaid = true;
        std::fprintf(stderr, "tarnquill: %s: replay stopped at %s: %s\n",
                     Line.Options().File.c_str(), ReplayClockText(status.ClockS).c_str(),
                     status.StopReason.c_str());
    }
    const std::string text = ReplayStripText(FileName, status, now < RetuneNoteUntilS);
    if (text == Shown) return;
    Shown = text;
    if (Strip) Strip(Shown);
}

}  // namespace tq
