#include "platform/user/user_controls.h"
#include "platform/kernel.h"
#include "platform/user/user_images.h"
#include "platform/user/user_text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QValidator>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr DWORD buttonType = 0x0F;

int Limit(WPARAM requested) { return requested == 0 ? 0xFFFF : requested; }

LRESULT TextLength(const std::string& text) { return static_cast<LRESULT>(text.size()); }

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

// ---- Static text, icon and group box ----

class StaticControl : public Control {
public:
    StaticControl(Kind kind, QWidget* widget, LPCSTR text) : Control(kind, widget), text_(text ? text : "") {}

    LRESULT Receive(const Message& message) override
    {
        switch (message.message) {
        case WM_SETTEXT:
            text_ = message.text ? message.text : "";
            Show();
            return TRUE;
        case WM_GETTEXT:
            return CopyToBuffer(text_, message.buffer, message.wParam);
        case WM_GETTEXTLENGTH:
            return TextLength(text_);
        default:
            return 0;
        }
    }

    void Show()
    {
        if (auto* label = qobject_cast<QLabel*>(Widget()))
            label->setText(label->buddy() ? QtText(text_.c_str()) : WithoutMnemonic(QtText(text_.c_str())));
        else if (auto* box = qobject_cast<QGroupBox*>(Widget()))
            box->setTitle(QtText(text_.c_str()));
    }

private:
    std::string text_;
};

// ---- Buttons ----

class ButtonControl : public Control {
public:
    ButtonControl(Kind kind, QAbstractButton* button) : Control(kind, button), button_(button)
    {
        QObject::connect(button, &QAbstractButton::clicked, [this] { Clicked(); });
    }

    LRESULT Receive(const Message& message) override
    {
        switch (message.message) {
        case WM_SETTEXT:
            button_->setText(QtText(message.text));
            return TRUE;
        case WM_GETTEXT:
            return CopyToBuffer(AnsiText(button_->text()), message.buffer, message.wParam);
        case WM_GETTEXTLENGTH:
            return TextLength(AnsiText(button_->text()));
        case BM_GETCHECK:
            return button_->isCheckable() && button_->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            if (button_->isCheckable())
                button_->setChecked(message.wParam != BST_UNCHECKED);
            return 0;
        default:
            return 0;
        }
    }

private:
    // Qt has already toggled a checkable button; a button that is not automatic keeps the check
    // the program gave it, and an automatic radio button is checked alone in its group.
    void Clicked()
    {
        if (button_->isCheckable()) {
            if (!IsAutomatic())
                button_->setChecked(!button_->isChecked());
            else if (kind() == Kind::RadioButton)
                CheckAloneInGroup();
        }
        NotifyParent(handle, BN_CLICKED);
    }

    void CheckAloneInGroup()
    {
        button_->setChecked(true);
        for (HWND other : GroupOf(handle)) {
            Control* control = FindControl(other);
            if (other != handle && control && control->kind() == Kind::RadioButton && control->IsAutomatic())
                SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }

    QAbstractButton* button_;
};

// ---- Edits ----

// Converts typed text to upper case by the Windows-1252 rules.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = UpperAnsi(input);
        return Acceptable;
    }
    static QString UpperAnsi(const QString& text)
    {
        QString upper;
        for (QChar c : text) {
            std::string ansi = AnsiText(QString(c));
            bool held = QtText(ansi.c_str()) == QString(c);
            upper += held ? QtText(std::string(1, AnsiUpperChar(ansi[0])).c_str()) : QString(c);
        }
        return upper;
    }
};

class LineEdit : public NotifyingWidget<QLineEdit> {
public:
    explicit LineEdit(QWidget* parent) : NotifyingWidget(parent, EN_SETFOCUS, EN_KILLFOCUS) {}
};

