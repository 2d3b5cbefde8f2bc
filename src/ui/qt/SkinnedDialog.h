// The pattern every secondary dialog follows: frameless and modal, sized by its background
// image, OK / Cancel / close image buttons with hover, texts in the skin's text color and font by
// language, and white on dark grey controls. Dialogs add their own drawing, regions and controls on top.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MessageBox.h"
#include "ui/Language.h"
#include "ui/SkinLayout.h"
#include "ui/qt/ControlAccessible.h"
#include "ui/qt/FocusChain.h"
#include "ui/qt/SkinCanvas.h"
#include "ui/qt/SkinWidgets.h"
#include "ui/qt/SkinnedSurface.h"

class QLabel;
class QListWidget;

namespace tarvik::ui {

// The text font of the secondary dialogs in `language`.
QFont dialogFont(LanguageId language);

// What a dialog is built from.
struct DialogSkin {
    SkinState& skin;
    LanguageId language;
    platform::MessageBox& messages;
};

class ChooserBox;

class SkinnedDialog : public SkinnedSurface<QDialog> {
public:
    // Opened inside a KeyboardAction: the first focus stop takes the focus with its ring shown,
    // and key capture waits for Space (CaptureArming).
    bool openedFromKeyboard() const { return fromKeyboard_; }

    // `background` is the image name ("/single-key.png"); `failureCaption` the caption of the
    // "error" message shown when it cannot be loaded.
    SkinnedDialog(DialogSkin setup, std::string_view background, std::string_view failureCaption, QWidget* owner);
    ~SkinnedDialog() override;

    // False when the background could not be loaded: the dialog is empty, but its OK, Cancel
    // and close regions still answer.
    bool hasContent() const { return hasContent_; }
    bool confirmed() const { return result() == QDialog::Accepted; }
    LanguageId language() const { return language_; }
    bool isHovered(int region) const { return hoveredRow() == frameRowId(region); }
    // Region indexes for isHovered.
    static constexpr int kClose = 0, kOk = 1, kCancel = 2;

    // Focus stops in reading order: the choosers, the dialog's own controls, OK, Cancel, close.
    void refreshControls() override;
    void done(int result) override;

protected:
    // A click on none of the dialog's rows (a row's own press answers a click on it).
    virtual void regionClicked(int x, int y);
    // A chooser owned by the dialog: its clicks and the mouse wheel are routed to it.
    // `label` names it for screen readers.
    ChooserBox& addChooser(layout::Rect display, layout::Rect clickRegion, layout::Rect list,
                           std::function<std::vector<QString>()> entries, QString label = {});
    // The dialog's own focus stops between the choosers and OK (fields, boxes, lists).
    virtual std::vector<ControlRow> dialogControls() { return {}; }
    // A row for a real widget: it takes the focus itself and Qt describes it under `name`.
    static ControlRow widgetRow(QWidget& widget, const QString& name);

    // A skin image at (x, y); a missing one is reported once per dialog.
    void drawImage(QPainter& painter, std::string_view name, int x, int y);
    // A one-line text in the skin's text color, centred in `rect`.
    void drawTextCaption(QPainter& painter, layout::Rect rect, std::string_view text);
    SkinState& skin() { return surfaceSkin(); }
    // Reports an image the dialog draws that cannot be loaded (once per dialog).
    void checkImage(std::string_view name);
    platform::MessageBox& messages() { return messages_; }
    const QFont& textFont() const { return font_; }

    void answerClick(QPoint point) override;
    void unusedKey(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static QString frameRowId(int region);
    // OK, Cancel and close: the image buttons every dialog has at the same places.
    std::vector<ControlRow> frameRows();
    void reportMissing(std::string_view name);

    LanguageId language_;
    platform::MessageBox& messages_;
    QFont font_;
    bool hasContent_ = false;
    std::set<std::string, std::less<>> reported_;
    std::vector<std::unique_ptr<ChooserBox>> choosers_;
    bool fromKeyboard_ = false;
};

// A name box (a sunken text) with the drop-down list it opens: the chooser of the fire-key,
// multimedia, Windows and macro dialogs. The list is filled each time it opens, selects the
// entry under the pointer and chooses the entry clicked.
class ChooserBox {
public:
    // `skin`, when given, must outlive the box; the list then follows it.
    ChooserBox(QWidget* dialog, layout::Rect display, layout::Rect clickRegion, layout::Rect list,
               std::function<std::vector<QString>()> entries, const SkinState* skin = nullptr);
    ~ChooserBox();
    bool isOpen() const { return drop_ && drop_->isOpen(); }
    const layout::Rect& clickRegion() const { return click_; }
    // A click in the dialog: the click region opens or closes the list, a click elsewhere
    // closes it. True when the click was the chooser's own.
    bool click(int x, int y);
    void close();
    // The mouse wheel over the dialog: three lines per notch, up for a positive turn.
    void scroll(int notches);
    // The name box shows `text` (shortened to fit); shown() is the whole text.
    void show(const QString& text);
    QString shown() const;
    QListWidget* list() const { return drop_ ? drop_->list() : nullptr; }
    // Opens the list for the keyboard: it takes the focus on the entry shown.
    void openFromKeyboard();
    // Whether the name box cuts the shown text short (its tip and accessible name hold it whole).
    bool textCut() const;
    QString label;

    std::function<void(int index, const QString& text)> onChosen;
    std::function<void(bool open)> onOpenChanged;

private:
    void open();

    QWidget* dialog_;
    const SkinState* skin_;
    layout::Rect click_, listRect_;
    std::function<std::vector<QString>()> entries_;
    std::vector<QString> filled_;
    QString text_;
    std::unique_ptr<QLabel> display_;
    std::unique_ptr<DropDownBox> drop_;
};

}  // namespace tarvik::ui
