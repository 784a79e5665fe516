#include "window/KeyListener.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

TKeyListener::TKeyListener(QWidget& mainWindow, TKeyState& keyState)
    : QObject(&mainWindow), window(mainWindow), keys(keyState)
{
    window.installEventFilter(this);
    WatchSurface();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            keys.ReleaseAll();
            FollowKeys();
        }
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        keys.ReleaseAll();
        FollowKeys();
    });
}

bool TKeyListener::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the filter once per object it is offered to; a second press or release of
    // the same key changes nothing.
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget ? widget->window() == &window : watched == surface && PressIsTheWindows()) {
            keys.KeyEvent(*static_cast<QKeyEvent*>(event));
            FollowKeys();
        }
        break;
    }
    case QEvent::KeyRelease:
        keys.KeyEvent(*static_cast<QKeyEvent*>(event));
        FollowKeys();
        break;
    case QEvent::Show:
        if (watched == &window) WatchSurface();
        if (const auto* widget = qobject_cast<QWidget*>(watched); widget && widget->windowType() == Qt::Popup) {
            keys.ReleaseAll();
            FollowKeys();
        }
        break;
    case QEvent::WinIdChange:
        if (watched == &window) WatchSurface();
        break;
    case QEvent::WindowDeactivate:
        if (watched == &window) {
            keys.ReleaseAll();
            FollowKeys();
        }
        break;
    default: break;
    }
    return false;
}

bool TKeyListener::PressIsTheWindows() const
{
    // The surface hands a key on as Qt does: to the widget holding the keyboard, else to the open
    // popup, else to the window's focus.
    if (const QWidget* grabber = QWidget::keyboardGrabber()) return grabber->window() == &window;
    return QApplication::activePopupWidget() == nullptr;
}

void TKeyListener::WatchSurface()
{
    QWindow* now = window.windowHandle();
    if (now == surface) return;
    if (surface) surface->removeEventFilter(this);
    surface = now;
    if (surface) surface->installEventFilter(this);
}

void TKeyListener::FollowKeys()
{
    const bool held = keys.AnyDown();
    if (held == everywhere) return;
    everywhere = held;
    if (held)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}