class TextEdit : public NotifyingWidget<QPlainTextEdit> {
public:
    explicit TextEdit(QWidget* parent) : NotifyingWidget(parent, EN_SETFOCUS, EN_KILLFOCUS) {}

protected:
    // Enter belongs to the dialog's default button, as in a multi-line edit without its own
    // use for it.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
            event->ignore();
        else
            QPlainTextEdit::keyPressEvent(event);
    }
};

class EditControl : public Control {
public:
    EditControl(QLineEdit* line, DWORD editStyle) : Control(Kind::Edit, line), line_(line)
    {
        line->setMaxLength(EDIT_DEFAULT_LIMIT);
        if (editStyle & ES_UPPERCASE)
            line->setValidator(new UpperCaseValidator(line));
        line->setReadOnly(editStyle & ES_READONLY);
        line->setAlignment(editStyle & ES_RIGHT ? Qt::AlignRight : editStyle & ES_CENTER ? Qt::AlignHCenter : Qt::AlignLeft);
        // textEdited comes for what the user does only; the program's own settings notify below.
        QObject::connect(line, &QLineEdit::textEdited, [this] { NotifyParent(handle, EN_CHANGE); });
        // Also for typing or a paste cut at the limit, from inside the edit's own change.
        QObject::connect(line, &QLineEdit::inputRejected, [this] { ReportTextCut(); });
    }

    EditControl(QPlainTextEdit* text, DWORD editStyle) : Control(Kind::Edit, text), text_(text), upper_(editStyle & ES_UPPERCASE)
    {
        text->setTabChangesFocus(true);
        text->setReadOnly(editStyle & ES_READONLY);
        QObject::connect(text, &QPlainTextEdit::textChanged, [this] { UserChangedText(); });
    }

    LRESULT Receive(const Message& message) override
    {
        switch (message.message) {
        case WM_SETTEXT:
            SetText(QtText(message.text));
            NotifyParent(handle, EN_CHANGE);
            return TRUE;
        case WM_GETTEXT:
            return CopyToBuffer(Text(), message.buffer, message.wParam);
        case WM_GETTEXTLENGTH:
            return TextLength(Text());
        case EM_GETSEL:
            return Selection();
        case EM_SETSEL:
            Select(LOWORD(static_cast<DWORD>(message.lParam)), HIWORD(static_cast<DWORD>(message.lParam)));
            return TRUE;
        case EM_LIMITTEXT:
            limit_ = Limit(message.wParam);
            if (line_)
                line_->setMaxLength(limit_);
            return 0;
        default:
            return 0;
        }
    }

private:
    std::string Text() const
    {
        if (line_)
            return AnsiText(line_->text());
        QString text = text_->toPlainText();
        text.replace("\n", "\r\n");
        return AnsiText(text);
    }

    void SetText(const QString& text)
    {
        if (line_) {
            line_->setText(text);
            return;
        }
        settingText_ = true;
        QString plain = upper_ ? UpperCaseValidator::UpperAnsi(text) : text;
        text_->setPlainText(plain.replace("\r\n", "\n"));
        settingText_ = false;
    }

    void UserChangedText()
    {
        if (settingText_)
            return;
        QString text = text_->toPlainText();
        QString wanted = upper_ ? UpperCaseValidator::UpperAnsi(text) : text;
        bool cut = wanted.size() > limit_;
        wanted.truncate(limit_);
        if (cut)
            ReportTextCut();
        if (wanted != text) {
            int caret = std::min(static_cast<int>(wanted.size()), text_->textCursor().position());
            SetText(wanted);
            QTextCursor cursor = text_->textCursor();
            cursor.setPosition(caret);
            text_->setTextCursor(cursor);
        }
        NotifyParent(handle, EN_CHANGE);
    }

    // After the change that was cut, once the edit has finished with it; by then the control
    // may be gone, and its handle names no window.
    void ReportTextCut()
    {
        QMetaObject::invokeMethod(Widget(), [control = handle] { NotifyParent(control, EN_MAXTEXT); }, Qt::QueuedConnection);
    }

