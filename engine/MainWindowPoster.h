// How the receiver thread reaches the main window: two posted messages,
// handled later and in order on the UI thread. The shell implements it.
#pragma once

#include <cstdint>

namespace tq {

constexpr uint32_t WM_APP = 0x8000;
constexpr uint32_t WM_APP_REPAINT = WM_APP + 100;
constexpr uint32_t WM_APP_LOG_WRITE = WM_APP + 101;

class IMainWindowPoster {
public:
    virtual ~IMainWindowPoster() = default;
    // Must not block and must be callable from any thread.
    virtual void PostToMainWindow(uint32_t message, uintptr_t wParam) = 0;
};

}  // namespace tq
