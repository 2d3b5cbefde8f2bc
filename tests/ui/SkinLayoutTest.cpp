// Places of the skin layout that follow a rule rather than the art: the button lists.
#include "ui/SkinLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik::layout {
namespace {

bool overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A box's list opens right below its box, hides neither that box nor the OK, Apply and Cancel
// footer, and stays inside the key group (never over the DPI panel beside it).
TEST(SkinLayoutTest, ButtonListsHangBelowTheirBoxInsideTheKeyGroup) {
    for (int k = 0; k < kButtonBoxCount; ++k) {
        SCOPED_TRACE("box " + std::to_string(k + 1));
        const Rect list = buttonList(k), box = buttonBox(k);
        EXPECT_FALSE(overlaps(list, box));
        EXPECT_EQ(list.left, box.left);
        EXPECT_LE(list.top - box.bottom, 1);
        EXPECT_GE(list.top, box.bottom);
        EXPECT_LE(kKeyGroup.left, list.left);
        EXPECT_LE(list.right, kKeyGroup.right);
        EXPECT_LE(list.bottom, kKeyGroup.bottom);
        EXPECT_LE(list.bottom, kFooterTop);
        EXPECT_FALSE(overlaps(list, kDpiGroup));
        EXPECT_GE(list.height(), 10 * kListItemHeight);  // room for most of the list, the rest scrolls
    }
}

}  // namespace
}  // namespace tarvik::layout
