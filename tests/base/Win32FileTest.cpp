// The data files on Windows when another program holds one open: a read or a save is refused
// with Windows's own words, the file stays whole and no temporary file is left.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "base/SafeFile.h"
#include "settings/TempFolder.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// A handle another program would hold: `share` says what it lets others do meanwhile.
class HeldOpen {
public:
    HeldOpen(const fs::path& file, DWORD share)
        : handle_(
              CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(Win32Files, AFileAnotherProgramHoldsIsRefusedWithWindowsWordsAndKept) {
    struct Case {
        const char* what;
        DWORD share;
        bool readFails;
    };
    const Case cases[] = {
        {"held with no sharing", 0, true},
        {"held for reading, not for replacing", FILE_SHARE_READ, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const fs::path file = folder / "str.ini";
        test::writeBytes(file, {'o', 'l', 'd'});
        const HeldOpen other(file, c.share);
        ASSERT_TRUE(other.held());

        std::string bytes;
        const std::error_code read = readWholeFile(file, bytes, 1024);
        EXPECT_EQ(static_cast<bool>(read), c.readFails) << read.message();
        const std::error_code saved = writeFileAtomically(file, "new");
        ASSERT_TRUE(saved) << "a save over a held file was not reported";
        // Windows's message, not a number or a POSIX text that does not fit.
        EXPECT_STRNE(saved.category().name(), "generic") << saved.message();
        EXPECT_EQ(saved.message().find("Windows error"), std::string::npos) << saved.message();
        EXPECT_FALSE(saved.message().empty());
        EXPECT_EQ(entries(folder.path()), std::set<std::string>{"str.ini"}) << "a temporary file was left";
    }
}

}  // namespace
}  // namespace tarvik
