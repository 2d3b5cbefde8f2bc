// The window's accessible interface with one child interface per drawn control row.
#include "ui/qt/ControlAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ui/qt/FocusChain.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/SurfaceScale.h"

namespace tarvik::ui {
namespace {

// A null host, a widget that is not a ControlHost and an index outside the rows all give nullptr.
// The pointer points into the chain's rows, so callers look the row up again at each use instead
// of keeping it.
const ControlRow* rowOf(QWidget* host, int row) {
    auto* owner = dynamic_cast<ControlHost*>(host);
    if (!owner) return nullptr;
    const auto& rows = owner->focusChain().rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<std::size_t>(row)];
}

// showOnlyThroughRows sets this widget property, and children() reads it to leave such widgets out
// of the window's accessible children.
constexpr const char* kShownByRow = "tarvikShownByRow";

// The switch has no default. A value outside the listed enumerators falls through to a plain
// button role.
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

// The quantity a slider's step stands for.
int quantityOf(const ControlValue& value, int step) { return value.quantity ? value.quantity(step) : step; }

// The step whose quantity is nearest to `quantity`.
int stepNearest(const ControlValue& value, int quantity) {
    // This is a linear scan from minimum to maximum, and the strict < keeps the lower step on a
    // tie. For example, with 100 per step and a wanted 250, step 2 (200) and step 3 (300) are both
    // 50 away, so 2 is returned. When maximum is below minimum, minimum comes back unchanged.
    int best = value.minimum;
    for (int step = value.minimum; step <= value.maximum; ++step)
        if (std::abs(quantityOf(value, step) - quantity) < std::abs(quantityOf(value, best) - quantity)) best = step;
    return best;
}

// What a box or chooser is set to, as the one line of text it shows: screen readers speak a
// combo box's shown text as its value, and its name as what it sets.
class RowValueText : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    // `parent` is the RowAccessible that registers this object and deletes it in its own
    // destructor. The host is held through a QPointer, so a destroyed window shows up as null
    // rather than as a dangling pointer.
    RowValueText(QWidget* host, int row, QAccessibleInterface* parent) : host_(host), row_(row), parent_(parent) {}

