// Work handed from another thread to the UI thread through Qt's event queue.
// The queue's locks live in the system's Qt, which a ThreadSanitizer build
// cannot see into, so each hand-off is announced to the sanitizer: what the
// posting thread did before posting happens before the UI thread handles the
// event. Elsewhere the announcements cost nothing.
#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

#if defined(__SANITIZE_THREAD__)
#define TQ_ANNOUNCE_HAND_OFFS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TQ_ANNOUNCE_HAND_OFFS 1
#endif
#endif

#if defined(TQ_ANNOUNCE_HAND_OFFS)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace tq {

// By the posting thread, once the event is built and just before it is
// posted; the event's address is the token.
inline void HandOffPosted([[maybe_unused]] const QEvent* event) {
#if defined(TQ_ANNOUNCE_HAND_OFFS)
    __tsan_release(const_cast<QEvent*>(event));
#endif
}

// By the UI thread before it reads the event.
inline void HandOffReceived([[maybe_unused]] const QEvent* event) {
#if defined(TQ_ANNOUNCE_HAND_OFFS)
    __tsan_acquire(const_cast<QEvent*>(event));
#endif
}

// Runs work on the thread this object lives in, queued behind what is there.
class CUiWorkQueue : public QObject {
public:
    using QObject::QObject;
    // From any thread.
    void Post(std::function<void()> work);

protected:
    void customEvent(QEvent* event) override;
};

}  // namespace tq
