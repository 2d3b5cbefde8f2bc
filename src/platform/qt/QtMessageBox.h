// Modal message boxes through QMessageBox.
#pragma once

#include <functional>

#include "platform/MessageBox.h"

class QWidget;

namespace tarvik::platform {

class QtMessageBox : public MessageBox {
public:
    explicit QtMessageBox(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }
    // The caption as the user reads it ("Warning" in the interface language); unset: as given.
    void setCaptionText(std::function<std::string(const std::string& caption)> captionText) {
        captionText_ = std::move(captionText);
    }
    void show(const std::string& text, const std::string& caption) override;

private:
    QWidget* owner_;
    std::function<std::string(const std::string& caption)> captionText_;
};

}  // namespace tarvik::platform