    // The object is valid only while the host exists and its row index still exists in the chain.
    bool isValid() const override { return host_ && rowOf(host_.data(), row_) != nullptr; }
    // No QObject stands behind this object. It is known to Qt only through the id it was
    // registered under.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return host_ ? host_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Only the Value text answers, with the row's shown text; Name and every other kind stay
    // empty.
    QString text(QAccessible::Text t) const override { return t == QAccessible::Value ? shown() : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    // The text has no position of its own, so it takes the whole area of its control.
    QRect rect() const override { return parent_->rect(); }
    // It is an editable-text role marked read-only, which is what lets screen readers speak it as
    // the box's value.
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    // There is never a selection, so both ends are reported as 0.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // An end of -1 means "to the end", which mid() takes as a length of -1.
    QString text(int start, int end) const override { return shown().mid(start, end < 0 ? -1 : end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One empty attribute run covers the whole text.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    // The row is read again at each call, so the spoken text follows the row's current valueText.
    QString shown() const {
        const ControlRow* r = rowOf(host_.data(), row_);
        return r ? r->valueText : QString();
    }

    QPointer<QWidget> host_;
    int row_;
    QAccessibleInterface* parent_;
};

// One drawn control; it reads its row at every question, so it follows a page rebuilt in place.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface, public QAccessibleValueInterface {
public:
    RowAccessible(QWidget* host, int row) : host_(host), row_(row) {}
    // This frees the value-text child, which is registered only once child(0) has been asked for.
    ~RowAccessible() override {
        if (valueText_) QAccessible::deleteAccessibleInterface(valueText_);
    }

    bool isValid() const override { return host_ && row() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return host_ ? host_->window()->windowHandle() : nullptr; }
    // With the factory installed, Qt's cached interface for the host is the HostAccessible.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(host_.data()); }
    // A box or chooser holds the text it shows; other controls have no children.
    QAccessibleInterface* child(int index) const override {
        const ControlRow* r = row();
        if (index != 0 || !r || r->valueText.isEmpty()) return nullptr;
        // The child is created on the first request. child() is const, hence the const_cast and
        // the mutable id; after that, the same id is reused whenever the row has a value text
        // again.
        if (!valueText_) {
            auto* self = const_cast<RowAccessible*>(this);
            valueText_ = QAccessible::registerAccessibleInterface(new RowValueText(host_.data(), row_, self));
        }
        return QAccessible::accessibleInterface(valueText_);
    }
    // This agrees with child(): there is one child exactly while the row's valueText is not empty.
    int childCount() const override { return row() && !row()->valueText.isEmpty() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* other) const override {
        return valueText_ && other == QAccessible::accessibleInterface(valueText_) ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const ControlRow* r = row();
        if (!r) return {};
        if (t == QAccessible::Name) return r->name;
        // Orca speaks a drawn combo box's description after its name and role, not the text it
        // holds: the setting goes there too where the row has no description of its own.
        if (t == QAccessible::Description) return r->description.isEmpty() ? r->valueText : r->description;
        // For Value, the shown text comes first, then the quantity of the current step, and
        // otherwise an empty string.
        if (t != QAccessible::Value) return {};
        if (!r->valueText.isEmpty()) return r->valueText;
        if (r->value && r->value->current) return QString::number(quantityOf(*r->value, r->value->current()));
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const ControlRow* r = row();
        if (!r) return {};
        auto* owner = dynamic_cast<ControlHost*>(host_.data());
        // The row's rect is in art coordinates. It is scaled to the window when the host supplies
        // a SurfaceScale and then mapped to global screen coordinates, which is what Qt's rect()
        // reports.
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
        // Disabled rows are never focusable.
        s.focusable = !r->disabled;
        s.disabled = r->disabled;
        auto* owner = dynamic_cast<ControlHost*>(host_.data());
        // focused() gives an optional row index, so the comparison is true only when some row is
        // focused and it is this one.
        s.focused = owner && owner->focusChain().focused() == row_;
        // `checked` is optional, and when present it may answer nullopt, in which case the row is
        // not reported as checkable. For page tabs, "checked" is also reported as selected.
        if (r->checked) {
            if (const std::optional<bool> on = r->checked()) {
                s.checkable = true;
                s.checked = *on;
                if (r->role == ControlRole::PageTab) s.selected = *on;
            }
        }
        // A combo box is always expandable. With no `expanded` callback it counts as collapsed.
        if (r->role == ControlRole::ComboBox) {
            s.expandable = true;
            const bool open = r->expanded && r->expanded();
            s.expanded = open;
            s.collapsed = !open;
        }
        return s;
    }
    // The action interface is always offered, but the value interface only for rows that carry a
    // value.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::ValueInterface && row() && row()->value)
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // A disabled row offers no actions. A row with a value offers increase and decrease, and every
    // other enabled row offers focus together with what its role allows.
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
    // Every action goes through the FocusChain, so it has the same effect as the keyboard.
    // Increase and decrease pass the current step plus or minus one to setValue.
    void doAction(const QString& name) override {
        auto* owner = dynamic_cast<ControlHost*>(host_.data());
        if (!owner || !row()) return;
        FocusChain& chain = owner->focusChain();
        if (name == setFocusAction()) chain.focusRow(row_);
        else if (name == increaseAction() && row()->value) chain.setValue(row_, row()->value->current() + 1);
        else if (name == decreaseAction() && row()->value) chain.setValue(row_, row()->value->current() - 1);
        else if (name == pressAction() || name == toggleAction() || name == showMenuAction()) chain.press(row_);
    }
    // These are the keys that do the same as the action; focus, increase and decrease list none.
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == pressAction() || name == toggleAction()) return {QStringLiteral("Space")};
        if (name == showMenuAction()) return {QStringLiteral("Alt+Down")};
        return {};
    }

