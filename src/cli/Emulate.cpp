// The emulate command (Linux): parses its words, creates the virtual mouse and serves the
// kernel, the press socket and the signals from one wait loop.
#include "cli/Emulate.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>

#include "cli/Commands.h"
#include "device/WireLog.h"
#include "platform/PlugRequests.h"
#include "platform/QuitSignals.h"
#include "platform/Waitable.h"
#include "simulator/ControlSocket.h"
#include "simulator/UhidMouse.h"

namespace tarvik::cli {

namespace {

// The values of emulate's own options; with no option given the mouse reports sensor type 0 and
// uses the Split layout.
struct EmulateWords {
    int sensor = 0;
    simulator::UhidLayout layout = simulator::UhidLayout::Split;
};

// Its own options: the dispatch lets no other word through.
std::optional<EmulateWords> parseWords(const CliOptions& options, std::ostream& err) {
    EmulateWords parsed;
    // Every flag other than --sensor is read as the layout's value, since only these two reach
    // this command.
    for (const auto& [name, value] : options.flags) {
        if (name == "--sensor") {
            // from_chars must consume the whole value: "2x" stops early and fails the end check,
            // "-1" and "7" fail the range 0 to 3, and an empty value is refused explicitly.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed.sensor);
            if (value.empty() || ec != std::errc() || end != value.data() + value.size() || parsed.sensor < 0 ||
                parsed.sensor > 3) {
                err << "tarvikctl: --sensor takes a sensor type from 0 to 3\n";
                return std::nullopt;
            }
        } else {
            const auto layout = simulator::uhidLayoutNamed(value);
            if (!layout) {
                err << "tarvikctl: --layout is split or composite\n";
                return std::nullopt;
            }
            parsed.layout = *layout;
        }
    }
    return parsed;
}

// Under sudo, the press socket goes where the invoking user's tarvikctl looks for it.
std::string pressSocketPath(uid_t* owner) {
    // With SUDO_UID set and /run/user/<uid> present, owner is set to that folder's owner so the
    // socket can be handed to that user later; otherwise the default control socket path is used
    // and owner keeps the caller's value.
    const char* sudoUid = std::getenv("SUDO_UID");
    if (sudoUid && *sudoUid) {
        const std::string dir = std::string("/run/user/") + sudoUid;
        struct stat st {};
        if (::stat(dir.c_str(), &st) == 0) {
            *owner = st.st_uid;
            return dir + "/tarvik-sim.sock";
        }
    }
    return simulator::controlSocketPath();
}

}  // namespace

int emulate(const CliOptions& options, std::ostream& out, std::ostream& err) {
    const auto words = parseWords(options, err);
    if (!words) return kExitUsage;
    // Taken over before any thread starts, so only the wait below sees them.
    const platform::QuitSignals quit;
    platform::PlugRequests plugRequests;

    // Declared before wireLog, which is built on it, so it is destroyed after it.
    std::ofstream wireFile;
    std::optional<WireLog> wireLog;
    if (options.wireLog) {
        wireFile.open(*options.wireLog);
        if (!wireFile) {
            err << "tarvikctl: cannot write the wire log " << options.wireLog->string() << '\n';
            return kExitFailed;
        }
        wireLog.emplace(wireFile);
    }
    simulator::SimulatedMouse mouse;
    // The chosen sensor type goes into the simulated mouse's first sensor setting before the
    // device is plugged in.
    mouse.state().sensorSettings[0] = static_cast<std::uint8_t>(words->sensor);
    // Each wire record with bytes is written under its kind's name, and only when --wire-log
    // opened a file.
    simulator::UhidMouse uhid(mouse, words->layout, [&](const simulator::WireRecord& r) {
        if (wireLog && !r.bytes.empty()) wireLog->report(simulator::wireKindName(r.kind), r.bytes);
    });
    std::string error;
    if (!uhid.plug(&error)) {
        err << "tarvikctl: " << error << '\n';
        return kExitFailed;
    }

    // The first callback forwards a press as an event, each of code and value cut to one byte. The
    // second plugs or unplugs; a failed plug is only reported, and the loop keeps running.
    simulator::ControlServer control(
        [&](int code, int value) { uhid.emitEvent(static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(value)); },
        [&](bool plugged) {
            if (!plugged) uhid.unplug();
            else if (!uhid.plug(&error)) err << "tarvikctl: " << error << '\n';
        });
    // Starts as our own uid, so chown below runs only when pressSocketPath found a folder owned by
    // someone else.
    uid_t owner = ::getuid();
    const std::string socketPath = pressSocketPath(&owner);
    // A socket that cannot be opened is not fatal: the virtual mouse runs on without tarvikctl
    // press.
    if (control.listen(socketPath, &error)) {
        if (owner != ::getuid() && ::chown(socketPath.c_str(), owner, static_cast<gid_t>(-1)) != 0)
            err << "tarvikctl: tarvikctl press may not reach " << socketPath << '\n';
    } else {
        err << "tarvikctl: tarvikctl press is unavailable: " << error << '\n';
    }
    out << "virtual mouse 04D9:A09F plugged in (sensor type " << words->sensor << "); Ctrl+C removes it" << std::endl;

    for (;;) {
        // Rebuilt on each pass because plugging and unplugging change uhid's descriptors. Index 0
        // is the quit signal, 1 plug requests, 2 the press socket, and 3 onward uhid's
        // descriptors.
        std::vector<platform::Waitable> sources{quit.waitable(), plugRequests.waitable(), control.waitable()};
        for (int fd : uhid.fds()) sources.push_back(fd);
        const auto ready = platform::waitForAny(sources);
        // A failed wait or a quit signal ends the loop, and the mouse is then removed below.
        if (!ready || *ready == 0) break;
        if (*ready == 1) {
            const auto request = plugRequests.take();
            if (request == platform::PlugRequest::Unplug) {
                uhid.unplug();
                out << "unplugged" << std::endl;
            } else if (request == platform::PlugRequest::Plug) {
                if (uhid.plug(&error)) out << "plugged in" << std::endl;
                else err << "tarvikctl: " << error << '\n';
            }
            continue;  // the device descriptors waited on above may be gone
        }
        // One press request is served per wake; further ones wake the next wait.
        if (*ready == 2) control.serviceOne();
        else uhid.service(sources[*ready]);
    }
    // The mouse is unplugged before the final state is logged, so the logged state is the one it
    // had when it was removed.
    uhid.unplug();
    // Records the simulated mouse's whole final state as one STATE entry of the wire log.
    if (wireLog) wireLog->report("STATE", simulator::stateBytes(mouse.state()));
    out << "virtual mouse removed" << std::endl;
    return kExitOk;
}

}  // namespace tarvik::cli
