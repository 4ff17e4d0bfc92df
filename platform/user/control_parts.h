#pragma once
// Inside the window layer: what the files of the controls share, and the maker of each control
// that CreateControl calls for a template item of its class.

#include "platform/user/user_controls.h"

#include <memory>
#include <string>

namespace platform {

constexpr DWORD buttonType = 0x0F;

inline LRESULT TextLength(const std::string& text) { return static_cast<LRESULT>(text.size()); }

// Focus notifications of edits and lists reach the parent when the widget gains or loses the
// focus, whoever moved it.
template <typename Base>
class NotifyingWidget : public Base {
public:
    NotifyingWidget(QWidget* parent, WORD gained, WORD lost) : Base(parent), gained_(gained), lost_(lost) {}

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        Base::focusInEvent(event);
        if (gained_)
            NotifyParent(HandleOf(this), gained_);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        Base::focusOutEvent(event);
        if (lost_)
            NotifyParent(HandleOf(this), lost_);
    }

private:
    WORD gained_;
    WORD lost_;
};

std::unique_ptr<Control> MakeStaticControl(const ControlDescription& description);
// A group box is a BUTTON item, but only shows its text as a static does.
std::unique_ptr<Control> MakeGroupBox(const ControlDescription& description);
std::unique_ptr<Control> MakeButtonControl(const ControlDescription& description);
std::unique_ptr<Control> MakeEditControl(const ControlDescription& description);
std::unique_ptr<Control> MakeListBoxControl(const ControlDescription& description);

}
