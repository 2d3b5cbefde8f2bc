// Discovery, handshake, listener and hotplug for the main window.
#include "session/LinkSession.h"

#include "device/Discovery.h"
#include "device/Handshake.h"
#include "device/Sequences.h"

namespace tarvik {

LinkSession::LinkSession(platform::HidBackend& backend, platform::DeviceMonitor* monitor, platform::Clock& clock)
    : backend_(backend), monitor_(monitor), clock_(clock) {}

LinkSession::~LinkSession() { teardown(); }

void LinkSession::findAndHandshake() {
    // `sink_` is dereferenced here and in context(), so attachSink must come first. The scan
    // result is kept for lastScan(). The handshake runs only on an opened mouse; otherwise
    // `connected` is reset to 0, so connected() reports false.
    scan_ = ScanForMouse(link_, backend_, *sink_);
    if (scan_ == MouseScan::Opened) {
        Handshake(link_, clock_, *sink_);
        return;
    }
    sink_->notice(noticeNumber(NoticeCode::MouseNotFound), 0);
    link_.connected = 0;
}

void LinkSession::createListener() { listener_ = std::make_unique<EventListener>(link_, *sink_); }

void LinkSession::resumeListener() {
    if (!listener_) return;
    listener_->resume();
    listenerResumed_ = true;
}

platform::Waitable LinkSession::monitorWaitable() const {
    return monitor_ ? monitor_->waitable() : platform::kNoWaitable;
}

// Drains every pending change, skipping those not about the mouse. The result follows the last
// mouse change: Found or Lost by connected() after it, or Ignored when there was none. The hooks
// capture `outcome` and `this` by reference, so they are valid only during this call.
DeviceSession::Change LinkSession::serviceMonitor() {
    Change outcome = Change::Ignored;
    if (!monitor_) return outcome;
    DiscoveryHooks hooks;
    hooks.hideMainWindow = [&] { outcome = Change::Lost; };
    hooks.resumeListener = [this] { resumeListener(); };
    // True once resumeListener has run on an existing listener.
    hooks.initialSyncDone = [this] { return listenerResumed_; };
    DeviceContext ctx = context();
    while (std::optional<platform::DeviceChange> change = monitor_->next()) {
        if (!isMouseChange(*change)) continue;
        if (const auto scan = OnDeviceChange(*change, backend_, ctx, hooks)) scan_ = *scan;
        outcome = connected() ? Change::Found : Change::Lost;
    }
    return outcome;
}

void LinkSession::syncSensorSettings() {
    if (!connected()) return;
    DeviceContext ctx = context();
    SyncSensorSettings(ctx);
}

ApplyOutcome LinkSession::applySettings(const ConfigRecord& record) {
    DeviceContext ctx = context();
    // Files are saved only when a saveFiles handler was set.
    const ApplyOutcome outcome = ApplySettings(ctx, record, [&] {
        if (saveFiles) saveFiles(record);
    });
    // The window tells the user; the debug log keeps the details.
    if (!outcome.done()) sink_->trace(outcome.describe());
    return outcome;
}

void LinkSession::teardown() {
    // The listener is stopped and destroyed before the link's handles are closed.
    if (listener_) listener_->stop();
    listener_.reset();
    link_.closeAll();
}

}  // namespace tarvik
