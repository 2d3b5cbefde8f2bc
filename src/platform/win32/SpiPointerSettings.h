// The Windows pointer settings through SystemParametersInfoW: pointer speed (1-20), the
// mouse acceleration thresholds of "Enhance pointer precision", wheel lines, double-click
// time. Every change is saved to the user's profile and announced to the running programs.
#pragma once

#include "platform/PointerSettings.h"

namespace tarvik::platform {

class SpiPointerSettings : public PointerSettings {
public:
    PointerControls controls() const override { return {true, true, true, true, true}; }

    // Adaptive while the acceleration of SPI_GETMOUSE is on.
    PointerRead<AccelProfile> getAccelProfile() override;
    PointerResult setAccelProfile(AccelProfile profile) override;
    PointerRead<double> getPointerSpeed() override;
    PointerResult setPointerSpeed(double speed) override;
    // WHEEL_PAGESCROLL is kScrollOneScreenLines.
    PointerRead<std::uint32_t> getWheelScrollLines() override;
    PointerResult setWheelScrollLines(std::uint32_t lines) override;
    PointerRead<unsigned> getDoubleClickTime() override;
    PointerResult setDoubleClickTime(unsigned milliseconds) override;

    // Windows' speed 1-20 (10 its default) on the -1..1 scale: speed s is (s - 10) / 10, and
    // speed 1, the slowest, is -1, so the ends and the default meet and every speed of 2-20
    // comes back as it went.
    static double desktopSpeedFromMouseSpeed(int mouseSpeed);
    // The nearest Windows speed, held to 1-20.
    static int mouseSpeedFromDesktopSpeed(double speed);
};

}  // namespace tarvik::platform
