// Pointer settings through SystemParametersInfoW, saved to the profile and broadcast.
#include "platform/win32/SpiPointerSettings.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace tarvik::platform {
namespace {

// Every setter passes these flags, so each change is written to the user's profile and broadcast;
// the readers pass 0 instead.
constexpr UINT kSaveAndAnnounce = SPIF_UPDATEINIFILE | SPIF_SENDCHANGE;
constexpr int kSlowestMouseSpeed = 1;
constexpr int kDefaultMouseSpeed = 10;
constexpr int kFastestMouseSpeed = 20;
// SPI_GETMOUSE's threshold 1, threshold 2 and acceleration; Windows' own values for
// "Enhance pointer precision" on, and all zero for off.
constexpr std::array<int, 3> kAccelerationOn{6, 10, 1};
// The third value, the acceleration, is what getAccelProfile tests.
constexpr std::array<int, 3> kAccelerationOff{0, 0, 0};

std::string failure(const char* call) {
    // The code comes from GetLastError, so the message reports the failure of the call just made.
    return std::string(call) + " failed, error " + std::to_string(::GetLastError());
}

// Shared by all setters: `param` and `value` go to the uiParam and pvParam of
// SystemParametersInfoW as each action expects.
PointerResult set(UINT action, UINT param, void* value, const char* name) {
    if (::SystemParametersInfoW(action, param, value, kSaveAndAnnounce)) return PointerResult::done();
    return PointerResult::failed(failure(name));
}

}  // namespace

double SpiPointerSettings::desktopSpeedFromMouseSpeed(int mouseSpeed) {
    // Speed 1 maps to the slowest end instead of (1 - 10) / 10 = -0.9, so both ends of 1-20 meet
    // the ends of the scale; anything below 1 maps there too.
    if (mouseSpeed <= kSlowestMouseSpeed) return kSlowestPointerSpeed;
    return static_cast<double>(mouseSpeed - kDefaultMouseSpeed) / kDefaultMouseSpeed;
}

int SpiPointerSettings::mouseSpeedFromDesktopSpeed(double speed) {
    if (std::isnan(speed)) return kDefaultMouseSpeed;
    // For example, 0.35 gives round(13.5) = 14, and -1 gives 0, which is clamped up to 1; NaN was
    // already sent to the default of 10.
    const double mouseSpeed = std::round(kDefaultMouseSpeed + speed * kDefaultMouseSpeed);
    return static_cast<int>(std::clamp<double>(mouseSpeed, kSlowestMouseSpeed, kFastestMouseSpeed));
}

PointerRead<AccelProfile> SpiPointerSettings::getAccelProfile() {
    std::array<int, 3> params{};
    if (!::SystemParametersInfoW(SPI_GETMOUSE, 0, params.data(), 0))
        return PointerRead<AccelProfile>::failed(failure("SPI_GETMOUSE"));
    // Only the acceleration value decides; the thresholds are not checked.
    return PointerRead<AccelProfile>::of(params[2] != 0 ? AccelProfile::adaptive : AccelProfile::flat);
}

PointerResult SpiPointerSettings::setAccelProfile(AccelProfile profile) {
    // A copy, since the SPI_SETMOUSE pointer is not const and the constants cannot be handed over.
    std::array<int, 3> params = profile == AccelProfile::adaptive ? kAccelerationOn : kAccelerationOff;
    return set(SPI_SETMOUSE, 0, params.data(), "SPI_SETMOUSE");
}

PointerRead<double> SpiPointerSettings::getPointerSpeed() {
    int mouseSpeed = 0;
    if (!::SystemParametersInfoW(SPI_GETMOUSESPEED, 0, &mouseSpeed, 0))
        return PointerRead<double>::failed(failure("SPI_GETMOUSESPEED"));
    return PointerRead<double>::of(desktopSpeedFromMouseSpeed(mouseSpeed));
}

// SPI_SETMOUSESPEED takes the speed itself in place of the pointer.
PointerResult SpiPointerSettings::setPointerSpeed(double speed) {
    const auto value = static_cast<std::uintptr_t>(mouseSpeedFromDesktopSpeed(speed));
    return set(SPI_SETMOUSESPEED, 0, reinterpret_cast<void*>(value), "SPI_SETMOUSESPEED");
}

PointerRead<std::uint32_t> SpiPointerSettings::getWheelScrollLines() {
    UINT lines = 0;
    if (!::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        return PointerRead<std::uint32_t>::failed(failure("SPI_GETWHEELSCROLLLINES"));
    return PointerRead<std::uint32_t>::of(lines);
}

PointerResult SpiPointerSettings::setWheelScrollLines(std::uint32_t lines) {
    // The count goes in uiParam; pvParam stays null.
    return set(SPI_SETWHEELSCROLLLINES, lines, nullptr, "SPI_SETWHEELSCROLLLINES");
}

PointerRead<unsigned> SpiPointerSettings::getDoubleClickTime() {
    // No failure path: the value is returned as read.
    return PointerRead<unsigned>::of(::GetDoubleClickTime());
}

// SetDoubleClickTime alone would last until logoff; the SPI call also saves it.
PointerResult SpiPointerSettings::setDoubleClickTime(unsigned milliseconds) {
    return set(SPI_SETDOUBLECLICKTIME, milliseconds, nullptr, "SPI_SETDOUBLECLICKTIME");
}

}  // namespace tarvik::platform
