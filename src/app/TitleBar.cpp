// Where the window can be dragged.
#include "app/TitleBar.h"

#include <algorithm>

namespace tarvik {

bool isDragPoint(int x, int y) {
    if (!kDragStrip.contains(x, y)) return false;
    const auto on = [&](const TitleBarRow& row) { return row.rect.contains(x, y); };
    return std::none_of(kTitleBarRows.begin(), kTitleBarRows.end(), on) &&
           std::none_of(kFooterRows.begin(), kFooterRows.end(), on);
}

}  // namespace tarvik
