// Logging decorators: every call goes to the wrapped object, successful transfers are logged.
#include "device/WireLog.h"

#include <string>

#include "platform/WakeEvent.h"

namespace tarvik {
namespace {

// Each byte becomes two lowercase hex digits with no separators: {0x0A, 0xFF} becomes "0aff".
std::string hex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

// Owns the wrapped handle. Each transfer is logged only after the wrapped call succeeds, so a
// failed transfer leaves no line.
class LoggedHandle : public platform::HidHandle {
public:
    LoggedHandle(std::unique_ptr<platform::HidHandle> inner, WireLog& log) : inner_(std::move(inner)), log_(log) {}

    bool setFeature(std::span<const std::uint8_t> r) override {
        const bool ok = inner_->setFeature(r);
        if (ok) log_.report("SET_FEATURE", r);
        return ok;
    }
    bool getFeature(std::span<std::uint8_t> r) override {
        const bool ok = inner_->getFeature(r);
        // The buffer is logged after the wrapped call has filled it, so the line shows the
        // received bytes.
        if (ok) log_.report("GET_FEATURE", r);
        return ok;
    }
    std::size_t read(std::span<std::uint8_t> r) override {
        const std::size_t n = inner_->read(r);
        // The length is clamped to the buffer, so a count above its size never logs past its end.
        if (n > 0) log_.report("INPUT", r.first(std::min(n, r.size())));
        return n;
    }
    bool write(std::span<const std::uint8_t> r) override {
        const bool ok = inner_->write(r);
        if (ok) log_.report("OUTPUT", r);
        return ok;
    }
    platform::HidEventRead readEvent(std::span<std::uint8_t> r, platform::WakeEvent& wake) override {
        const auto result = inner_->readEvent(r, wake);
        // Only a delivered report is logged; every other status is passed back unchanged.
        if (result.status == platform::HidEventRead::Status::Report)
            log_.report("INPUT", r.first(std::min(result.length, r.size())));
        return result;
    }
    // The lock calls pass straight through and are never logged.
    bool tryLockCommands() override { return inner_->tryLockCommands(); }
    void unlockCommands() override { inner_->unlockCommands(); }

private:
    std::unique_ptr<platform::HidHandle> inner_;
    WireLog& log_;
};

class LoggedBackend : public platform::HidBackend {
public:
    LoggedBackend(platform::HidBackend& inner, WireLog& log) : inner_(inner), log_(log) {}
    std::optional<std::vector<std::string>> enumerate() override { return inner_.enumerate(); }
    std::optional<platform::HidIdentity> identity(const std::string& p) override { return inner_.identity(p); }
    std::optional<platform::HidCapabilities> capabilities(const std::string& p) override {
        return inner_.capabilities(p);
    }
    std::optional<std::vector<platform::HidCapabilities>> collections(const std::string& p) override {
        return inner_.collections(p);
    }
    // Every opened handle is wrapped, so traffic through it is logged; a failed open stays null
    // and lastOpenError still reports the wrapped backend's reason.
    std::unique_ptr<platform::HidHandle> open(const std::string& p, platform::HidAccess a) override {
        auto handle = inner_.open(p, a);
        if (!handle) return nullptr;
        return std::make_unique<LoggedHandle>(std::move(handle), log_);
    }
    platform::HidOpenError lastOpenError() const override { return inner_.lastOpenError(); }
    std::string connectionId(const std::string& p) override { return inner_.connectionId(p); }

private:
    platform::HidBackend& inner_;
    WireLog& log_;
};

class LoggedClock : public platform::Clock {
public:
    LoggedClock(platform::Clock& inner, WireLog& log) : inner_(inner), log_(log) {}
    // The pause line is written before the sleep, so it comes before the traffic that follows it.
    void sleepMs(unsigned ms) override {
        log_.pause(ms);
        inner_.sleepMs(ms);
    }
    std::chrono::steady_clock::time_point now() const override { return inner_.now(); }

private:
    platform::Clock& inner_;
    WireLog& log_;
};

}  // namespace

std::unique_ptr<platform::HidBackend> WireLog::wrap(platform::HidBackend& inner) {
    return std::make_unique<LoggedBackend>(inner, *this);
}

std::unique_ptr<platform::Clock> WireLog::wrap(platform::Clock& inner) {
    return std::make_unique<LoggedClock>(inner, *this);
}

void WireLog::watch(DeviceLink& link) {
    // The observer captures this, so the WireLog must outlive any handshake on the link.
    link.keyObserver = [this](const std::array<std::uint8_t, 8>& k) { key(k); };
}

void WireLog::report(std::string_view kind, std::span<const std::uint8_t> bytes) {
    line(std::string(kind) + ' ' + hex(bytes));
}

void WireLog::pause(unsigned ms) { line("PAUSE " + std::to_string(ms)); }

// Only bytes 1 to 6 of the 8-byte key are written to the line.
void WireLog::key(const std::array<std::uint8_t, 8>& k) { line("KEY " + hex(std::span(k).subspan(1, 6))); }

void WireLog::line(const std::string& text) {
    // The lock keeps lines from separate threads, such as event reads and command transfers, from
    // interleaving.
    std::lock_guard lock(mutex_);
    out_ << text << std::endl;  // flushed: a crash keeps every line written so far
    // failed_ is never reset here: once a write fails, it stays set.
    if (!out_) failed_ = true;
}

}  // namespace tarvik
