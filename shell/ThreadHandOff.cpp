#include "shell/ThreadHandOff.h"

#include <QCoreApplication>
#include <utility>

namespace tq {

namespace {

const QEvent::Type WORK_EVENT = static_cast<QEvent::Type>(QEvent::registerEventType());

class CWorkEvent : public QEvent {
public:
    explicit CWorkEvent(std::function<void()> work) : QEvent(WORK_EVENT), Work(std::move(work)) {}
    std::function<void()> Work;
};

}  // namespace

void CUiWorkQueue::Post(std::function<void()> work) {
    auto* event = new CWorkEvent(std::move(work));
    HandOffPosted(event);
    QCoreApplication::postEvent(this, event);
}

void CUiWorkQueue::customEvent(QEvent* event) {
    HandOffReceived(event);
    if (event->type() != WORK_EVENT) return QObject::customEvent(event);
    static_cast<CWorkEvent*>(event)->Work();
}

}  // namespace tq
