// What the desktop tests run beside the program: a private D-Bus session bus whose first client
// they name (the accessibility bus's launcher, a fake tray watcher), and other commands whose
// output they read.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tarvik::desktop {

struct Output {
    int code;
    std::string text;
};

// Runs a shell command line to its end: its exit code and what it printed, standard error included.
inline Output run(const std::string& line) {
    FILE* pipe = ::popen((line + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, "cannot run " + line};
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

inline std::string shellWord(const std::string& word) { return "'" + word + "'"; }

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A private session bus (dbus-run-session) running `firstClient` (a shell command line) with its
// own runtime folder in `dir`; the bus ends with that client, and both with the object.
class PrivateBus {
public:
    PrivateBus(const std::filesystem::path& dir, const std::string& firstClient) {
        const std::filesystem::path addressFile = dir / "bus-address";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            // Its own runtime folder: a launcher puts its sockets there, and tests running side
            // by side would otherwise share one.
            const std::filesystem::path runtime = dir / "bus-run";
            std::filesystem::create_directories(runtime);
            std::filesystem::permissions(runtime, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace);
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            const std::string script =
                "echo \"$DBUS_SESSION_BUS_ADDRESS\" > '" + addressFile.string() + "'; exec " + firstClient;
            ::execlp("dbus-run-session", "dbus-run-session", "--", "sh", "-c", script.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setpgid(pid_, pid_);
        for (int i = 0; i < 100 && address_.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::ifstream(addressFile) >> address_;
        }
    }
    ~PrivateBus() {
        if (pid_ <= 0) return;
        ::kill(-pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    // Empty when the bus did not start.
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
};

}  // namespace tarvik::desktop
