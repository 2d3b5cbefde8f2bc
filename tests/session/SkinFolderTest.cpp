// The skin named in "str.ini" is one folder of the skins folder: a name that leaves it, in any
// of the system's spellings, gives the default skin instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session/AppData.h"
#include "settings/TempFolder.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

TEST(SkinFolder, ANameThatLeavesTheSkinsFolderGivesTheDefaultSkin) {
    test::TempFolder folder;
    const fs::path skins = folder / "Skins";
    for (const char* name : {"Carbon", "Arctic"}) fs::create_directories(skins / name);
    fs::create_directories(folder / "elsewhere");
    const AppData data(dataPathsIn(folder / "data"), skins);
    struct Case {
        std::string name;
        fs::path expected;
    };
    const Case cases[] = {
        {"Arctic", skins / "Arctic"},
        {"Missing", skins / "Carbon"},
        {"", skins / "Carbon"},
        {"..", skins / "Carbon"},
        {"../elsewhere", skins / "Carbon"},
        {(folder / "elsewhere").string(), skins / "Carbon"},
#ifdef _WIN32
        {"..\\elsewhere", skins / "Carbon"},
        {"C:elsewhere", skins / "Carbon"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(data.skinFolder(c.name), c.expected);
    }
}

}  // namespace
}  // namespace tarvik