    // In the quantity the user chose (dots per inch), which a set value is rounded to.
    QVariant currentValue() const override {
        // The value is the quantity of the current step, not the step index. It is empty when the
        // row has no value or no `current` callback.
        const ControlRow* r = row();
        return r && r->value && r->value->current ? QVariant(quantityOf(*r->value, r->value->current())) : QVariant();
    }
    // A quantity coming from assistive technology is turned into the nearest step. For example,
    // 1234 with 100 per step picks step 12 (1200, 34 away) over step 13 (1300, 66 away).
    void setCurrentValue(const QVariant& value) override {
        auto* owner = dynamic_cast<ControlHost*>(host_.data());
        if (owner && row() && row()->value)
            owner->focusChain().setValue(row_, stepNearest(*row()->value, value.toInt()));
    }
    // The bounds are the quantities of the maximum and minimum steps.
    QVariant maximumValue() const override {
        return row() && row()->value ? QVariant(quantityOf(*row()->value, row()->value->maximum)) : QVariant();
    }
    QVariant minimumValue() const override {
        return row() && row()->value ? QVariant(quantityOf(*row()->value, row()->value->minimum)) : QVariant();
    }
    // The step size is reported as 1 whatever quantity one step stands for.
    QVariant minimumStepSize() const override { return 1; }

private:
    const ControlRow* row() const { return rowOf(host_.data(), row_); }

    QPointer<QWidget> host_;
    int row_;
    // 0 means the value-text child has not been registered yet.
    mutable QAccessible::Id valueText_ = 0;
};

// The host window: its drawn rows first, in focus order, then the Qt widgets it holds.
class HostAccessible : public QAccessibleWidget {
public:
    HostAccessible(QWidget* host, QAccessible::Role role) : QAccessibleWidget(host, role) {}
    // Every row interface this window registered is removed from Qt's cache together with the
    // window's interface.
    ~HostAccessible() override {
        for (const QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    }

    // This gives nullptr for a missing row or for a row backed by a real widget, which has its own
    // interface. Ids are registered for each index up to `row`, so ids_[i] always belongs to row
    // i. For example, asking for row 3 with none yet registers 0 through 3. Because RowAccessible
    // reads its row again at each question, one id serves whatever row stands at that index after
    // a rebuild.
    QAccessibleInterface* rowInterface(int row) {
        if (!rowOf(widget(), row) || rowOf(widget(), row)->widget) return nullptr;
        while (static_cast<int>(ids_.size()) <= row)
            ids_.push_back(QAccessible::registerAccessibleInterface(
                new RowAccessible(widget(), static_cast<int>(ids_.size()))));  // owned by Qt's cache
        return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(row)]);
    }

    // childCount, child and indexOfChild each rebuild the full ordered list, so all three agree on
    // the order.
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
    // The screen point is mapped to the widget, then back into art coordinates, and the first
    // drawn row whose rect contains it wins. Points outside every drawn row go to Qt's own widget
    // lookup.
    QAccessibleInterface* childAt(int x, int y) const override {
        auto* owner = dynamic_cast<ControlHost*>(widget());
        const QPoint shown = widget()->mapFromGlobal(QPoint(x, y));
        const QPoint local = owner ? owner->surfaceScale().toArt(shown) : shown;
        for (const int row : drawnRows())
            if (rowOf(widget(), row)->rect.contains(local.x(), local.y()))
                return const_cast<HostAccessible*>(this)->rowInterface(row);
        return QAccessibleWidget::childAt(x, y);
    }
    // A focused drawn row is reported as the focus child. When the focused row is a real widget,
    // or no row is focused, Qt's widget focus decides.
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
        // `placed` records the real widgets already listed by row, so the widget loop below does
        // not list them a second time.
        std::vector<QAccessibleInterface*> all;
        std::vector<const QObject*> placed;
        if (auto* owner = dynamic_cast<ControlHost*>(widget())) {
            const auto& rows = owner->focusChain().rows();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                QWidget* real = rows[i].widget;
                // A drawn row gets its own interface. A row's real widget is listed only when it
                // is a direct child of this window, since a deeper one belongs under its own
                // parent.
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
        // The window's remaining widget children follow, minus those already placed and those
        // marked to show only through their rows.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* other = QAccessibleWidget::child(i);
            if (!other || std::find(placed.begin(), placed.end(), other->object()) != placed.end()) continue;
            if (other->object() && other->object()->property(kShownByRow).toBool()) continue;
            all.push_back(other);
        }
        return all;
    }

    // These are the indices of rows with no real widget behind them, in ascending order.
    std::vector<int> drawnRows() const {
        std::vector<int> drawn;
        auto* owner = dynamic_cast<ControlHost*>(widget());
        if (!owner) return drawn;
        const auto& rows = owner->focusChain().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].widget) drawn.push_back(static_cast<int>(i));
        return drawn;
    }

    // The index into ids_ is the row index, as kept by rowInterface.
    std::vector<QAccessible::Id> ids_;
};

