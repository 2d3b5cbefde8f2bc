// The interface texts in three languages: the 91 rows of the main window's catalogue and the
// few texts each secondary dialog keeps for itself.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "ui/Language.h"
#include "ui/TextRows.h"

namespace tarvik {

// Holds one text in its three languages. Catalogue rows are stored this way, and dialogText builds
// one from a DialogTextRow, so both tables pick their language through the same in().
struct TextRow3 {
    // English. in() also returns it for any language value its switch does not list, so it is the
    // fallback column.
    std::string_view en;
    // Simplified Chinese, returned for LanguageId::CHS.
    std::string_view chs;
    // Traditional Chinese, returned for LanguageId::CHT.
    std::string_view cht;

    // Picks a column with a plain switch and no lookup, so it also works in constant expressions.
    // An empty column comes back empty: in() does not fall back to English for it. Example: on row
    // 49, in(CHT) gives "巨集" and in(EN) gives "Macro Key".
    constexpr std::string_view in(LanguageId language) const {
        switch (language) {
        case LanguageId::CHS: return chs;
        case LanguageId::CHT: return cht;
        // EN breaks rather than returning, so the single return below serves English and any
        // unlisted value alike.
        case LanguageId::EN: break;
        }
        return en;
    }
};

// Row 52, the same in every language.
// The web link opens Tarvik's own help page, the README the package installs; the build
// passes its installed location.
#ifndef TARVIK_HELP_PAGE
#define TARVIK_HELP_PAGE "file:///usr/share/doc/tarvik/README.md"
#endif
// All three columns of row 52 are this one view, so that row does not change with the language.
// The value is TARVIK_HELP_PAGE, which the build can define before this header; otherwise the
// default just above applies. It views a string literal, so it stays valid for the whole run.
inline constexpr std::string_view kMakerWebAddress = TARVIK_HELP_PAGE;

// Sizes both kCatalogue and TextCatalogue::texts_, and bounds the row numbers text() accepts to 1
// through this value. The .cpp asserts that TextRow::CaptionSection equals it, so growing the
// catalogue also means moving that last row name.
constexpr std::size_t kCatalogueRows = 91;

// Row n of the catalogue is element n - 1. The English texts of rows 57-60 end with a blank.
inline constexpr std::array<TextRow3, kCatalogueRows> kCatalogue = {{
    {"Basic Settings", "基本设置", "基本設置"},                                                               // 1
    {"Advanced Settings", "高级设置", "高級設置"},                                                            // 2
    {"Color Setting", "颜色设置", "顏色設置"},                                                                // 3
    {"OK", "确定", "確定"},                                                                                   // 4
    {"Apply", "应用", "應用"},                                                                                // 5
    {"Cancel", "取消", "取消"},                                                                               // 6
    {"Key Setting", "按键设置", "按鍵設置"},                                                                  // 7
    {"Report Rate Setting", "报告率设置", "報告率設置"},                                                      // 8
    {"DPI Setting", "DPI设置", "DPI設置"},                                                                    // 9
    {"Default", "按键恢复", "按鍵恢復"},                                                                      // 10
    {"Key Configuration 1", "按键配置1", "按鍵配置1"},                                                        // 11
    {"Key Configuration 2", "按键配置2", "按鍵配置2"},                                                        // 12
    {"Key Configuration 3", "按键配置3", "按鍵配置3"},                                                        // 13
    {"Key Configuration 4", "按键配置4", "按鍵配置4"},                                                        // 14
    {"Auxiliary LED Setting", "辅灯设置", "輔燈設置"},                                                        // 15
    {"As Respiration LED", "设为呼吸灯", "設為呼吸燈"},                                                       // 16
    {"As Heart Beat LED", "设为心跳灯", "設為心跳燈"},                                                        // 17
    {"As Key Group Switch LED", "设为按键组切换灯", "設為按鍵群組切換燈"},                                    // 18
    {"DPI Effect", "DPI显示特效", "DPI顯示特效"},                                                             // 19
    {"Mode", "模式", "模式"},                                                                                 // 20
    {"Parameter", "参数", "參數"},                                                                            // 21
    {"Speed", "速度:请调整灯光显示速度", "速度"},                                                             // 22
    {"Brightness", "亮度:请调整灯光显示亮度", "亮度"},                                                        // 23
    {"Effect", "效果", "效果"},                                                                               // 24
    {"Off", "关闭模式", "關閉模式"},                                                                          // 25
    {"Standard", "标准模式", "標準模式"},                                                                     // 26
    {"Respiration", "呼吸模式", "呼吸模式"},                                                                  // 27
    {"Neon", "霓虹模式", "霓虹模式"},                                                                         // 28
    {"Non-Disolay", "关闭", "關閉"},                                                                          // 29
    {"RGB Effect", "RGB效果", "RGB效果"},                                                                     // 30
    {"RGB Flash", "RGB闪烁", "RGB閃爍"},                                                                      // 31
    {"RGB Fixed On", "RGB常亮", "RGB常亮"},                                                                   // 32
    {"Left Click", "左键", "左鍵"},                                                                           // 33
    {"Right Click", "右键", "右鍵"},                                                                          // 34
    {"Mid Click", "中键", "中鍵"},                                                                            // 35
    {"Forward", "前进方向键", "前進方向鍵"},                                                                  // 36
    {"Backward", "后退方向键", "後退方向鍵"},                                                                 // 37
    {"Triple-click", "三连发", "三連發"},                                                                     // 38
    {"DPI Switch", "DPI切换", "DPI切換"},                                                                     // 39
    {"Report Rate Switch", "报告率切换", "報告率切換"},                                                       // 40
    {"Shift", "Shift", "Shift"},                                                                              // 41
    {"RGB On/Off", "RGB打开/关闭", "RGB打開/關閉"},                                                           // 42
    {"Windows", "Windows", "Windows"},                                                                        // 43
    {"Multimedia", "多媒体", "多媒體"},                                                                       // 44
    {"-Play/Pause", "-播放/暂停", "-播放/暫停"},                                                              // 45
    {"Fire Key", "火力键", "火力鍵"},                                                                         // 46
    {"Single Key", "单键", "單鍵"},                                                                           // 47
    {"Combo Key", "组合键", "複合鍵"},                                                                        // 48
    {"Macro Key", "宏", "巨集"},                                                                              // 49
    {"Key Off", "按键关闭", "按鍵關閉"},                                                                      // 50
    {"Left key must be selected!", "左键功能必须选择！", "左鍵功能必須選擇！"},                               // 51
    {kMakerWebAddress, kMakerWebAddress, kMakerWebAddress},                                                   // 52
    {"Switch report rate into 1000HZ", "报告率切换到1000HZ", "報告率切換到1000HZ"},                           // 53
    {"Switch report rate into 500HZ", "报告率切换到500HZ", "報告率切換到500HZ"},                              // 54
    {"Switch report rate into 250HZ", "报告率切换到250HZ", "報告率切換到250HZ"},                              // 55
    {"Switch report rate into 125HZ", "报告率切换到125HZ", "報告率切換到125HZ"},                              // 56
    {"Switch DPI into the first stage ", "DPI切换到第一段", "DPI切換到第一段"},                               // 57
    {"Switch DPI into the second stage ", "DPI切换到第二段", "DPI切換到第二段"},                              // 58
    {"Switch DPI into the third stage ", "DPI切换到第三段", "DPI切換到第三段"},                               // 59
    {"Switch DPI into the fourth stage ", "DPI切换到第四段", "DPI切換到第四段"},                              // 60
    {"Switch to key matrix 1", "切换到按键组1", "切換到按鍵群組1"},                                           // 61
    {"Switch to key matrix 2", "切换到按键组2", "切換到按鍵群組2"},                                           // 62
    {"Switch to key matrix 3", "切换到按键组3", "切換到按鍵群組3"},                                           // 63
    {"Switch to key matrix 4", "切换到按键组4", "切換到按鍵群組4"},                                           // 64
    {"Switch to macro key", "切换到宏", "切換到巨集"},                                                        // 65
    {"Exit", "退出", "退出"},                                                                                 // 66
    {"The system did not detect the gaming mouse!", "系统没有检测到游戏鼠标！", "系統沒有檢測到遊戲滑鼠！"},  // 67
    {"The system detect the gaming mouse.", "系统检测到游戏鼠标。", "系統檢測到遊戲滑鼠。"},                  // 68
    {"Mouse Speed", "鼠标移动速度", "滑鼠移動速度"},                                                          // 69
    {"Scrolling Speed", "鼠标滚动速度", "滑鼠滾動速度"},                                                      // 70
    {"Double-Click Speed", "鼠标双击速度", "滑鼠雙擊速度"},                                                   // 71
    {"Macro Setting", "宏设置", "巨集設置"},                                                                  // 72
    {"Select Macro", "选择宏", "選擇巨集"},                                                                   // 73
    {"Key Press Sequence", "按键序列", "按鍵序列"},                                                           // 74
    {"Record Option", "录制选项", "錄製選項"},                                                                // 75
    {"Enhance Pointer Precision", "提高指针准确度", "提高指針準確度"},                                        // 76
    {"Scroll One Screen", "一次滚动一个屏幕", "一次滾動一個螢幕"},                                            // 77
    {"Default", "恢复默认", "恢復默認"},                                                                      // 78
    {"Macro Name", "宏名称", "巨集名稱"},                                                                     // 79
    {"Start Recording", "开始录制", "開始錄製"},                                                              // 80
    {"Stop Recording", "停止录制", "停止錄製"},                                                               // 81
    {"Loop Times", "循环次数", "迴圈次數"},                                                                   // 82
    {"Insert A Mouse Event", "插入一个鼠标事件", "插入一個滑鼠事件"},                                         // 83
    {"New", "新建", "新建"},                                                                                  // 84
    {"Delete", "删除", "刪除"},                                                                               // 85
    {"Confirm", "确认", "確認"},                                                                              // 86
    {"Macro name is blank", "宏名称为空", "巨集名稱為空"},                                                    // 87
    {"Macro name already exists", "宏名称已经存在", "巨集名稱已經存在"},                                      // 88
    {"Press Ctrl+Break key to stop recording", "按Ctrl+Break可以停止录制", "按Ctrl+Break可以停止錄製"},       // 89
    {"It doesn’t start recording, unnecessary to press Stop key!", "没有开始录制,点击停止录制按钮没有意义！",
     "沒有開始錄製，點擊停止錄製按鈕沒有意義！"},  // 90
    {"Setting-EN", "Setting-CHS", "Setting-CHT"},  // 91
}};

namespace detail {
// Not constexpr: reaching it while evaluating catalogueRow at compile time stops the build.
void catalogueNameIsUnknownOrAmbiguous();
}  // namespace detail

// The row whose English text is `english`, for tables that hold English labels. Used at compile
// time, an unknown text or one that two rows share ("Default" is rows 10 and 78) does not compile.
constexpr TextRow catalogueRow(std::string_view english) {
    // Holds the 1-based row number of the match so far. 0 means no match yet, and it is free for
    // that because row numbers start at 1.
    int found = 0;
    // Scans every row instead of stopping at the first match, so that a second match can be
    // detected.
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        // string_view equality compares characters, so the search goes by content. It is exact, so
        // the trailing blank on the English texts of rows 57-60 must be part of the name given.
        if (kCatalogue[i].en == english) {
            // A second hit is a duplicate. Tracing "Default": i = 9 sets found to 10, then i = 77
            // arrives here with found != 0. In a constant evaluation, the call to a non-constexpr
            // function ends the build. At run time the call returns and the loop goes on, so the
            // later row, 78, wins.
            if (found != 0) {
                detail::catalogueNameIsUnknownOrAmbiguous();
            }
            found = static_cast<int>(i) + 1;
        }
    }
    // No row matched. At compile time this also stops the build. At run time the result is TextRow
    // 0, which TextCatalogue::text treats as outside 1-91 and answers with an empty text.
    if (found == 0) {
        detail::catalogueNameIsUnknownOrAmbiguous();
    }
    // Converts the 1-based number straight to TextRow, which uses the same numbering as
    // kCatalogue's row comments: row n is element n - 1.
    return static_cast<TextRow>(found);
}

