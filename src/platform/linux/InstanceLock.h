// Single instance on Linux: an exclusive flock on a file in the user's runtime folder,
// released by the kernel when the process ends, however it ends. The holder listens on a
// datagram socket beside it ("<lock>.show"), where a later start sends its call: "s" and the
// activation token that start was given, if any.
#pragma once

#include <string>

#include "platform/SingleInstance.h"

namespace tarvik::platform {

class InstanceLock : public SingleInstance {
public:
    InstanceLock() = default;
    ~InstanceLock() override;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool acquire(const std::string& name) override;
    bool callOwner(const std::string& name, const std::string& activationToken) override;
    int callFd() const override { return callFd_; }
    bool takeCalls() override;
    const std::string& activationToken() const override { return activationToken_; }
    // "<runtime folder>/<name>" (see runtimeFolder); empty, with the reason in *error, when
    // no safe runtime folder exists.
    static std::string lockPath(const std::string& name, std::string* error = nullptr);

private:
    void listenForCalls(const std::string& name);

    int fd_ = -1;
    int callFd_ = -1;
    std::string callPath_;
    std::string activationToken_;
};

}  // namespace tarvik::platform
