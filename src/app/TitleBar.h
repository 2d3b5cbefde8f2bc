// The main window's frame controls as data: the title bar's buttons and page tabs, then the
// footer's help link and OK, Apply, Cancel, in reading order, with their places, images and
// captions. The window makes each a row; the title strip outside them drags the window.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "ui/SkinLayout.h"
#include "ui/TextRows.h"

namespace tarvik {

enum class TitleBarRegion { Skins, Hide, Exit, BasicTab, AdvancedTab, WebLink, Ok, Apply, Cancel };

struct TitleBarRow {
    TitleBarRegion region;
    std::string_view id;  // the row's id
    layout::Rect rect;
    // Images drawn in the normal and hover state ("" for a control without images).
    std::string_view normalImage, overImage;
    std::optional<TextRow> captionRow;  // catalogue row of the caption drawn on the button
    // A click on OK or Apply also reaches the button that shares its edge (x = 666 or 770):
    // both run, the left one first.
    bool clickGoesOn = false;
};

inline constexpr std::array<TitleBarRow, 5> kTitleBarRows{{
    {TitleBarRegion::Skins, "skins", layout::kSkins, "/button-Skins-normal.png", "/button-Skins-over.png", {}},
    {TitleBarRegion::Hide, "hide", layout::kHide, "/button-min-normal.png", "/button-min-over.png", {}},
    {TitleBarRegion::Exit, "exit", layout::kExit, "/button-close-normal.png", "/button-close-over.png", {}},
    {TitleBarRegion::BasicTab,
     "tab.basic",
     layout::kBasicTab,
     "/button-PrePage-normal.png",
     "/button-PrePage-over.png",
     {}},
    {TitleBarRegion::AdvancedTab,
     "tab.advanced",
     layout::kAdvancedTab,
     "/button-NextPage-normal.png",
     "/button-NextPage-over.png",
     {}},
}};

inline constexpr std::array<TitleBarRow, 4> kFooterRows{{
    {TitleBarRegion::WebLink, "help", layout::kWebLink, "", "", {}},
    {TitleBarRegion::Ok, "ok", layout::kOk, "/button-normal.png", "/button-over.png", TextRow::Ok, true},
    {TitleBarRegion::Apply, "apply", layout::kApply, "/button-normal.png", "/button-over.png", TextRow::Apply, true},
    {TitleBarRegion::Cancel, "cancel", layout::kCancel, "/button-normal.png", "/button-over.png", TextRow::Cancel},
}};

// The title strip the window can be dragged by: the top band, outside every title-bar control.
inline constexpr layout::Rect kDragStrip{0, 0, 10000, 50};
bool isDragPoint(int x, int y);

}  // namespace tarvik