// Every row in the language of the run, filled once at start-up.
class TextCatalogue {
public:
    // Fills texts_ by transforming kCatalogue in order, passing each row through in(language), so
    // texts_[i] is row i + 1 in that language. The views point at the constant literals of
    // kCatalogue; the catalogue owns no text and copies no characters.
    explicit TextCatalogue(LanguageId language);
    // Fixed at construction. There is no setter, so another language means building another
    // TextCatalogue.
    LanguageId language() const { return language_; }
    // Empty text for a row number outside 1-91.
    std::string_view text(TextRow row) const;
    // The "str.ini" section that holds the button captions of this language.
    std::string_view captionSection() const { return text(TextRow::CaptionSection); }

private:
    // The language passed to the constructor, kept only so language() can report it.
    LanguageId language_;
    // Starts as empty views. The constructor overwrites every one of them, one per catalogue row.
    std::array<std::string_view, kCatalogueRows> texts_{};
};

// Builds and returns the catalogue for the given language; it does nothing beyond calling the
// constructor.
TextCatalogue ApplyCatalogue(LanguageId language);

// The texts of the secondary dialogs (key capture, fire key, macro choice, delay, skins) and
// the main window's notes where the Basic page stands while the mouse cannot be used.
enum class DialogText {
    // Values start at 0 and must keep the order of kDialogTexts. dialogText indexes that table by
    // the value, and a static_assert in the .cpp checks that each row's id equals its index, so a
    // new text goes into both places at the same position.
    Ok,
    Cancel,
    SingleKeyPrompt,
    FireSpeedLabel,
    FireCountLabel,
    FireNotesHeading,
    // The speed and count notes quote their ranges, 5-255 and 0-255 with 0 ending firing on
    // release, inside the translated strings. A changed range therefore means editing all three
    // columns of each note.
    FireSpeedNote,
    FireCountNote,
    MacroPrompt,
    RepeatUntilCountOrKey,  // repeat mode 1
    RepeatUntilKey,         // repeat mode 2
    RepeatWhileHeld,        // repeat mode 3
    DelayPrompt,
    // The range 20-10000 appears only inside this row's strings, in all three languages.
    DelayRange,
    SkinsPrompt,
    // Shown where the Basic page would stand when no mouse is found; the text tells the user the
    // settings appear once the mouse is connected.
    NoMouseNote,
    // Its shared row is empty in every language, and the words come from platformDialogRow. On a
    // system whose platformDialogRow returns nullptr for it, the text is empty.
    MouseNotOpenableNote,
    // Appended for the desktop port; %1 is the control's caption.
    ControlUnavailable,
    HelpPageMissing,  // %1 is the place looked at
    HelpLinkLabel,
    HelpPageNotOpened,  // %1 is the page's path, to open by hand
    ColorHardToRead,    // a picked text color that falls below the readable contrast somewhere
    // Title for informational notices; BalloonWarning is the title for warning notices.
    BalloonInfo,        // the titles of the notice balloons
    BalloonWarning,
    // An Apply, OK or profile load the mouse did not take whole: %1 commands that went through
    // of %2 (ProfileIncomplete: %1 the profile, %2 of %3).
    ApplyIncomplete,
    // Says the mouse got none of the settings because another program held it, and that the
    // settings are still saved.
    ApplyMouseBusy,
    // Here %1 is the profile name and %2 of %3 are the counts. The Chinese rows again name %3
    // before %2.
    ProfileIncomplete,
    // Names of drawn controls without a caption, for screen readers; %1 is a number.
    SkinsButton,
    HideButton,
    CloseButton,
    ButtonBoxName,
    DpiStageSlider,
    DpiStageSelect,
    DpiStageColor,
    ComboModifierLabel,
    ComboKeyLabel,
    FireChoiceLabel,
    ChoiceLabel,
    PressKeyHint,
    // The profile chooser, the tray's profile entries and their questions; %1 is a profile name.
    ProfileLabel,
    // The entry for no profile chosen, written in parentheses in every language.
    ProfileNone,
    ProfileSaveAs,
    ProfileRename,
    ProfileDelete,
    ProfileNamePrompt,
    ProfileApplied,
    // Unlike ProfileApplied, this says the profile is loaded but reaches the mouse only with the
    // next Apply.
    ProfileLoadedOnly,
    ProfileReplace,
    ProfileDeleteConfirm,
    ProfileDeleteActive,
    ProfileDropEdits,
    // Asks whether to show a profile another program loaded, which drops the changes not yet
    // applied.
    ProfileLoadedElsewhere,
    // The way back to the window from the tray, and the login entry's switch; %1 says what failed.
    TrayShow,
    StartWithDesktop,
    // %1 reports what failed, and the text then asks the user to make that place writable.
    StartWithDesktopFailed,
    // Automatic switching: the profile menu's entry, the tray's tick, and what a switch waits
    // for; %1 is the program in front, %2 its profile.
    AutoSwitchMenu,
    AutoSwitchTray,
    // %1 is the program in front and %2 its profile; the text says the switch waits for Apply or
    // Cancel.
    AutoSwitchWaitsForEdits,
    // %1 names the program and %2 a profile that does not exist; the text says no switch happens.
    AutoSwitchMissingProfile,
};

