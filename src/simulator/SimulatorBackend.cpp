// The simulator's HID backend: handles share one state under a lock; event reports wait in a
// queue with an event set while it holds any, so a blocked read waits for it beside the
// wake-up and the unplug signal.
#include "simulator/SimulatorBackend.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <mutex>

#include "device/DeviceLink.h"
#include "platform/Waitable.h"
#include "platform/WakeEvent.h"

namespace tarvik::simulator {

using platform::HidAccess;
using platform::HidEventRead;

namespace {

// One period of the mouse being plugged in: its queue of event reports and an unplug signal.
// A report is taken whole, as from a packet socket: a shorter buffer gets its first bytes.
class Plug {
public:
    // Queues a report; false when the queue is full, as a socket's buffer can be.
    bool send(std::vector<std::uint8_t> report) {
        // The lock orders send against take, which reader threads call concurrently.
        std::lock_guard lock(mutex_);
        // At 256 queued reports a new one is dropped and false returned, and emitReport passes
        // that on.
        if (reports_.size() >= kMaxQueued) return false;
        reports_.push_back(std::move(report));
        pending_.set();
        return true;
    }
    // The oldest report's first bytes, without waiting; 0 when none is queued.
    std::size_t take(std::span<std::uint8_t> into) {
        std::lock_guard lock(mutex_);
        if (reports_.empty()) return 0;
        // The report is moved out before pop_front so its bytes outlive the queue entry.
        const std::vector<std::uint8_t> report = std::move(reports_.front());
        reports_.pop_front();
        // pending_ is cleared only when the last report leaves, under the same lock as send, so it
        // stays set while any report waits.
        if (reports_.empty()) pending_.reset();
        // A short buffer gets the first bytes and the rest is discarded. Example: a 5-byte report
        // taken into 3 bytes returns 3, and the last 2 bytes are lost.
        const std::size_t n = std::min(report.size(), into.size());
        std::copy_n(report.begin(), n, into.begin());
        return n;
    }
    // gone_ is never reset. A replug makes a fresh Plug instead, which is how handles from an
    // earlier plug stay dead.
    void end() { gone_.set(); }
    platform::Waitable goneWaitable() const { return gone_.waitable(); }
    platform::Waitable pendingWaitable() const { return pending_.waitable(); }

private:
    // About what the packet socket this queue replaces held before a send failed.
    static constexpr std::size_t kMaxQueued = 256;
    std::mutex mutex_;
    std::deque<std::vector<std::uint8_t>> reports_;
    platform::WakeEvent pending_;  // set while reports_ holds any
    platform::WakeEvent gone_;     // set once this period ends
};

// Hardware id that change() reports for the mouse's own interfaces.
constexpr const char* kMouseHardwareId = "HID\\VID_04D9&PID_A09F";

}  // namespace

// Owned by the backend and by every handle through shared_ptr, so handles keep it alive. mutex
// guards every field except the atomic openHandles.
struct SimulatorBackend::Shared {
    mutable std::mutex mutex;
    SimulatedMouse mouse;
    std::vector<SimInterface> interfaces{eventCollection(), commandCollection()};
    bool plugged = true;
    std::shared_ptr<Plug> plug = std::make_shared<Plug>();
    int transfersLeft = 0;                // unplug when it reaches 0 after counting down; 0 = off
    // Example: failTransfer(2) makes the first transfer count 2→1 and go through, and the second
    // count 1→0 and fail. The field then stays 0, which means off.
    int failingTransfer = 0;              // fail when it reaches 1 counting down; 0 = off
    int plugs = 1;                        // plug-ins since the mouse was made
    const void* commandHolder = nullptr;  // the handle holding the command collection, if any
    std::function<void(bool)> plugObserver;
    std::atomic<int> openHandles{0};
    platform::HidOpenError lastOpenError = platform::HidOpenError::None;

