// The window's accessible interface with one child interface per drawn control row.
#include "ui/qt/ControlAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "ui/qt/FocusChain.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/SurfaceScale.h"

namespace tarvik::ui {
namespace {

const ControlRow* rowOf(QWidget* host, int row) {
    auto* owner = dynamic_cast<ControlHost*>(host);
    if (!owner) return nullptr;
    const auto& rows = owner->focusChain().rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<std::size_t>(row)];
}

QAccessible::Role roleOf(ControlRole role) {
    switch (role) {
    case ControlRole::PageTab: return QAccessible::PageTab;
    case ControlRole::RadioButton: return QAccessible::RadioButton;
    case ControlRole::PushButton: return QAccessible::Button;
    case ControlRole::ComboBox: return QAccessible::ComboBox;
    case ControlRole::List: return QAccessible::List;
    case ControlRole::Slider: return QAccessible::Slider;
    case ControlRole::CheckBox: return QAccessible::CheckBox;
    case ControlRole::Text: return QAccessible::StaticText;
    case ControlRole::Link: return QAccessible::Link;
    }
    return QAccessible::Button;
}

// One drawn control; it reads its row at every question, so it follows a page rebuilt in place.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface, public QAccessibleValueInterface {
public:
    RowAccessible(QWidget* host, int row) : host_(host), row_(row) {}

    bool isValid() const override { return host_ && row() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return host_ ? host_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(host_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const ControlRow* r = row();
        if (!r) return {};
        if (t == QAccessible::Name) return r->name;
        if (t == QAccessible::Description) return r->description;
        if (t == QAccessible::Value && r->value && r->value->current) return QString::number(r->value->current());
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const ControlRow* r = row();
        if (!r) return {};
        auto* owner = dynamic_cast<ControlHost*>(host_.data());
        const QRect shown = owner ? owner->surfaceScale().toWindow(toQRect(r->rect)) : toQRect(r->rect);
        return QRect(host_->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override {
        const ControlRow* r = row();
        return r ? roleOf(r->role) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const ControlRow* r = row();
        if (!r) {
            s.invalid = true;
            return s;
        }
        s.focusable = !r->disabled;
        s.disabled = r->disabled;
        auto* owner = dynamic_cast<ControlHost*>(host_.data());
        s.focused = owner && owner->focusChain().focused() == row_;
        if (r->checked) {
            if (const std::optional<bool> on = r->checked()) {
                s.checkable = true;
                s.checked = *on;
                if (r->role == ControlRole::PageTab) s.selected = *on;
            }
        }
        if (r->role == ControlRole::ComboBox) {
            s.expandable = true;
            const bool open = r->expanded && r->expanded();
            s.expanded = open;
            s.collapsed = !open;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::ValueInterface && row() && row()->value)
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        const ControlRow* r = row();
        if (!r || r->disabled) return {};
        if (r->value) return {increaseAction(), decreaseAction(), setFocusAction()};
        switch (r->role) {
        case ControlRole::RadioButton:
        case ControlRole::CheckBox: return {toggleAction(), pressAction(), setFocusAction()};
        case ControlRole::ComboBox: return {showMenuAction(), pressAction(), setFocusAction()};
        case ControlRole::Text: return {setFocusAction()};
        default: return {pressAction(), setFocusAction()};
        }
    }
    void doAction(const QString& name) override {
        auto* owner = dynamic_cast<ControlHost*>(host_.data());
        if (!owner || !row()) return;
        FocusChain& chain = owner->focusChain();
        if (name == setFocusAction()) chain.focusRow(row_);
        else if (name == increaseAction() && row()->value) chain.setValue(row_, row()->value->current() + 1);
        else if (name == decreaseAction() && row()->value) chain.setValue(row_, row()->value->current() - 1);
        else if (name == pressAction() || name == toggleAction() || name == showMenuAction()) chain.press(row_);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == pressAction() || name == toggleAction()) return {QStringLiteral("Space")};
        if (name == showMenuAction()) return {QStringLiteral("Alt+Down")};
        return {};
    }

    QVariant currentValue() const override {
        const ControlRow* r = row();
        return r && r->value && r->value->current ? QVariant(r->value->current()) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override {
        if (auto* owner = dynamic_cast<ControlHost*>(host_.data())) owner->focusChain().setValue(row_, value.toInt());
    }
    QVariant maximumValue() const override { return row() && row()->value ? row()->value->maximum : QVariant(); }
    QVariant minimumValue() const override { return row() && row()->value ? row()->value->minimum : QVariant(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    const ControlRow* row() const { return rowOf(host_.data(), row_); }

    QPointer<QWidget> host_;
    int row_;
};

// The host window: its drawn rows first, in focus order, then the Qt widgets it holds.
class HostAccessible : public QAccessibleWidget {
public:
    HostAccessible(QWidget* host, QAccessible::Role role) : QAccessibleWidget(host, role) {}
    ~HostAccessible() override {
        for (const QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    }

    QAccessibleInterface* rowInterface(int row) {
        if (!rowOf(widget(), row) || rowOf(widget(), row)->widget) return nullptr;
        while (static_cast<int>(ids_.size()) <= row)
            ids_.push_back(QAccessible::registerAccessibleInterface(
                new RowAccessible(widget(), static_cast<int>(ids_.size()))));  // owned by Qt's cache
        return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(row)]);
    }

    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> all = children();
        return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> all = children();
        const auto found = std::find(all.begin(), all.end(), child);
        return found == all.end() ? -1 : static_cast<int>(found - all.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        auto* owner = dynamic_cast<ControlHost*>(widget());
        const QPoint shown = widget()->mapFromGlobal(QPoint(x, y));
        const QPoint local = owner ? owner->surfaceScale().toArt(shown) : shown;
        for (const int row : drawnRows())
            if (rowOf(widget(), row)->rect.contains(local.x(), local.y()))
                return const_cast<HostAccessible*>(this)->rowInterface(row);
        return QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface* focusChild() const override {
        if (auto* owner = dynamic_cast<ControlHost*>(widget())) {
            const std::optional<int> row = owner->focusChain().focused();
            if (row && !rowOf(widget(), *row)->widget) return const_cast<HostAccessible*>(this)->rowInterface(*row);
        }
        return QAccessibleWidget::focusChild();
    }

private:
    // The children in focus order: each row, drawn or a real widget of this window, then the
    // window's other widgets, so a screen reader reads them in the order Tab visits them.
    std::vector<QAccessibleInterface*> children() const {
        std::vector<QAccessibleInterface*> all;
        std::vector<const QObject*> placed;
        if (auto* owner = dynamic_cast<ControlHost*>(widget())) {
            const auto& rows = owner->focusChain().rows();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                QWidget* real = rows[i].widget;
                if (!real) {
                    all.push_back(const_cast<HostAccessible*>(this)->rowInterface(static_cast<int>(i)));
                } else if (real->parentWidget() == widget()) {
                    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(real)) {
                        all.push_back(iface);
                        placed.push_back(real);
                    }
                }
            }
        }
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* other = QAccessibleWidget::child(i);
            if (other && std::find(placed.begin(), placed.end(), other->object()) == placed.end()) all.push_back(other);
        }
        return all;
    }

    std::vector<int> drawnRows() const {
        std::vector<int> drawn;
        auto* owner = dynamic_cast<ControlHost*>(widget());
        if (!owner) return drawn;
        const auto& rows = owner->focusChain().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].widget) drawn.push_back(static_cast<int>(i));
        return drawn;
    }

