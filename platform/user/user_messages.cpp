// The message queue on top of Qt's event loop. Posted messages wait in a queue of their own;
// each post also wakes Qt's loop. The program's message loop (GetMessage) takes them from the
// queue; while a modal loop runs (a dialog, a message box, a chooser), the wake-up delivers them
// at once, as the modal loops of Windows dispatch the messages of every window.

#include "platform/user/user_windows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QThread>

#include <deque>

namespace {

std::deque<MSG>& Queue()
{
    static std::deque<MSG> queue;
    return queue;
}

bool quitPosted = false;
int quitCode = 0;

const QEvent::Type wakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

bool InModalLoop() { return QThread::currentThread()->loopLevel() > 0; }

void DeliverQueued()
{
    while (!Queue().empty()) {
        MSG message = Queue().front();
        Queue().pop_front();
        DispatchMessage(&message);
    }
}

class Waker : public QObject {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() != wakeEvent)
            return QObject::event(event);
        if (InModalLoop())
            DeliverQueued();
        return true;
    }
};

Waker& TheWaker()
{
    static Waker waker;
    return waker;
}

void Wake() { QCoreApplication::postEvent(&TheWaker(), new QEvent(wakeEvent)); }

}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window != 0 && !IsWindow(window))
        return FALSE;
    Queue().push_back(
        MSG{window, message, wParam, lParam, static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch()), {}});
    Wake();
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    quitPosted = true;
    quitCode = exitCode;
    Wake();
}

BOOL GetMessage(MSG* message, HWND, UINT, UINT)
{
    for (;;) {
        platform::DeleteBuriedWidgets();
        if (!Queue().empty()) {
            *message = Queue().front();
            Queue().pop_front();
            return TRUE;
        }
        if (quitPosted) {
            quitPosted = false;
            *message = MSG{0, WM_QUIT, static_cast<WPARAM>(quitCode), 0, 0, {}};
            return FALSE;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* message)
{
    if (!message || message->hwnd == 0)
        return 0;
    return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}