    const SimInterface* find(const std::string& path) const {
        auto it = std::ranges::find(interfaces, path, &SimInterface::path);
        return it == interfaces.end() ? nullptr : &*it;
    }
    // A listed interface that is present now: the mouse's own only while plugged.
    const SimInterface* present(const std::string& path) const {
        const SimInterface* i = find(path);
        // Foreign entries stay present while the mouse is unplugged. Command and Event entries,
        // including a keyboard node of role Event, vanish with it.
        if (!i || (i->role != SimInterface::Role::Foreign && !plugged)) return nullptr;
        return i;
    }
    // The caller holds mutex, and a second unplug does nothing. The observer runs under the lock,
    // so it must not call back into the backend.
    void unplugLocked() {
        if (!plugged) return;
        plugged = false;
        // Ending the Plug sets gone_, waking every readEvent blocked on it with Gone.
        plug->end();
        if (plugObserver) plugObserver(false);
    }
    // Counts a transfer about to happen; false when it is the one that fails.
    bool transferGoesThrough() {
        if (failingTransfer == 0) return true;
        return --failingTransfer != 0;
    }
    void countTransfer() {
        // The > 0 test keeps an unarmed counter from going negative. Example: after
        // unplugAfterTransfers(3), the third counted transfer takes it to 0 and unplugs, and it
        // fires only once.
        if (transfersLeft > 0 && --transfersLeft == 0) unplugLocked();
    }
};

namespace {

// A handle is bound to the Plug that was current when it was opened. After a replug swaps
// shared_->plug, the comparisons in alive and onCommand refuse it for good.
class SimHandle : public platform::HidHandle {
public:
    SimHandle(std::shared_ptr<SimulatorBackend::Shared> shared, std::shared_ptr<Plug> plug, SimInterface::Role role)
        : shared_(std::move(shared)), plug_(std::move(plug)), role_(role) {
        // Counted here and uncounted in the destructor, so openHandles equals the handles still
        // alive.
        ++shared_->openHandles;
    }
    ~SimHandle() override {
        // Releasing the command lock on destruction means a dropped handle never leaves the
        // command collection locked.
        unlockCommands();
        --shared_->openHandles;
    }
    SimHandle(const SimHandle&) = delete;
    SimHandle& operator=(const SimHandle&) = delete;

    bool setFeature(std::span<const std::uint8_t> report) override {
        return onCommand([&](SimulatedMouse& m) {
            m.setFeature(report);
            return true;
        });
    }
    bool getFeature(std::span<std::uint8_t> report) override {
        return onCommand([&](SimulatedMouse& m) { return m.getFeature(report); });
    }
    std::size_t read(std::span<std::uint8_t> report) override {
        if (role_ == SimInterface::Role::Event) return readEventNow(report);
        std::size_t got = 0;
        // Foreign handles come here too, and onCommand refuses them, leaving got at 0. On a
        // command handle every read counts as a transfer, even one that finds no input.
        onCommand([&](SimulatedMouse& m) {
            got = m.input(report);
            return got > 0;
        });
        return got;
    }
    bool write(std::span<const std::uint8_t> report) override {
        return onCommand([&](SimulatedMouse& m) {
            m.output(report);
            return true;
        });
    }

    HidEventRead readEvent(std::span<std::uint8_t> report, platform::WakeEvent& wake) override {
        // Non-event handles, and handles whose plug ended or was replaced, report Gone without
        // waiting.
        if (role_ != SimInterface::Role::Event || !alive()) return {HidEventRead::Status::Gone, 0};
        // The order matters: an unplug wins over queued reports, and a report over a wake-up.
        const std::array<platform::Waitable, 3> sources{plug_->goneWaitable(), plug_->pendingWaitable(),
                                                        wake.waitable()};
        for (;;) {
            const auto ready = platform::waitForAny(sources);
            // A failed wait is treated like an unplug.
            if (!ready || *ready == 0) return {HidEventRead::Status::Gone, 0};
            if (*ready == 2) return {HidEventRead::Status::Woken, 0};
            // Another reader may have taken the report first: then wait again.
            if (const std::size_t got = readEventNow(report); got > 0) return {HidEventRead::Status::Report, got};
        }
    }

