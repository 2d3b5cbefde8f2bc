// The HID class headers of mingw-w64 in the order they need, with C linkage: unlike the
// Windows SDK's, they declare hid.dll's functions without an extern "C" block.
#pragma once

#include <windows.h>

extern "C" {
#include <hidusage.h>
// hidpi.h uses hidusage.h's types; hidsdi.h uses hidpi.h's.
#include <hidpi.h>
#include <hidsdi.h>
}
