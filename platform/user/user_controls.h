#pragma once
// Inside the window layer: the system controls (static text, group box, icon, push button,
// check box, radio button, edit, list box) as Qt widgets that answer the control messages and
// notify their parent as the program expects.

#include "platform/user/user_windows.h"

#include <QRect>
#include <QString>

namespace platform {

struct ControlDescription {
    LPCSTR className;
    LPCSTR text;
    WORD id;
    DWORD style;
    QRect geometry;
    HWND parent;
    QWidget* parentWidget;
    HINSTANCE instance;
    QString accessibleName;
};

class Control : public Window {
public:
    enum class Kind { Static, GroupBox, Icon, PushButton, CheckBox, RadioButton, Edit, ListBox };

    // The widget goes with its control, once the event that destroyed the control is over;
    // until then it sends nothing more.
    ~Control() override
    {
        if (widget_) {
            widget_->blockSignals(true);
            widget_->deleteLater();
        }
    }

    Kind kind() const { return kind_; }
    QWidget* Widget() const override { return widget_; }
    bool IsDefaultButton() const { return kind_ == Kind::PushButton && (style & 0x0F) == BS_DEFPUSHBUTTON; }
    bool IsAutomatic() const;
    // Takes the keyboard focus itself (statics and group boxes never do).
    bool TakesFocus() const { return kind_ != Kind::Static && kind_ != Kind::GroupBox && kind_ != Kind::Icon; }
    // Edits and lists use the arrow keys themselves.
    bool WantsArrows() const { return kind_ == Kind::Edit || kind_ == Kind::ListBox; }
    // Presses the button as a click would: an automatic button changes its check first.
    void Click();

protected:
    Control(Kind kind, QWidget* widget) : kind_(kind), widget_(widget) {}

private:
    Kind kind_;
    QPointer<QWidget> widget_;
};

// nullptr for a class the layer does not know.
std::unique_ptr<Control> CreateControl(const ControlDescription& description);
Control* FindControl(HWND window);
// The control's group: from the control before it (or itself) that has WS_GROUP up to the next
// one that has it, in creation order.
std::vector<HWND> GroupOf(HWND control);
// Gives a static label's "&" mnemonic to the control it labels.
void LinkLabel(HWND label, QWidget* buddy);

}