    bool tryLockCommands() override {
        std::lock_guard lock(shared_->mutex);
        // The holder may lock again; any other handle is refused until the holder unlocks or is
        // destroyed. Plug state is not checked.
        if (shared_->commandHolder && shared_->commandHolder != this) return false;
        shared_->commandHolder = this;
        return true;
    }
    void unlockCommands() override {
        std::lock_guard lock(shared_->mutex);
        if (shared_->commandHolder == this) shared_->commandHolder = nullptr;
    }

private:
    bool alive() const {
        std::lock_guard lock(shared_->mutex);
        return shared_->plugged && shared_->plug == plug_;
    }

    template <typename Op>
    bool onCommand(Op op) {
        std::lock_guard lock(shared_->mutex);
        // Refused calls return before countTransfer, so they neither count towards unplug-after
        // nor use up the failing transfer.
        if (role_ != SimInterface::Role::Command || !shared_->plugged || shared_->plug != plug_) return false;
        // Short-circuit: a failing transfer never reaches the firmware. It is still counted on the
        // next line, so an unplug-after can land on it, and the unplug happens only after op has
        // run.
        const bool ok = shared_->transferGoesThrough() && op(shared_->mouse);
        shared_->countTransfer();
        return ok;
    }

    // This reads the handle's own Plug without an alive check, so a stale event handle can still
    // take reports queued before its unplug.
    std::size_t readEventNow(std::span<std::uint8_t> report) { return plug_->take(report); }

    std::shared_ptr<SimulatorBackend::Shared> shared_;
    std::shared_ptr<Plug> plug_;
    SimInterface::Role role_;
};

}  // namespace

SimInterface commandCollection() {
    return {"/sim/hidraw-command",
            SimInterface::Role::Command,
            {kMouseVendor, kMouseProduct, 0x0100},
            {0xFF00, 0xFF00, kSimFeatureLength, kSimChunkLength, kSimChunkLength}};
}

SimInterface eventCollection() {
    return {"/sim/hidraw-event",
            SimInterface::Role::Event,
            {kMouseVendor, kMouseProduct, 0x0100},
            {0xFF01, 0xFF01, 0, kSimEventLength, 0}};
}

// Same capabilities as the command collection under another vendor id, so only identity and role
// set it apart.
SimInterface foreignDevice(int n) {
    return {"/sim/hidraw-foreign" + std::to_string(n),
            SimInterface::Role::Foreign,
            {0x046D, 0xC077, 0x0100},
            {0xFF00, 0xFF00, kSimFeatureLength, kSimChunkLength, kSimChunkLength}};
}

// The first collection described is the keyboard's (usage 0x0001/0x0006, 9-byte input). The event
// collection's caps come last in moreCollections.
SimInterface keyboardWithEventCollection() {
    SimInterface i = eventCollection();
    i.path = "/sim/hidraw-keyboard";
    i.caps = {0x0001, 0x0006, 0, 9, 0};
    i.moreCollections = {{0x000C, 0x0001, 0, 3, 0}, {0x0001, 0x0080, 0, 2, 0}, eventCollection().caps};
    return i;
}

SimulatorBackend::SimulatorBackend() : shared_(std::make_shared<Shared>()) {}
SimulatorBackend::~SimulatorBackend() = default;

// These references are handed out without the lock; see mouse()'s rule in the header.
std::vector<SimInterface>& SimulatorBackend::interfaces() { return shared_->interfaces; }
SimulatedMouse& SimulatorBackend::mouse() { return shared_->mouse; }

bool SimulatorBackend::emitEvent(std::uint8_t code, std::uint8_t value) {
    // Five bytes, 06 code 00 value 00, matching kSimEventLength.
    return emitReport({kEventReportId, code, 0, value, 0});
}

bool SimulatorBackend::emitReport(std::vector<std::uint8_t> report) {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->plugged) return false;
    // Returns false for an empty report or a full queue, as well as while unplugged.
    return !report.empty() && shared_->plug->send(std::move(report));
}

void SimulatorBackend::unplug() {
    std::lock_guard lock(shared_->mutex);
    shared_->unplugLocked();
}

void SimulatorBackend::replug() {
    std::lock_guard lock(shared_->mutex);
    if (shared_->plugged) return;
    shared_->plugged = true;
    // A fresh Plug makes every earlier handle stale, and plugs changes connectionId, e.g. from
    // "simulated plug 1" to "simulated plug 2".
    shared_->plug = std::make_shared<Plug>();
    ++shared_->plugs;
    shared_->mouse.powerCycle();
    if (shared_->plugObserver) shared_->plugObserver(true);
}

