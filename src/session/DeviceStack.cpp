// Chooses the HID backend and change monitor, and puts the wire log in front when asked.
#include "session/DeviceStack.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/FileNames.h"
#include "base/SafeFile.h"

#include "platform/SystemServices.h"
#include "session/SimulatedMonitor.h"

namespace tarvik {
namespace {

// Room the wire log must find on its disk before the first transfer: the log of a whole apply.
constexpr std::uintmax_t kWireLogRoom = 64 * 1024;

// The simulated mouse's plug changes as the notices of both its collections. The notices are
// made here: the observer runs under the simulator's lock and may not ask it for them.
void reportPlugChanges(simulator::SimulatorBackend& sim, SimulatedMonitor& monitor) {
    using Kind = platform::DeviceChange::Kind;
    using Role = simulator::SimInterface::Role;
    std::vector<platform::DeviceChange> removals, arrivals;
    for (const Role role : {Role::Command, Role::Event}) {
        removals.push_back(sim.change(Kind::Removal, role));
        arrivals.push_back(sim.change(Kind::Arrival, role));
    }
    sim.onPlugChange([&monitor, removals, arrivals](bool plugged) {
        for (const auto& change : plugged ? arrivals : removals) monitor.push(change);
    });
}

}  // namespace

DeviceStack::DeviceStack(std::optional<int> simulateSensor, std::optional<simulator::SimulatedFault> fault) {
    if (simulateSensor) {
        auto sim = std::make_unique<simulator::SimulatorBackend>();
        sim->mouse().state().sensorSettings[0] = static_cast<std::uint8_t>(*simulateSensor);
        if (fault) armFault(*sim, *fault);
        auto monitor = std::make_unique<SimulatedMonitor>();
        reportPlugChanges(*sim, *monitor);
        simulated_ = sim.get();
        realBackend_ = std::move(sim);
        monitor_ = std::move(monitor);
    } else {
        realBackend_ = platform::makeSystemHidBackend();
        monitor_ = platform::makeSystemDeviceMonitor();
    }
    backend_ = realBackend_.get();
    clock_ = &systemClock_;
}

// Handles of the simulated mouse may outlive the monitor its changes went to.
DeviceStack::~DeviceStack() {
    if (simulated_) simulated_->onPlugChange(nullptr);
}

bool DeviceStack::logWireTo(const std::filesystem::path& file, std::string* error) {
    // Tried before anything reaches the mouse: a log that cannot be written fails here.
    std::string problem;
    if (const std::error_code failed = prepareLogFile(file, kWireLogRoom)) problem = failed.message();
    if (problem.empty()) {
        // Binary, so the lines end in "\n" on every system, as the tests compare them.
        wireFile_.open(file, std::ios::binary);
        if (!wireFile_) problem = std::strerror(errno);
    }
    if (!problem.empty()) {
        if (error) *error = "cannot write the wire log " + utf8Of(file) + ": " + problem;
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
