// The window's profile chooser: a drop-down box of the skin that lists the profiles (the
// active one checked) and offers Save As, Rename and Delete. Keyboard-operable as a menu
// button (Space, Return or Down opens it) and named for screen readers.
#pragma once

#include <QMenu>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Language.h"
#include "ui/qt/SkinCanvas.h"

namespace tarvik {

class ProfileChooser : public QPushButton {
public:
    // `skin` and the language lookup must outlive the chooser.
    ProfileChooser(QWidget* window, ui::SkinState& skin, std::function<LanguageId()> language);
    ~ProfileChooser() override;

    void setProfiles(std::vector<std::string> names, std::string active);
    const std::string& active() const { return active_; }
    QMenu& menu() { return *menu_; }

    std::function<void(const std::string& name)> onLoad;
    std::function<void()> onSaveAs;
    std::function<void()> onRename;
    std::function<void()> onDelete;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildMenu();
    QString caption() const;

    ui::SkinState& skin_;
    std::function<LanguageId()> language_;
    // "Profile" left of the box, drawn in the skin's text color; a sibling on the window, so
    // the box alone is the button and its menu opens right below it.
    std::unique_ptr<QWidget> label_;
    std::unique_ptr<QMenu> menu_;
    std::vector<std::string> names_;
    std::string active_;
};

}  // namespace tarvik
