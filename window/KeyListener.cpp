#include "window/KeyListener.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

TKeyListener::TKeyListener(QWidget& mainWindow, TKeyState& keyState)
    : QObject(&mainWindow), window(mainWindow), keys(keyState)
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) keys.ReleaseAll();
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { keys.ReleaseAll(); });
}

bool TKeyListener::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the filter once per object it is offered to; a second press or release of
    // the same key changes nothing.
    switch (event->type()) {
    case QEvent::KeyPress:
        if (const auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == &window)
            keys.KeyEvent(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease: keys.KeyEvent(*static_cast<QKeyEvent*>(event)); break;
    case QEvent::Show:
        if (const auto* widget = qobject_cast<QWidget*>(watched); widget && widget->windowType() == Qt::Popup)
            keys.ReleaseAll();
        break;
    case QEvent::WindowDeactivate:
        if (watched == &window) keys.ReleaseAll();
        break;
    default: break;
    }
    return false;
}