    LRESULT Selection() const
    {
        int start, end;
        if (line_) {
            start = line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
            end = line_->hasSelectedText() ? line_->selectionEnd() : start;
        } else {
            QTextCursor cursor = text_->textCursor();
            start = cursor.selectionStart();
            end = cursor.selectionEnd();
        }
        return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }

    void Select(WORD start, WORD end)
    {
        int length = static_cast<int>(line_ ? line_->text().size() : text_->toPlainText().size());
        int first = start == 0xFFFF ? length : std::min<int>(start, length);
        int last = end == 0xFFFF ? length : std::min<int>(end, length);
        if (line_) {
            if (first == last)
                line_->setCursorPosition(first);
            else
                line_->setSelection(first, last - first);
            return;
        }
        QTextCursor cursor = text_->textCursor();
        cursor.setPosition(first);
        cursor.setPosition(last, QTextCursor::KeepAnchor);
        text_->setTextCursor(cursor);
    }

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    bool upper_ = false;
    bool settingText_ = false;
    int limit_ = EDIT_DEFAULT_LIMIT;
};

// ---- List boxes ----

class ListWidget : public NotifyingWidget<QListWidget> {
public:
    explicit ListWidget(QWidget* parent) : NotifyingWidget(parent, 0, 0) {}

protected:
    // A list that wants keyboard input offers its letter and digit keys to its parent first.
    void keyPressEvent(QKeyEvent* event) override
    {
        HWND list = HandleOf(this);
        Window* entry = FindWindowEntry(list);
        bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        bool letterOrDigit = (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) ||
                             (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z);
        if (entry && (entry->style & LBS_WANTKEYBOARDINPUT) && plain && letterOrDigit) {
            LPARAM where = MAKELONG(list, static_cast<WORD>(std::max(currentRow(), 0)));
            if (SendMessage(entry->parent, WM_VKEYTOITEM, static_cast<WPARAM>(event->key()), where) == -2)
                return;
        }
        QListWidget::keyPressEvent(event);
    }
};

class ListBoxControl : public Control {
public:
    ListBoxControl(QListWidget* list, DWORD listStyle) : Control(Kind::ListBox, list), list_(list), sorted_(listStyle & LBS_SORT), notify_(listStyle & LBS_NOTIFY)
    {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // The selection, not the current row: the list makes a row current without selecting
        // it when it gains the focus, which changes no selection.
        QObject::connect(list, &QListWidget::itemSelectionChanged, [this] {
            if (!changing_ && notify_)
                NotifyParent(handle, LBN_SELCHANGE);
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, [this] {
            if (notify_)
                NotifyParent(handle, LBN_DBLCLK);
        });
    }

    LRESULT Receive(const Message& message) override
    {
        int index = message.wParam == 0xFFFF ? -1 : message.wParam;
        switch (message.message) {
        case LB_ADDSTRING:
            return Insert(sorted_ ? SortedPosition(message.text) : static_cast<int>(lines_.size()), message.text);
        case LB_INSERTSTRING:
            return Insert(index < 0 || index > static_cast<int>(lines_.size()) ? static_cast<int>(lines_.size()) : index, message.text);
        case LB_DELETESTRING:
            return Delete(index);
        case LB_RESETCONTENT:
            Change([this] {
                list_->clear();
                lines_.clear();
            });
            return 0;
        case LB_SETCURSEL:
            return SetSelection(index);
        case LB_GETCURSEL:
            return SelectedRow();
        case LB_GETTEXT:
            if (!Valid(index) || !message.buffer)
                return LB_ERR;
            std::memcpy(message.buffer, lines_[index].c_str(), lines_[index].size() + 1);
            return TextLength(lines_[index]);
        case LB_GETTEXTLEN:
            return Valid(index) ? TextLength(lines_[index]) : LB_ERR;
        case LB_GETCOUNT:
            return static_cast<LRESULT>(lines_.size());
        case LB_FINDSTRING:
            return Find(index, message.text, false);
        case LB_FINDSTRINGEXACT:
            return Find(index, message.text, true);
        default:
            return 0;
        }
    }

private:
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(lines_.size()); }

