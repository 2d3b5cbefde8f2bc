// The palette of the standard windows (message boxes, the color chooser) and of scroll bars,
// taken from the skin so they look like the rest of the program on a dark or a light skin.
#pragma once

#include <QPalette>

#include <optional>

#include "ui/TextContrast.h"

namespace tarvik::ui {

// The palette the skin's declared face and accent give; nullopt when the skin declares none.
std::optional<QPalette> skinPalette(const SkinColors& colors);
// Makes it the application's palette; a skin that declares none leaves the desktop's.
void applySkinPalette(const SkinColors& colors);

}  // namespace tarvik::ui
