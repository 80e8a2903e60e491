/*
 * Writes the recorder's progress to one stream, in a form chosen at construction. Tick either
 * rewrites the terminal line in place or writes a whole line once a new minute has begun; Closed
 * ends an open terminal line first, so its message starts on a fresh one. LineShown and LastMinute
 * carry this from call to call, so one object has to serve the whole recording.
 */
#include "tools/RecordProgress.h"

namespace tq {

namespace {
constexpr const char* PROGRAM = "tarnquill-record";
}  // namespace

std::string CRecordProgress::Line(const CRecordSnapshot& now) {
    // 3665 s gives 01:01:05; the hours are not wrapped at 24.
    const int64_t s = std::chrono::duration_cast<std::chrono::seconds>(now.Elapsed).count();
    char text[256];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld, %llu sweeps, %.1f MB, %s",
                  static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
                  static_cast<long long>(s % 60), static_cast<unsigned long long>(now.Sweeps),
                  static_cast<double>(now.Bytes) / 1e6, now.Board.c_str());
    return text;
}

void CRecordProgress::Tick(const CRecordSnapshot& now) {
    if (Quiet) return;
    if (Terminal) {
        // Cleared to the end, so a shorter line leaves nothing behind.
        std::fprintf(Err, "\r%s: %s\033[K", PROGRAM, Line(now).c_str());
        std::fflush(Err);
        LineShown = true;
        return;
    }
    const int64_t minute = std::chrono::duration_cast<std::chrono::minutes>(now.Elapsed).count();
    // LastMinute starts at 0, so the first line comes after a full minute.
    if (minute <= LastMinute) return;
    LastMinute = minute;
    std::fprintf(Err, "%s: %s: %s\n", PROGRAM, now.File.c_str(), Line(now).c_str());
    std::fflush(Err);
}

void CRecordProgress::Closed(const std::string& path) {
    if (Quiet) return;
    EndLine();
    std::fprintf(Err, "%s: %s closed\n", PROGRAM, path.c_str());
    std::fflush(Err);
}

void CRecordProgress::EndLine() {
    if (!LineShown) return;
    std::fputc('\n', Err);
    LineShown = false;
}

}  // namespace tq
