// The two-player keys as the main window hears them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/KeyState.h"

// Hears the two-player keys for the main window. A press counts when a widget of the main window
// has the keyboard; a release counts wherever the keyboard is, since a key held over the board may
// come up over a menu, a box, the open dialog or a small window. Every key goes on to its widget.
// All keys are forgotten when the keyboard goes to a popup, which takes it without the window
// losing it, or to another window, or leaves the program: their releases may never be heard.
//
// Presses are heard at the main window alone; the whole application is listened to only while a
// key is down, since a filter of the application sees every event of the program (the clock's
// hundred a second among them).
class TKeyListener : public QObject {
public:
    // Listens to the window from now on, as a child of it.
    TKeyListener(QWidget& mainWindow, TKeyState& keyState);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a press that reached the window's surface goes to one of its widgets.
    bool PressIsTheWindows() const;
    // Listens to the surface the window has now (made when it is first shown, and anew if it is
    // made again).
    void WatchSurface();
    // Listens to the whole application while a key is down, and to the window alone otherwise.
    void FollowKeys();

    QWidget& window;
    TKeyState& keys;
    QPointer<QWindow> surface;
    bool everywhere = false;
};
