#include "platform/user/keyboard_return.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace platform {

void ReturnKeyboardTo(QWidget* window)
{
    if (!window)
        return;
    auto activate = [target = QPointer<QWidget>(window)] {
        if (!target || !target->isVisible() || QApplication::activeWindow())
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == target)
            target->activateWindow();
    };
    // At once, and again after the events the closing window queued on its way out, which may
    // leave no window active.
    activate();
    QTimer::singleShot(0, window, activate);
}

}
