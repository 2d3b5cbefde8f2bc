// The profile chooser: the skin's drop-down box with the active profile, and its menu.
#include "app/ProfileChooser.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/SkinLayout.h"
#include "ui/TextCatalogue.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/SurfaceScale.h"

namespace tarvik {
namespace {

class ChooserLabel : public QWidget {
public:
    ChooserLabel(QWidget* window, ui::SkinState& skin, std::function<LanguageId()> language)
        : QWidget(window), skin_(skin), language_(std::move(language)) {
        ui::placeOnSurface(*this, ui::toQRect(layout::kProfileLabel));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QString label = ui::toQString(dialogText(DialogText::ProfileLabel, language_()));
        constexpr int flags = Qt::AlignRight | Qt::AlignVCenter;
        painter.setFont(ui::fittedFont(skin_.textFont, rect(), label, flags));
        painter.setPen(skin_.textColor);
        painter.drawText(rect(), flags, label);
    }

private:
    ui::SkinState& skin_;
    std::function<LanguageId()> language_;
};

}  // namespace

ProfileChooser::ProfileChooser(QWidget* window, ui::SkinState& skin, std::function<LanguageId()> language)
    : QPushButton(window),
      skin_(skin),
      language_(std::move(language)),
      label_(std::make_unique<ChooserLabel>(window, skin, language_)),
      menu_(std::make_unique<QMenu>(this)) {
    ui::placeOnSurface(*this, ui::toQRect(layout::kProfileBox));
    // Tab reaches the chooser through the window's focus chain, in reading order; Qt's own chain
    // would also hand it the focus whenever the window is activated, ahead of the title bar.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_Hover);  // the box's "over" art follows the pointer
    label_->show();
    setMenu(menu_.get());
    setCursor(Qt::PointingHandCursor);
    rebuildMenu();
}

ProfileChooser::~ProfileChooser() { setMenu(nullptr); }

void ProfileChooser::setProfiles(std::vector<std::string> names, std::string active) {
    names_ = std::move(names);
    active_ = std::move(active);
    rebuildMenu();
    update();
}

QString ProfileChooser::caption() const {
    return active_.empty() ? ui::toQString(dialogText(DialogText::ProfileNone, language_()))
                           : QString::fromStdString(active_);
}

// The menu in the skin's list colors: the profiles, then what can be done with them.
void ProfileChooser::rebuildMenu() {
    const LanguageId language = language_();
    const QString label = ui::toQString(dialogText(DialogText::ProfileLabel, language));
    setText(label + QStringLiteral(": ") + caption());
    setAccessibleName(label);
    setAccessibleDescription(caption());
    menu_->clear();
    menu_->setFont(skin_.textFont);
    // The lists' own colors: dark on a dark skin, light on a light one, the text readable on it.
    const QColor background = ui::listBackground(skin_);
    const QColor text = ui::textColorOn(skin_, background);
    menu_->setStyleSheet(QStringLiteral("QMenu { background: %2; color: %1; border: 1px solid %1; }"
                                        "QMenu::item { padding: 3px 18px 3px 22px; }"
                                        "QMenu::item:selected { background: %1; color: %2; }"
                                        "QMenu::item:disabled { color: gray; }"
                                        "QMenu::separator { height: 1px; background: %1; margin: 3px 6px; }")
                             .arg(text.name(), background.name()));
    menu_->setMinimumWidth(layout::kProfileBox.right - layout::kProfileBox.left);
    for (const std::string& name : names_) {
        QAction* action = menu_->addAction(QString::fromStdString(name));
        action->setCheckable(true);
        action->setChecked(name == active_);
        // Queued: a load rebuilds this menu, which must not delete the action mid-signal.
        connect(
            action, &QAction::triggered, this,
            [this, name] {
                if (onLoad) onLoad(name);
            },
            Qt::QueuedConnection);
    }
    if (!names_.empty()) menu_->addSeparator();
    const auto add = [&](DialogText text, bool enabled, std::function<void()> ProfileChooser::*handler) {
        QAction* action = menu_->addAction(ui::toQString(dialogText(text, language)));
        action->setEnabled(enabled);
        connect(
            action, &QAction::triggered, this,
            [this, handler] {
                if (this->*handler) (this->*handler)();
            },
            Qt::QueuedConnection);
    };
    add(DialogText::ProfileSaveAs, true, &ProfileChooser::onSaveAs);
    add(DialogText::ProfileRename, !active_.empty(), &ProfileChooser::onRename);
    add(DialogText::ProfileDelete, !active_.empty(), &ProfileChooser::onDelete);
}

// The skin's drop-down box with the active profile; the "over" art under the pointer and while
// the chooser has the keyboard or its menu is open.
void ProfileChooser::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool lit = underMouse() || hasFocus() || menu_->isVisible();
    ui::drawSkinImage(painter, skin_, lit ? "/DropdownBox-over.png" : "/DropdownBox-normal.png", 0, 0);
    // The caption stands left of the art's arrow, cut short with "..." when it does not fit.
    const QRect text = rect().adjusted(6, 0, -layout::kDropdownBox.height - 4, 0);
    painter.setFont(skin_.textFont);
    painter.setPen(skin_.textColor);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(caption(), Qt::ElideRight, text.width()));
    if (hasFocus()) {
        painter.setPen(QPen(skin_.textColor, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

// Down opens the menu as Space and Return do, as on every drop-down box.
void ProfileChooser::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        showMenu();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace tarvik
