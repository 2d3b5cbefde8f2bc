// The macro area of the Advanced page as widgets: macro and event lists, name and loop fields,
// the mouse event header and list, the event list's context menu, and the recorder on the
// application-wide key filter. Every command goes to MacroEditor; the widgets then show its state.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

#include "macros/MacroEditor.h"
#include "ui/SkinLayout.h"
#include "ui/qt/ControlRow.h"
#include "ui/qt/KeyCapture.h"
#include "ui/qt/SkinCanvas.h"

namespace tarvik {

class AdvancedMacroArea {
public:
    // `texts` is read at each use, so the page may switch its language in place; `changed`
    // has the window rebuild its rows (the mouse event header shows the editor's state).
    AdvancedMacroArea(QWidget* window, std::filesystem::path recordIni, ConfigRecord& record,
                      platform::MessageBox& messages, const TextCatalogue& texts, AskDelay askDelay,
                      std::function<void()> changed);
    ~AdvancedMacroArea();

    // Creates the lists and fields and fills them from the store.
    void build(ui::SkinState& skin);
    // Ends a recording without messages and destroys every control.
    void destroyControls();
    // Any click on the page, before its row runs: anywhere but on the mouse-event header it
    // closes that list.
    void pageClicked(int x, int y);
    // A control other than the mouse-event header was pressed: that list closes.
    void pressedElsewhere();
    // The macro area's focus stops in reading order; a click, a key or a screen reader's press
    // on one runs its action (after closing the mouse-event list, as a click elsewhere does).
    std::vector<ui::ControlRow> controls();

    void newMacro();
    void deleteMacro();
    void saveMacro();
    void startRecording();
    void stopRecording();

    const MacroEditor& editor() const { return editor_; }
    bool recording() const { return capture_ != nullptr; }
    QListWidget* macroList() const { return macroList_.get(); }
    QListWidget* eventList() const { return eventList_.get(); }
    QListWidget* mouseEventList() const { return mouseEventList_.get(); }
    QLineEdit* nameField() const { return nameField_.get(); }
    QLineEdit* loopField() const { return loopField_.get(); }
    // The event list's context menu while it is open.
    QMenu* eventMenu() const { return eventMenu_.get(); }

private:
    std::unique_ptr<QListWidget> makeList(const QRect& place, QColor background, QColor text, bool border);
    std::unique_ptr<QLineEdit> makeField(const QRect& place);
    void connectControls();
    void openEventMenu(const QPoint& at);
    bool keyStroke(const ui::KeyStroke& stroke);
    void flushHeldRelease();
    bool recordKeyStroke(const ui::KeyStroke& stroke);
    void endRecordingIfStopped();
    // Every control; the header is a row, drawn again when the rows are rebuilt.
    void showState();
    void showControls();
    void showMacroList();
    void showEventList();
    void showFields();
    void showMouseEventList();
    void drawHeader(QPainter& p);

    QWidget* window_;
    MacroEditor editor_;
    AskDelay askDelay_;
    std::function<void()> changed_;
    ui::SkinState* skin_ = nullptr;
    const TextCatalogue& texts_;
    std::unique_ptr<QListWidget> macroList_, eventList_, mouseEventList_;
    std::unique_ptr<QLineEdit> nameField_, loopField_;
    std::unique_ptr<QMenu> eventMenu_;
    std::unique_ptr<ui::KeyCapture> capture_;  // installed only while recording
    ui::RepeatPairs repeats_;
    QTimer releaseTimer_;  // hands on a release that no repeat press followed
    QString titleBeforeRecording_;
    bool leftCtrlDown_ = false, rightCtrlDown_ = false, altDown_ = false;
    bool inFilter_ = false;  // a keystroke is being handled inside the key filter
};

}  // namespace tarvik