// Qt asks this factory for every object. Returning nullptr for anything that is not both a QWidget
// and a ControlHost leaves it to Qt's other factories. A top-level QDialog gets the dialog role.
QAccessibleInterface* hostFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !dynamic_cast<ControlHost*>(object)) return nullptr;
    return new HostAccessible(
        widget, widget->isWindow() && widget->inherits("QDialog") ? QAccessible::Dialog : QAccessible::Window);
}

// While accessibility is inactive this returns nullptr, so the announce functions do nothing and
// create no interfaces.
QAccessibleInterface* rowInterface(QWidget& host, int row) {
    if (!QAccessible::isActive()) return nullptr;
    auto* iface = dynamic_cast<HostAccessible*>(QAccessible::queryAccessibleInterface(&host));
    return iface ? iface->rowInterface(row) : nullptr;
}

}  // namespace

// The static initializer installs the factory once per process, however many hosts call this.
void adoptControlAccessibility(QWidget& host) {
    static const bool installed = [] {
        QAccessible::installFactory(hostFactory);
        return true;
    }();
    (void)installed;
    if (!QAccessible::isActive()) return;  // nothing described yet: the factory will be asked first
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&host);
    // During the host's base constructors, dynamic_cast to ControlHost fails. An interface asked
    // for then is therefore Qt's generic one, so it is deleted here and asked for again, now that
    // the factory returns a HostAccessible.
    if (iface && !dynamic_cast<HostAccessible*>(iface)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        QAccessible::queryAccessibleInterface(&host);
    }
}

// This marks the widget for children(), which then leaves it out of the window's children.
void showOnlyThroughRows(QWidget& widget) { widget.setProperty(kShownByRow, true); }

// Each flag sends its own event, and value changes go out only for a row that has a value-text
// child.
void announceTexts(QWidget& host, int row, bool name, bool description, bool value) {
    QAccessibleInterface* iface = rowInterface(host, row);
    if (!iface) return;
    const auto send = [iface](QAccessible::Event type) {
        QAccessibleEvent event(iface, type);
        QAccessible::updateAccessibility(&event);
    };
    if (name) send(QAccessible::NameChanged);
    if (description) send(QAccessible::DescriptionChanged);
    // The whole text is reported as replaced: from position 0, the old text is given as empty and
    // the new text is the row's current value.
    if (value && iface->childCount() > 0) {
        QAccessibleTextUpdateEvent update(iface->child(0), 0, QString(), iface->text(QAccessible::Value));
        QAccessible::updateAccessibility(&update);
    }
}

void announceFocus(QWidget& host, int row) {
    if (QAccessibleInterface* iface = rowInterface(host, row)) {
        QAccessibleEvent event(iface, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

// The event marks both checked and expanded as changed, since a press may have toggled either one,
// and then a name change follows because a press can also rename the row.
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

// Use this only for a row with a value: valueInterface() is null for other rows.
void announceValue(QWidget& host, int row) {
    if (QAccessibleInterface* iface = rowInterface(host, row)) {
        QAccessibleValueChangeEvent event(iface, iface->valueInterface()->currentValue());
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace tarvik::ui
