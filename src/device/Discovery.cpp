// The scan over HID interfaces and the arrival/removal sequences.
#include "device/Discovery.h"

#include <cstdio>

#include "device/Handshake.h"
#include "device/Sequences.h"

namespace tarvik {
namespace {

using platform::HidAccess;
using platform::HidCapabilities;

// A collection matches only when the usage page and the usage both equal the same value.
bool isCollection(const HidCapabilities& caps, std::uint16_t usage) {
    return caps.usagePage == usage && caps.usage == usage;
}

void traceIdentity(platform::UserSink& sink, const platform::HidIdentity& id) {
    char line[64];
    std::snprintf(line, sizeof line, "PID:%04x\n,VID:%04x\n,VersionNumber:%04x\n", id.product, id.vendor, id.version);
    sink.trace(line);
}

void traceCapabilities(platform::UserSink& sink, const HidCapabilities& c) {
    char line[192];
    std::snprintf(line, sizeof line,
                  "Usage:0x%04x\n, UsagePage:0x%04x\n,FeatureReportByteLength:0x%04x\n,InputReportByteLength:0x%x\n,"
                  "OutputReportByteLength:0x%x\n",
                  c.usage, c.usagePage, c.featureReportLength, c.inputReportLength, c.outputReportLength);
    sink.trace(line);
}

// The old handles go first, so a replug never leaves the previous connection's open.
bool openEventCollection(DeviceLink& link, platform::HidBackend& backend, const std::string& path,
                         const HidCapabilities& caps) {
    // The reader is cleared under the link's lock before anything is opened, so the listener
    // thread can never pick up a reader from the previous connection.
    link.setEventReader(nullptr, 0);
    link.eventWriteHandle.reset();
    std::shared_ptr<platform::HidHandle> reader = backend.open(path, HidAccess::Read);
    if (!reader) return false;
    link.setEventReader(std::move(reader), caps.inputReportLength);
    // Wakes the listener so it takes up the new reader at once.
    link.deviceEvent.set();
    // When only the write handle fails, the reader stays installed but the function returns false,
    // so the scan records a possible denial and still looks for an event collection on later
    // nodes.
    link.eventWriteHandle = backend.open(path, HidAccess::Write);
    return link.eventWriteHandle != nullptr;
}

bool openCommandCollection(DeviceLink& link, platform::HidBackend& backend, const std::string& path,
                           const HidCapabilities& caps) {
    // The handle and the connection id are cleared first, so a failed open leaves no stale handle
    // or id.
    link.featureHandle.reset();
    link.connection.clear();
    link.featureHandle = backend.open(path, HidAccess::ReadWrite);
    if (!link.featureHandle) return false;
    link.connection = backend.connectionId(path);
    link.featureReportLength = caps.featureReportLength;
    link.commandInputLength = caps.inputReportLength;
    link.commandOutputLength = caps.outputReportLength;
    // This marks the link connected as soon as the collection opens; the handshake that follows
    // sets connected again from its own result.
    link.connected = 1;
    return true;
}

void mouseLost(DeviceContext& ctx, const DiscoveryHooks& hooks) {
    // The notice goes out and the window is hidden before connected drops to 0; setting the event
    // then wakes the listener so it sees the link as gone.
    ctx.sink.notice(noticeNumber(NoticeCode::MouseNotFound), 0);
    if (hooks.hideMainWindow) hooks.hideMainWindow();
    ctx.link.connected = 0;
    ctx.link.deviceEvent.set();
}

}  // namespace

MouseScan ScanForMouse(DeviceLink& link, platform::HidBackend& backend, platform::UserSink& sink) {
    const auto paths = backend.enumerate();
    if (!paths) return MouseScan::Absent;
    bool mouseListed = false;
    bool denied = false;
    bool commandFound = false;
    bool eventFound = false;
    // The flag only ever goes from false to true: one denied open anywhere in the scan turns a
    // later failure into NotOpenable.
    const auto noteDenial = [&] { denied = denied || backend.lastOpenError() == platform::HidOpenError::Denied; };
    for (const std::string& path : *paths) {
        // devicePath follows every node looked at, so after the loop it names the last one
        // scanned, which is the mouse's node when the loop breaks.
        link.devicePath = path;
        const auto id = backend.identity(path);
        // Nodes whose identity cannot be read are skipped silently, before any trace.
        if (!id) continue;
        traceIdentity(sink, *id);
        if (id->vendor != kMouseVendor || id->product != kMouseProduct) continue;
        mouseListed = true;
        // One node carries every top-level collection of its interface: a composite mouse
        // may put the event collection beside its keyboard's.
        const auto collections = backend.collections(path);
        if (!collections) {
            sink.message("HidP_GetCaps failed.", "");
            return MouseScan::Failed;
        }
        for (const HidCapabilities& caps : *collections) {
            traceCapabilities(sink, caps);
            if (!eventFound && isCollection(caps, kEventUsage) && caps.inputReportLength != 0) {
                // Without its event collection the mouse still takes commands; only the notices stop.
                eventFound = openEventCollection(link, backend, path, caps);
                if (!eventFound) noteDenial();
            } else if (!commandFound && isCollection(caps, kCommandUsage) && caps.featureReportLength != 0) {
                if (!openCommandCollection(link, backend, path, caps)) {
                    noteDenial();
                    // A command collection that fails to open ends the scan at once, even when
                    // other nodes are left; a denial seen earlier, even on the event collection,
                    // makes the result NotOpenable.
                    return denied ? MouseScan::NotOpenable : MouseScan::Failed;
                }
                commandFound = true;
            }
        }
        // The scan stops only once both collections are open; otherwise later nodes may supply the
        // one still missing.
        if (commandFound && eventFound) break;
    }
    // An open command collection is enough for Opened, with or without the event collection.
    if (commandFound) return MouseScan::Opened;
    if (!mouseListed) return MouseScan::Absent;
    return denied ? MouseScan::NotOpenable : MouseScan::Failed;
}

bool isMouseChange(const platform::DeviceChange& change) {
    for (std::string_view marker : kPathMarkers)
        if (change.path.find(marker) != std::string::npos || change.hardwareId.find(marker) != std::string::npos)
            return true;
    return false;
}

std::optional<MouseScan> OnDeviceChange(const platform::DeviceChange& change, platform::HidBackend& backend,
                                        DeviceContext& ctx, const DiscoveryHooks& hooks) {
    // Changes that match no marker in their path or hardware id return nullopt and touch nothing.
    if (!isMouseChange(change)) return std::nullopt;
    const MouseScan scan = ScanForMouse(ctx.link, backend, ctx.sink);
    if (scan != MouseScan::Opened) {
        mouseLost(ctx, hooks);
        return scan;
    }
    Handshake(ctx.link, ctx.clock, ctx.sink);
    // After a removal, or when the handshake fails, the scan result is returned without syncing
    // the sensor settings.
    if (change.kind != platform::DeviceChange::Kind::Arrival || ctx.link.connected != 1) return scan;
    SyncSensorSettings(ctx);
    // The listener is resumed only when there is no initialSyncDone hook or it returns false.
    const bool pageBuilt = hooks.initialSyncDone && hooks.initialSyncDone();
    if (!pageBuilt && hooks.resumeListener) hooks.resumeListener();
    return scan;
}

}  // namespace tarvik
