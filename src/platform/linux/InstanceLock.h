// Single instance on Linux: an exclusive flock on a file in the user's runtime folder (or in
// the data folder when no safe runtime folder can be made), released by the kernel when the
// process ends, however it ends. The holder listens on a datagram socket beside it
// ("<lock>.show", mode 0600), where a later start sends its call: "s" and the activation token
// that start was given, if any.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "platform/SingleInstance.h"

namespace tarvik::platform {

class InstanceLock : public SingleInstance {
public:
    // `runtimeParent` holds the private folder made when $XDG_RUNTIME_DIR is not usable.
    explicit InstanceLock(std::filesystem::path runtimeParent = "/tmp") : runtimeParent_(std::move(runtimeParent)) {}
    ~InstanceLock() override;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Where the lock goes when the runtime folder is unsafe or cannot be made: the user's data
    // folder, which every copy of this user shares too.
    void setFallbackFolder(const std::filesystem::path& folder) { fallback_ = folder; }

    bool acquire(const std::string& name) override;
    bool callOwner(const std::string& name, const std::string& activationToken) override;
    Waitable callWaitable() const override { return callFd_; }
    bool takeCalls() override;
    const std::string& activationToken() const override { return activationToken_; }
    // "<runtime folder>/<name>" (see runtimeFolder); empty, with the reason in *error, when
    // no safe runtime folder exists.
    static std::string lockPath(const std::string& name, std::string* error = nullptr);

private:
    // lockPath, or the lock in the fallback folder; empty with the reason when neither exists.
    std::string resolvedPath(const std::string& name, std::string* error) const;
    void listenForCalls(const std::string& lock);
    bool callAt(const std::string& lock, const std::string& activationToken) const;

    std::filesystem::path runtimeParent_;
    std::filesystem::path fallback_;
    int fd_ = -1;
    int callFd_ = -1;
    std::string callPath_;
    std::string activationToken_;
};

}  // namespace tarvik::platform