    std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* hostFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !dynamic_cast<ControlHost*>(object)) return nullptr;
    return new HostAccessible(
        widget, widget->isWindow() && widget->inherits("QDialog") ? QAccessible::Dialog : QAccessible::Window);
}

QAccessibleInterface* rowInterface(QWidget& host, int row) {
    if (!QAccessible::isActive()) return nullptr;
    auto* iface = dynamic_cast<HostAccessible*>(QAccessible::queryAccessibleInterface(&host));
    return iface ? iface->rowInterface(row) : nullptr;
}

}  // namespace

void adoptControlAccessibility(QWidget& host) {
    static const bool installed = [] {
        QAccessible::installFactory(hostFactory);
        return true;
    }();
    (void)installed;
    if (!QAccessible::isActive()) return;  // nothing described yet: the factory will be asked first
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&host);
    if (iface && !dynamic_cast<HostAccessible*>(iface)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        QAccessible::queryAccessibleInterface(&host);
    }
}

void announceFocus(QWidget& host, int row) {
    if (QAccessibleInterface* iface = rowInterface(host, row)) {
        QAccessibleEvent event(iface, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void announceState(QWidget& host, int row) {
    if (QAccessibleInterface* iface = rowInterface(host, row)) {
        QAccessible::State changed;
        changed.checked = true;
        changed.expanded = true;
        QAccessibleStateChangeEvent state(iface, changed);
        QAccessible::updateAccessibility(&state);
        QAccessibleEvent name(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
    }
}

void announceValue(QWidget& host, int row) {
    if (QAccessibleInterface* iface = rowInterface(host, row)) {
        QAccessibleValueChangeEvent event(iface, iface->valueInterface()->currentValue());
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace tarvik::ui