// Has the same three columns as TextRow3 plus the id. Lookup goes by index, not by id; the id is
// there so the compile-time check can confirm the table's order.
struct DialogTextRow {
    // Must equal this row's index in kDialogTexts.
    DialogText id;
    std::string_view en;
    std::string_view chs;
    std::string_view cht;
};

// Its type and size are deduced from the initializers. dialogText reads element
// static_cast<size_t>(id) directly, so the row for each DialogText value must sit at that value's
// position.
inline constexpr std::array kDialogTexts = {
    DialogTextRow{DialogText::Ok, "OK", "确定", "確定"},
    DialogTextRow{DialogText::Cancel, "Cancel", "取消", "取消"},
    DialogTextRow{DialogText::SingleKeyPrompt, "Please enter a key", "请输入一个按键", "請輸入一個按鍵"},
    DialogTextRow{DialogText::FireSpeedLabel, "Speed", "速度", "速度"},
    DialogTextRow{DialogText::FireCountLabel, "Times", "次数", "次數"},
    DialogTextRow{DialogText::FireNotesHeading, "Illustration:", "说明:", "說明:"},
    DialogTextRow{DialogText::FireSpeedNote, "Speed (value range 5-255, with smaller values faster)",
                  "速度(数值范围5-255，数值越小速度越快)", "速度(數值範圍5-255，數值越小速度越快)"},
    DialogTextRow{DialogText::FireCountNote,
                  "Times (value range 0-255,0 indicates fire key to end when the key released)",
                  "次数(数值范围0-255，0表示按键放开火力键结束)", "次數(數值範圍0-255，0表示按鍵放開火力鍵結束)"},
    DialogTextRow{DialogText::MacroPrompt, "Please select a macro", "请从列表框选择一个宏", "請從清單方塊選擇一個巨集"},
    DialogTextRow{DialogText::RepeatUntilCountOrKey, "Repeat a specified number of times or press any key to end",
                  "重复指定次数或按任意键结束", "重複指定次數或按任意鍵結束"},
    DialogTextRow{DialogText::RepeatUntilKey, "Repeat until press any key to end", "重复直到按任意键结束",
                  "重複直到按任意鍵結束"},
    DialogTextRow{DialogText::RepeatWhileHeld, "Repeat until the key is released", "重复直到该按键松开结束",
                  "重複直到該按鍵鬆開結束"},
    DialogTextRow{DialogText::DelayPrompt, "Please enter a delay", "请输入一个延时", "請輸入一個延時"},
    DialogTextRow{DialogText::DelayRange, "(value range 20-10000)", "(数值范围 20-10000)", "(數值範圍 20-10000)"},
    DialogTextRow{DialogText::SkinsPrompt, "Please click to set the UI text color", "请点击设置UI文本颜色",
                  "請點擊設置UI文本顏色"},
    DialogTextRow{
        DialogText::NoMouseNote,
        "No gaming mouse was found.\n\nPlug the mouse in: its settings appear here as soon as it is connected.",
        "没有找到游戏鼠标。\n\n请插入鼠标：连接后这里就会显示它的设置。",
        "沒有找到遊戲滑鼠。\n\n請插入滑鼠：連接後這裡就會顯示它的設定。"},
    // How this system lets a user open the mouse: platformDialogRow has the words.
    DialogTextRow{DialogText::MouseNotOpenableNote, {}, {}, {}},
    DialogTextRow{DialogText::ControlUnavailable, "%1: not available on this desktop", "%1：此桌面不提供该设置",
                  "%1：此桌面不提供該設定"},
    DialogTextRow{DialogText::HelpPageMissing, "The help page was not found: %1", "找不到帮助页面：%1",
                  "找不到說明頁面：%1"},
    DialogTextRow{DialogText::HelpLinkLabel, "Tarvik help", "Tarvik 帮助", "Tarvik 說明"},
    DialogTextRow{DialogText::HelpPageNotOpened,
                  "No program on this desktop opened the help page. Open it yourself, it is here:\n%1",
                  "此桌面没有程序能打开帮助页面。请自行打开，它位于：\n%1",
                  "此桌面沒有程式能開啟說明頁面。請自行開啟，它位於：\n%1"},
    DialogTextRow{DialogText::ColorHardToRead,
                  "This color is hard to read on some parts of the skin. The texts there keep a readable shade of it.",
                  "此颜色在皮肤的某些部分难以辨认，那里的文字将使用它的易读色调。",
                  "此顏色在皮膚的某些部分難以辨認，那裡的文字將使用它的易讀色調。"},
    DialogTextRow{DialogText::BalloonInfo, "Info", "信息", "資訊"},
    DialogTextRow{DialogText::BalloonWarning, "Warning", "警告", "警告"},
    DialogTextRow{DialogText::ApplyIncomplete,
                  "The mouse did not get all the settings: only %1 of %2 commands went through. The settings are "
                  "saved. Plug the mouse back in and press Apply again.",
                  "鼠标没有收到全部设置：%2 条命令中只有 %1 条送达。设置已保存。请重新插好鼠标，再按一次“应用”。",
                  "滑鼠沒有收到全部設定：%2 條命令中只有 %1 條送達。設定已儲存。請重新插好滑鼠，再按一次「應用」。"},
    DialogTextRow{DialogText::ApplyMouseBusy,
                  "Another program was using the mouse, so it got none of the settings. The settings are saved. "
                  "Press Apply again when the other program is done.",
                  "另一个程序正在使用鼠标，鼠标没有收到任何设置。设置已保存。请在另一个程序结束后再按一次“应用”。",
                  "另一個程式正在使用滑鼠，滑鼠沒有收到任何設定。設定已儲存。請在另一個程式結束後再按一次「應用」。"},
    DialogTextRow{
        DialogText::ProfileIncomplete,
        "Profile %1 is loaded, but the mouse did not get all of it: only %2 of %3 commands went through. "
        "Plug the mouse back in and press Apply.",
        "已载入配置文件 %1，但鼠标没有收到全部设置：%3 条命令中只有 %2 条送达。请重新插好鼠标，然后按“应用”。",
        "已載入設定檔 %1，但滑鼠沒有收到全部設定：%3 條命令中只有 %2 條送達。請重新插好滑鼠，然後按「應用」。"},
    DialogTextRow{DialogText::SkinsButton, "Skins", "皮肤", "皮膚"},
    DialogTextRow{DialogText::HideButton, "Hide", "隐藏", "隱藏"},
    DialogTextRow{DialogText::CloseButton, "Close", "关闭", "關閉"},
    DialogTextRow{DialogText::ButtonBoxName, "Button %1", "按键 %1", "按鍵 %1"},
    DialogTextRow{DialogText::DpiStageSlider, "DPI stage %1", "DPI 档位 %1", "DPI 檔位 %1"},
    DialogTextRow{DialogText::DpiStageSelect, "Use DPI stage %1", "启用 DPI 档位 %1", "啟用 DPI 檔位 %1"},
    DialogTextRow{DialogText::DpiStageColor, "Color of DPI stage %1", "DPI 档位 %1 的颜色", "DPI 檔位 %1 的顏色"},
    DialogTextRow{DialogText::ComboModifierLabel, "Modifier", "修饰键", "修飾鍵"},
    DialogTextRow{DialogText::ComboKeyLabel, "Key %1", "按键 %1", "按鍵 %1"},
    DialogTextRow{DialogText::FireChoiceLabel, "Key to fire", "连发按键", "連發按鍵"},
    DialogTextRow{DialogText::ChoiceLabel, "Function", "功能", "功能"},
    DialogTextRow{DialogText::PressKeyHint, "Space: wait for a key; the next key pressed is taken, Tab included",
                  "空格：等待按键；下一个按下的键（包括 Tab）即被采用",
                  "空白鍵：等待按鍵；下一個按下的鍵（包括 Tab）即被採用"},
    DialogTextRow{DialogText::ProfileLabel, "Profile", "配置文件", "設定檔"},
    DialogTextRow{DialogText::ProfileNone, "(none)", "（无）", "（無）"},
    DialogTextRow{DialogText::ProfileSaveAs, "Save As...", "另存为...", "另存為..."},
    DialogTextRow{DialogText::ProfileRename, "Rename...", "重命名...", "重新命名..."},
    DialogTextRow{DialogText::ProfileDelete, "Delete...", "删除...", "刪除..."},
    DialogTextRow{DialogText::ProfileNamePrompt, "Profile name:", "配置文件名称：", "設定檔名稱："},
    DialogTextRow{DialogText::ProfileApplied, "Profile %1 applied", "已应用配置文件 %1", "已套用設定檔 %1"},
    DialogTextRow{DialogText::ProfileLoadedOnly, "Profile %1 loaded; it reaches the mouse with the next Apply",
                  "已载入配置文件 %1，下次应用时写入鼠标", "已載入設定檔 %1，下次套用時寫入滑鼠"},
    DialogTextRow{DialogText::ProfileReplace, "A profile named %1 exists. Replace it?",
                  "已存在名为 %1 的配置文件。要替换它吗？", "已存在名為 %1 的設定檔。要取代它嗎？"},
    DialogTextRow{DialogText::ProfileDeleteConfirm, "Delete profile %1?", "要删除配置文件 %1 吗？",
                  "要刪除設定檔 %1 嗎？"},
    DialogTextRow{DialogText::ProfileDeleteActive,
                  "%1 is the profile in use. Delete it anyway? The settings in use stay as they are.",
                  "%1 是正在使用的配置文件。仍要删除吗？正在使用的设置保持不变。",
                  "%1 是正在使用的設定檔。仍要刪除嗎？正在使用的設定維持不變。"},
    DialogTextRow{DialogText::ProfileDropEdits, "The changes not yet applied will be lost. Load profile %1?",
                  "尚未应用的更改将会丢失。要载入配置文件 %1 吗？", "尚未套用的變更將會遺失。要載入設定檔 %1 嗎？"},
    DialogTextRow{DialogText::ProfileLoadedElsewhere,
                  "Profile %1 was loaded by another program. Show it and drop the changes not yet applied?",
                  "另一个程序载入了配置文件 %1。要显示它并放弃尚未应用的更改吗？",
                  "另一個程式載入了設定檔 %1。要顯示它並放棄尚未套用的變更嗎？"},
    DialogTextRow{DialogText::TrayShow, "Show Tarvik", "显示 Tarvik", "顯示 Tarvik"},
    DialogTextRow{DialogText::StartWithDesktop, "Start with the desktop", "随桌面启动", "隨桌面啟動"},
    DialogTextRow{DialogText::StartWithDesktopFailed,
                  "\"Start with the desktop\" could not be changed: %1\n\nMake that place writable for you, then try "
                  "again.",
                  "无法更改“随桌面启动”：%1\n\n请确保您可以写入该位置，然后重试。",
                  "無法變更「隨桌面啟動」：%1\n\n請確認您可以寫入該位置，然後再試一次。"},
    DialogTextRow{DialogText::AutoSwitchMenu, "Switch automatically…", "自动切换…", "自動切換…"},
    DialogTextRow{DialogText::AutoSwitchTray, "Switch profiles automatically", "自动切换配置文件", "自動切換設定檔"},
    DialogTextRow{DialogText::AutoSwitchWaitsForEdits,
                  "%1 is in front: profile %2 waits until the changes are applied or cancelled",
                  "%1 在前台：配置文件 %2 将在应用或取消更改后切换", "%1 在前景：設定檔 %2 將在套用或取消變更後切換"},
    DialogTextRow{DialogText::AutoSwitchMissingProfile,
                  "The rule for %1 names profile %2, which does not exist: nothing is switched",
                  "%1 的规则所指定的配置文件 %2 不存在：不会切换", "%1 的規則所指定的設定檔 %2 不存在：不會切換"},
};

// Uses platformDialogRow(id) when it returns a row, otherwise kDialogTexts at the id's index. It
// then copies the three columns into a TextRow3 and returns the column that in() picks. Example:
// MouseNotOpenableNote in CHT comes from the system's own row, while Ok in CHT is "確定" from the
// shared table.
std::string_view dialogText(DialogText id, LanguageId language);
// This system's own row for a text that names its parts (how the mouse is opened); nullptr for
// the rows of kDialogTexts, which every system shares. One body per system.
const DialogTextRow* platformDialogRow(DialogText id);

}  // namespace tarvik
