// QSocketNotifier on a descriptor (Linux), QWinEventNotifier on a HANDLE (Windows).
#include "platform/qt/WaitableNotifier.h"

#include <QtGlobal>

#include <type_traits>

#if defined(Q_OS_WIN)
#include <QWinEventNotifier>
#else
#include <QSocketNotifier>
#endif

namespace tarvik::platform {

#if defined(Q_OS_WIN)
struct WaitableNotifier::Watch {
    QWinEventNotifier notifier;
    explicit Watch(Waitable source) : notifier(source) {}
};
#else
struct WaitableNotifier::Watch {
    QSocketNotifier notifier;
    // Asks only for read readiness; write and exception readiness are not watched.
    explicit Watch(Waitable source) : notifier(source, QSocketNotifier::Read) {}
};
#endif

WaitableNotifier::WaitableNotifier(Waitable source, std::function<void()> onReady)
    : watch_(std::make_unique<Watch>(source)) {
    // The signal's type comes from whichever notifier Watch holds, so one connect serves both
    // platforms. Using the notifier as the context ends the connection when watch_ is destroyed.
    QObject::connect(&watch_->notifier, &std::remove_reference_t<decltype(watch_->notifier)>::activated,
                     &watch_->notifier, [onReady = std::move(onReady)] { onReady(); });
}

// Defined here, where Watch is a complete type, because the unique_ptr's deleter needs it.
WaitableNotifier::~WaitableNotifier() = default;

}  // namespace tarvik::platform
