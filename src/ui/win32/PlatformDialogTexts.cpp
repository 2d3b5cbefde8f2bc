// The dialog texts that name this system's parts, on Windows: the mouse is a HID device that
// another program may hold open.
#include "ui/TextCatalogue.h"

namespace tarvik {

const DialogTextRow* platformDialogRow(DialogText id) {
    static constexpr DialogTextRow kMouseNotOpenable{
        DialogText::MouseNotOpenableNote,
        "The gaming mouse is connected, but Windows refused to open it.\n\n"
        "Close other programs that configure the mouse, its vendor's tool included.\n\n"
        "Then unplug the mouse and plug it in again.",
        "游戏鼠标已连接，但 Windows 拒绝打开它。\n\n"
        "请关闭其他配置该鼠标的程序，包括厂商自带的工具。\n\n"
        "然后拔下鼠标，再重新插入。",
        "遊戲滑鼠已連接，但 Windows 拒絕開啟它。\n\n"
        "請關閉其他設定此滑鼠的程式，包括廠商附帶的工具。\n\n"
        "然後拔下滑鼠，再重新插入。"};
    return id == DialogText::MouseNotOpenableNote ? &kMouseNotOpenable : nullptr;
}

}  // namespace tarvik