    template <typename Step>
    void Change(Step step)
    {
        changing_ = true;
        step();
        changing_ = false;
    }

    int SortedPosition(LPCSTR text) const
    {
        auto position = std::upper_bound(lines_.begin(), lines_.end(), std::string(text ? text : ""),
            [](const std::string& a, const std::string& b) { return lstrcmpi(a.c_str(), b.c_str()) < 0; });
        return static_cast<int>(position - lines_.begin());
    }

    LRESULT Insert(int position, LPCSTR text)
    {
        std::string line = text ? text : "";
        Change([&] {
            int selected = SelectedRow();
            lines_.insert(lines_.begin() + position, line);
            list_->insertItem(position, QtText(line.c_str()));
            Select(selected >= position ? selected + 1 : selected);
        });
        return position;
    }

    LRESULT Delete(int index)
    {
        if (!Valid(index))
            return LB_ERR;
        Change([&] {
            int selected = SelectedRow();
            lines_.erase(lines_.begin() + index);
            delete list_->takeItem(index);
            Select(selected == index ? -1 : selected > index ? selected - 1 : selected);
        });
        return static_cast<LRESULT>(lines_.size());
    }

    LRESULT SetSelection(int index)
    {
        Change([&] { Select(Valid(index) ? index : -1); });
        return Valid(index) ? index : LB_ERR;
    }

    void Select(int row)
    {
        if (row < 0) {
            list_->clearSelection();
            list_->setCurrentRow(-1);
        } else {
            list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        }
    }

    LRESULT SelectedRow() const
    {
        int row = list_->currentRow();
        return row >= 0 && list_->item(row)->isSelected() ? row : LB_ERR;
    }

    // Searches from the line after `after` round to it, without regard to case.
    LRESULT Find(int after, LPCSTR text, bool whole) const
    {
        int count = static_cast<int>(lines_.size());
        std::string wanted = text ? text : "";
        for (int step = 1; step <= count; ++step) {
            int row = ((after < 0 ? -1 : after) + step) % count;
            std::string candidate = whole ? lines_[row] : lines_[row].substr(0, wanted.size());
            if ((whole || lines_[row].size() >= wanted.size()) && lstrcmpi(candidate.c_str(), wanted.c_str()) == 0)
                return row;
        }
        return LB_ERR;
    }

    QListWidget* list_;
    std::vector<std::string> lines_; // the program's own bytes, so that every line reads back exactly
    bool sorted_;
    bool notify_;
    bool changing_ = false;
};

QAbstractButton* MakeButton(DWORD type, QWidget* parent, Control::Kind& kind)
{
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        kind = Control::Kind::CheckBox;
        return new QCheckBox(parent);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        kind = Control::Kind::RadioButton;
        auto* radio = new QRadioButton(parent);
        radio->setAutoExclusive(false);
        return radio;
    }
    default: {
        kind = Control::Kind::PushButton;
        auto* push = new QPushButton(parent);
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        return push;
    }
    }
}

