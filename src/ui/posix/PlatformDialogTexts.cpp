// The dialog texts that name this system's parts, on Linux: the mouse's /dev/hidraw device and
// the udev rule that lets a user open it.
#include "ui/TextCatalogue.h"

namespace tarvik {

// Looks up the Linux wording for a dialog text that names parts of the system. Only
// MouseNotOpenableNote has a row here, and every other id gets nullptr, so callers must check for
// null before reading the row.
const DialogTextRow* platformDialogRow(DialogText id) {
    // Being static constexpr, the row is built at compile time and lives for the whole run, so the
    // returned pointer stays valid. Its three texts are English, Simplified Chinese and
    // Traditional Chinese, and the shell command line must stay the same in all three.
    static constexpr DialogTextRow kMouseNotOpenable =
        DialogTextRow{DialogText::MouseNotOpenableNote,
                      "The gaming mouse is connected, but this user may not open it.\n\n"
                      "Its /dev/hidraw device needs the udev rule \"70-tarvik.rules\".\n"
                      "The Tarvik package installs it in /usr/lib/udev/rules.d; from the source tree, run:\n"
                      "sudo cp packaging/70-tarvik.rules /etc/udev/rules.d/ && sudo udevadm control --reload\n\n"
                      "Then unplug the mouse and plug it in again.",
                      "游戏鼠标已连接，但当前用户无权打开它。\n\n"
                      "它的 /dev/hidraw 设备需要 udev 规则“70-tarvik.rules”。\n"
                      "Tarvik 软件包会把它装到 /usr/lib/udev/rules.d；在源代码目录中请运行：\n"
                      "sudo cp packaging/70-tarvik.rules /etc/udev/rules.d/ && sudo udevadm control --reload\n\n"
                      "然后拔下鼠标，再重新插入。",
                      "遊戲滑鼠已連接，但目前的使用者無權開啟它。\n\n"
                      "它的 /dev/hidraw 裝置需要 udev 規則「70-tarvik.rules」。\n"
                      "Tarvik 套件會把它裝到 /usr/lib/udev/rules.d；在原始碼目錄中請執行：\n"
                      "sudo cp packaging/70-tarvik.rules /etc/udev/rules.d/ && sudo udevadm control --reload\n\n"
                      "然後拔下滑鼠，再重新插入。"};
    // Any other id falls through to nullptr.
    return id == DialogText::MouseNotOpenableNote ? &kMouseNotOpenable : nullptr;
}

}  // namespace tarvik
