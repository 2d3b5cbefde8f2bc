// Chooses the HID backend and change monitor, and puts the wire log in front when asked.
#include "session/DeviceStack.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/UniqueFd.h"

#include "platform/SystemServices.h"
#include "session/SimulatedMonitor.h"

namespace tarvik {
namespace {

// Room the wire log must find on its disk before the first transfer: the log of a whole apply.
constexpr off_t kWireLogRoom = 64 * 1024;

// Why the wire log cannot be written, tried before anything reaches the mouse; "" when it can.
// An empty write fails where every write would (/dev/full, a read-only descriptor), and a
// regular file must find room on its disk (a file system that cannot reserve room passes).
std::string unwritableBecause(const std::filesystem::path& file) {
    const UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd) return std::strerror(errno);
    if (::write(fd.get(), "", 0) < 0) return std::strerror(errno);
    if (const int e = ::posix_fallocate(fd.get(), 0, kWireLogRoom); e == ENOSPC || e == EDQUOT || e == EFBIG)
        return std::strerror(e);
    if (::ftruncate(fd.get(), 0) != 0 && errno != EINVAL) return std::strerror(errno);
    return {};
}

}  // namespace

DeviceStack::DeviceStack(std::optional<int> simulateSensor) {
    if (simulateSensor) {
        auto sim = std::make_unique<simulator::SimulatorBackend>();
        sim->mouse().state().sensorSettings[0] = static_cast<std::uint8_t>(*simulateSensor);
        simulated_ = sim.get();
        realBackend_ = std::move(sim);
        monitor_ = std::make_unique<SimulatedMonitor>();
    } else {
        realBackend_ = platform::makeSystemHidBackend();
        monitor_ = platform::makeSystemDeviceMonitor();
    }
    backend_ = realBackend_.get();
    clock_ = &systemClock_;
}

bool DeviceStack::logWireTo(const std::filesystem::path& file, std::string* error) {
    std::string problem = unwritableBecause(file);
    if (problem.empty()) {
        wireFile_.open(file);
        if (!wireFile_) problem = std::strerror(errno);
    }
    if (!problem.empty()) {
        if (error) *error = "cannot write the wire log " + file.string() + ": " + problem;
        return false;
    }
    wireLog_ = std::make_unique<WireLog>(wireFile_);
    loggedBackend_ = wireLog_->wrap(*realBackend_);
    loggedClock_ = wireLog_->wrap(systemClock_);
    backend_ = loggedBackend_.get();
    clock_ = loggedClock_.get();
    return true;
}

std::string DeviceStack::wireLogProblem() const {
    if (!wireLog_ || !wireLog_->failed()) return {};
    return "the wire log lost lines: it could not be written to the end (a full disk or a closed pipe?)";
}

void DeviceStack::watch(DeviceLink& link) {
    if (wireLog_) wireLog_->watch(link);
}

}  // namespace tarvik
