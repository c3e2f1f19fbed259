#pragma once

#include "desktop.h"
#include "realdesktop.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// Acts on the next modal window of the given kind from inside its event loop, once it shows;
// the watch ends with its owner.
template <typename Window>
void onNextModal(QObject *owner, const std::function<void(Window *)> &act)
{
    auto *poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(window);
    });
    poll->start(20);
}

// The real desktop's dialogs for as long as it lives.
class RealDialogs
{
public:
    RealDialogs() : m_previous(setDesktop(&m_real)) {}
    ~RealDialogs() { setDesktop(m_previous); }

private:
    RealDesktop m_real;
    Desktop *m_previous;
};
