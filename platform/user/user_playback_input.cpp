// While a sound plays, the program is held inside its command until the sound has ended. The
// windows go on repainting, and the user can still stop the sound: Escape, or any window's close
// box, ends it at once. Every other key, click or wheel turn given meanwhile is dropped, so that
// nothing the user did while waiting runs once the sound is over.

#include "platform/mmsystem.h"
#include "platform/mmsystem/sound_wait.h"
#include "platform/user/playback_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {

bool IsStop(const QEvent* event)
{
    if (event->type() == QEvent::Close)
        return true;
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

class InputWhilePlaying : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (IsStop(event))
            sndPlaySound(nullptr, 0);
        if (!IsInput(event->type()))
            return false;
        event->ignore();
        return true;
    }
};

// Handles what has reached the program since the last call, with the input filter in place only
// meanwhile: the filter must never see the input given once the sound is over.
void HandlePendingWork()
{
    static InputWhilePlaying filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(&filter);
}

}

namespace platform {

void InstallPlaybackInput() { InstallSoundWaitHook(HandlePendingWork); }

}