bool SimulatorBackend::plugged() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->plugged;
}

void SimulatorBackend::unplugAfterTransfers(int n) {
    std::lock_guard lock(shared_->mutex);
    // A negative n clamps to 0 (off). A new call replaces the old count, and counting starts from
    // this call.
    shared_->transfersLeft = std::max(n, 0);
}

void SimulatorBackend::failTransfer(int n) {
    std::lock_guard lock(shared_->mutex);
    shared_->failingTransfer = std::max(n, 0);
}

void SimulatorBackend::onPlugChange(std::function<void(bool plugged)> observer) {
    std::lock_guard lock(shared_->mutex);
    shared_->plugObserver = std::move(observer);
}

int SimulatorBackend::openHandles() const { return shared_->openHandles.load(); }

platform::DeviceChange SimulatorBackend::change(platform::DeviceChange::Kind kind, SimInterface::Role role) const {
    std::lock_guard lock(shared_->mutex);
    auto it = std::ranges::find(shared_->interfaces, role, &SimInterface::role);
    platform::DeviceChange c;
    c.kind = kind;
    if (it != shared_->interfaces.end()) c.path = it->path;
    // The id depends only on the role, not on the listed interface's identity.
    c.hardwareId = role == SimInterface::Role::Foreign ? "HID\\VID_046D&PID_C077" : kMouseHardwareId;
    return c;
}

std::optional<std::vector<std::string>> SimulatorBackend::enumerate() {
    std::lock_guard lock(shared_->mutex);
    std::vector<std::string> paths;
    // Listing order is kept. The result is never nullopt, and it is empty when nothing is present.
    for (const auto& i : shared_->interfaces)
        if (shared_->present(i.path)) paths.push_back(i.path);
    return paths;
}

std::optional<platform::HidIdentity> SimulatorBackend::identity(const std::string& path) {
    std::lock_guard lock(shared_->mutex);
    const SimInterface* i = shared_->present(path);
    // Hiding identity also hides capabilities, which additionally require describable.
    if (!i || !i->probeable) return std::nullopt;
    return i->identity;
}

std::optional<platform::HidCapabilities> SimulatorBackend::capabilities(const std::string& path) {
    std::lock_guard lock(shared_->mutex);
    const SimInterface* i = shared_->present(path);
    if (!i || !i->probeable || !i->describable) return std::nullopt;
    return i->caps;
}

std::optional<std::vector<platform::HidCapabilities>> SimulatorBackend::collections(const std::string& path) {
    // Called before locking because capabilities takes the same non-recursive mutex itself.
    const auto first = capabilities(path);
    if (!first) return std::nullopt;
    std::lock_guard lock(shared_->mutex);
    std::vector<platform::HidCapabilities> all{*first};
    const SimInterface* i = shared_->find(path);
    all.insert(all.end(), i->moreCollections.begin(), i->moreCollections.end());
    return all;
}

std::unique_ptr<platform::HidHandle> SimulatorBackend::open(const std::string& path, HidAccess /*access*/) {
    std::lock_guard lock(shared_->mutex);
    const SimInterface* i = shared_->present(path);
    // An error is recorded before the checks: Denied for a present but denied entry, Other for any
    // other refusal (absent path, not openable). Success resets it to None.
    shared_->lastOpenError = i && i->denied ? platform::HidOpenError::Denied : platform::HidOpenError::Other;
    if (!i || !i->openable || i->denied) return nullptr;
    shared_->lastOpenError = platform::HidOpenError::None;
    return std::make_unique<SimHandle>(shared_, shared_->plug, i->role);
}

std::string SimulatorBackend::connectionId(const std::string& path) {
    std::lock_guard lock(shared_->mutex);
    // Foreign paths stay present while unplugged, so they still get a plug string.
    if (!shared_->present(path)) return {};
    return "simulated plug " + std::to_string(shared_->plugs);
}

platform::HidOpenError SimulatorBackend::lastOpenError() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->lastOpenError;
}

}  // namespace tarvik::simulator
