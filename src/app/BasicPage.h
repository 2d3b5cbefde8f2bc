// The Basic page of the main window: seven button boxes with their lists and the DPI
// sub-list, Mode A / Mode B and "Default", the report-rate slider, four DPI stages and the
// "DPI Effect" group. The rules live in the Qt-free editors; this draws and forwards clicks.
#pragma once

#include <QListWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ShellPage.h"
#include "buttons/ButtonAssignment.h"
#include "performance/DpiStageEditor.h"
#include "performance/LightingEditor.h"
#include "platform/ColorChooser.h"
#include "platform/MessageBox.h"
#include "session/DeviceSession.h"
#include "session/ShellData.h"
#include "ui/SkinLayout.h"
#include "ui/qt/SkinWidgets.h"

namespace tarvik {

struct BasicPageServices {
    QWidget* window;  // parent of the lists
    ConfigRecord& record;
    Captions& captions;
    const ShellData& data;
    const DeviceSession& device;
    platform::MessageBox& messages;
    platform::ColorChooser& colors;
    std::function<ParameterDialogs&()> dialogs;
    // The page's state changed outside a press of its rows (a list's pick): the window rebuilds
    // the rows and draws again those whose drawing changed.
    std::function<void()> changed;
};

class BasicPage : public ShellPage, private ParameterDialogs {
public:
    explicit BasicPage(BasicPageServices services);
    ~BasicPage() override;

    void build(QPainter& painter, ui::SkinState& skin) override;
    void destroyControls() override;
    bool click(int x, int y) override;
    // A button box whose drawn caption is cut short has the whole caption as its tip.
    std::vector<ui::ControlRow> controls() override;

    // The open lists, for tests and screenshots; nullptr when closed.
    QListWidget* buttonList() const { return buttonList_.get(); }
    QListWidget* dpiSubList() const { return dpiSubList_.get(); }
    QListWidget* lightList() const { return lightList_.get(); }
    const ButtonAssignment* buttons() const { return buttons_ ? &*buttons_ : nullptr; }

private:
    std::optional<WindowsResult> windows() override { return s_.dialogs().windows(); }
    std::optional<MediaResult> multimedia() override { return s_.dialogs().multimedia(); }
    std::optional<FireKeyResult> fireKey() override { return s_.dialogs().fireKey(); }
    std::optional<SingleKeyResult> singleKey() override { return s_.dialogs().singleKey(); }
    std::optional<ComboKeyResult> comboKey() override { return s_.dialogs().comboKey(); }
    std::optional<MacroResult> macroKey() override { return s_.dialogs().macroKey(); }

    // What a click on each control does; the rows of `controls` carry them.
    void pressOutsideLists(const std::function<void()>& action);
    void boxClicked(int box);
    void modeClicked(int mode);
    void defaultClicked();
    void rateClicked(int stop);
    void swatchClicked(int stage);
    void lightClicked(int row);
    void openButtonList(int box);
    int entryShown(int box) const;
    void buttonItemEntered(QListWidgetItem* item);
    void buttonItemChosen(int box, int item);
    void dpiItemChosen(int subItem);
    void toggleLightList(LightingEditor::Field field);
    void lightItemChosen(LightingEditor::Field field, int entry);
    void closeButtonLists();
    void closeLightList();
    std::unique_ptr<QListWidget> makeList(const QRect& place, const std::vector<std::string>& items);
    QRect lightListPlace(const layout::Rect& value, const std::vector<std::string>& entries) const;

    void changed();
    void restoreArt(QPainter& p, const QRect& area);
    void drawCaptions(QPainter& p);
    // The rows' drawings, each in the control's state now.
    void drawBox(QPainter& p, int box, bool hovered);
    void drawModeButton(QPainter& p, int mode);
    void drawRateStop(QPainter& p, int stop);
    void drawStageTicks(QPainter& p, int stage);
    void drawSwatch(QPainter& p, int stage);
    void drawLightValue(QPainter& p, int row);
    QString text(TextRow row) const;
    QString dialog(DialogText id, int number) const;
    // A control as a row: a click runs `action`, a key press runs it with the lists it opens
    // taking the focus.
    ui::ControlRow row(QString id, const layout::Rect& place, ui::ControlRole role, int group, QString name,
                       std::function<void()> action);
    void keyboardPress(const std::function<void()>& action);
    bool boxCaptionCut(int box) const;
    QRect boxCaptionRect(int box) const;

    BasicPageServices s_;
    ui::SkinState* skin_ = nullptr;
    TextCatalogue catalogue_{LanguageId::EN};
    std::optional<ButtonAssignment> buttons_;
    std::optional<DpiStageEditor> dpi_;
    std::optional<LightingEditor> lighting_;
    std::unique_ptr<QListWidget> buttonList_, dpiSubList_, lightList_;
    std::optional<LightingEditor::Field> lightListField_;
};

}  // namespace tarvik
