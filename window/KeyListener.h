// The two-player keys as the main window hears them.
#pragma once

#include <QObject>
#include <QWidget>

#include "platform/KeyState.h"

// Hears the two-player keys for the main window. A press counts when a widget of the main window
// has the keyboard; a release counts wherever the keyboard is, since a key held over the board may
// come up over a menu, a box, the open dialog or a small window. Every key goes on to its widget.
// All keys are forgotten when the keyboard goes to a popup, which takes it without the window
// losing it, or to another window, or leaves the program: their releases may never be heard.
class TKeyListener : public QObject {
public:
    // Listens to the whole application from now on, as a child of the window.
    TKeyListener(QWidget& mainWindow, TKeyState& keyState);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window;
    TKeyState& keys;
};