std::unique_ptr<Control> MakeControl(const ControlDescription& description)
{
    QString className = QString(description.className).toUpper();
    DWORD own = description.style & 0xFFFF;
    if (className == "STATIC") {
        if ((own & 0x0F) == SS_ICON) {
            auto* label = new QLabel(description.parentWidget);
            if (const ImageResource* icon = FindIcon(description.instance, description.text))
                label->setPixmap(PixmapOf(*icon).scaled(description.geometry.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            return std::make_unique<StaticControl>(Control::Kind::Icon, label, description.text);
        }
        auto* label = new QLabel(description.parentWidget);
        label->setAlignment((own & 0x0F) == SS_CENTER ? Qt::AlignHCenter | Qt::AlignTop
                                                      : (own & 0x0F) == SS_RIGHT ? Qt::AlignRight | Qt::AlignTop
                                                                                 : Qt::AlignLeft | Qt::AlignTop);
        auto control = std::make_unique<StaticControl>(Control::Kind::Static, label, description.text);
        control->Show();
        return control;
    }
    if (className == "BUTTON") {
        if ((own & buttonType) == BS_GROUPBOX) {
            auto* box = new QGroupBox(description.parentWidget);
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            box->setFocusPolicy(Qt::NoFocus);
            auto control = std::make_unique<StaticControl>(Control::Kind::GroupBox, box, description.text);
            control->Show();
            return control;
        }
        Control::Kind kind;
        QAbstractButton* button = MakeButton(own & buttonType, description.parentWidget, kind);
        button->setCheckable(kind != Control::Kind::PushButton);
        button->setText(QtText(description.text));
        return std::make_unique<ButtonControl>(kind, button);
    }
    if (className == "EDIT") {
        if (own & ES_MULTILINE) {
            auto* text = new TextEdit(description.parentWidget);
            text->setVerticalScrollBarPolicy(description.style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            text->setHorizontalScrollBarPolicy(description.style & WS_HSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            text->setFrameShape(description.style & WS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
            auto control = std::make_unique<EditControl>(text, own);
            text->setPlainText(QtText(description.text));
            return control;
        }
        auto* line = new LineEdit(description.parentWidget);
        line->setFrame(description.style & WS_BORDER);
        line->setText(QtText(description.text));
        return std::make_unique<EditControl>(line, own);
    }
    if (className == "LISTBOX") {
        auto* list = new ListWidget(description.parentWidget);
        list->setVerticalScrollBarPolicy(description.style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        list->setFrameShape(description.style & WS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
        return std::make_unique<ListBoxControl>(list, own);
    }
    return nullptr;
}

}

bool Control::IsAutomatic() const
{
    DWORD type = style & buttonType;
    return type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON;
}

void Control::Click()
{
    if (auto* button = qobject_cast<QAbstractButton*>(Widget()))
        button->click();
}

std::unique_ptr<Control> CreateControl(const ControlDescription& description)
{
    std::unique_ptr<Control> control = MakeControl(description);
    if (!control)
        return nullptr;
    control->parent = description.parent;
    control->instance = description.instance;
    control->id = description.id;
    control->style = description.style;
    QWidget* widget = control->Widget();
    widget->setGeometry(description.geometry);
    widget->setEnabled(!(description.style & WS_DISABLED));
    widget->setVisible(description.style & WS_VISIBLE);
    if (control->TakesFocus())
        widget->setFocusPolicy(description.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    else
        widget->setFocusPolicy(Qt::NoFocus);
    // Statics and buttons are read by their live text; a name of their own would hide a text
    // that changes (a count).
    if (!description.accessibleName.isEmpty())
        widget->setAccessibleName(description.accessibleName);
    return control;
}

void LinkLabel(HWND label, QWidget* buddy)
{
    auto* control = dynamic_cast<StaticControl*>(FindWindowEntry(label));
    auto* widget = control ? qobject_cast<QLabel*>(control->Widget()) : nullptr;
    if (!widget)
        return;
    widget->setBuddy(buddy);
    control->Show();
}

Control* FindControl(HWND window) { return dynamic_cast<Control*>(FindWindowEntry(window)); }

std::vector<HWND> GroupOf(HWND control)
{
    Window* entry = FindWindowEntry(control);
    if (!entry)
        return {};
    std::vector<HWND> siblings = ChildrenOf(entry->parent);
    auto self = std::find(siblings.begin(), siblings.end(), control);
    auto StartsGroup = [](HWND window) { return (FindWindowEntry(window)->style & WS_GROUP) != 0; };
    auto first = self;
    while (first != siblings.begin() && !StartsGroup(*first))
        --first;
    auto last = self + 1;
    while (last != siblings.end() && !StartsGroup(*last))
        ++last;
    return std::vector<HWND>(first, last);
}

}
