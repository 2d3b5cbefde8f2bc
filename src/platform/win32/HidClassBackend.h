// HID access on Windows through the HID class driver: SetupAPI lists one interface path per
// top-level collection, hid.dll reads its identity and capabilities, and reports move through
// overlapped reads and writes on the collection's handle.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Hid.h"
#include "platform/win32/UniqueHandle.h"

namespace tarvik::platform {

// One open collection. Windows wants every transfer to be exactly the collection's report
// length (id byte included); the handle cuts or pads the caller's buffers to fit.
class HidClassHandle : public HidHandle {
public:
    // `path` names the device's mutex, which every program's handle of that collection shares.
    HidClassHandle(UniqueHandle device, const HidCapabilities& caps, const std::string& path);
    ~HidClassHandle() override;

    bool setFeature(std::span<const std::uint8_t> report) override;
    bool getFeature(std::span<std::uint8_t> report) override;
    std::size_t read(std::span<std::uint8_t> report) override;
    bool write(std::span<const std::uint8_t> report) override;
    HidEventRead readEvent(std::span<std::uint8_t> report, WakeEvent& wake) override;
    // A named mutex per collection path; a mutex belongs to a thread, so the sequences that take
    // it run on one thread from start to end, as the interface thread runs them.
    bool tryLockCommands() override;
    void unlockCommands() override;

private:
    enum class Outcome { Done, Woken, Failed };
    // Starts one overlapped read into `buffer` and waits for it, or for `wake` when given.
    Outcome overlappedRead(std::vector<std::uint8_t>& buffer, DWORD& got, WakeEvent* wake);

    UniqueHandle device_;
    HidCapabilities caps_;
    UniqueHandle commandMutex_;
    bool holdsCommands_ = false;
};

// What a failed open of a collection means: ERROR_ACCESS_DENIED and ERROR_SHARING_VIOLATION
// are Denied (the collection is there, but another program holds it without sharing, or this
// program's exclusive open met another's handle); anything else is Other.
HidOpenError hidOpenErrorOf(unsigned long win32Error);

class HidClassBackend : public HidBackend {
public:
    // Interface paths of every present HID collection, in SetupAPI's order.
    std::optional<std::vector<std::string>> enumerate() override;
    // Both open the collection without read or write rights, which Windows allows even for
    // collections the system holds (keyboards, mice), so the mouse shows up before any open.
    std::optional<HidIdentity> identity(const std::string& path) override;
    std::optional<HidCapabilities> capabilities(const std::string& path) override;
    // One path is one collection: collections() keeps the default, the one capabilities() reads.
    std::unique_ptr<HidHandle> open(const std::string& path, HidAccess access) override;
    // Denied when another program holds the collection (see hidOpenErrorOf).
    HidOpenError lastOpenError() const override { return lastOpenError_; }
    // "INSTANCE arrived FILETIME": the device instance and the moment it last arrived, which a
    // plug-in and every start of the system renew. Empty where the system keeps no arrival.
    std::string connectionId(const std::string& path) override;

private:
    HidOpenError lastOpenError_ = HidOpenError::None;
};

}  // namespace tarvik::platform
