// A request from outside the window (a signal, the desktop session's log-out) to end the program
// the way File > Exit does. The modal windows are closed first, one at a time, so that the code
// that opened each goes on to its end (a won game enters the hall of fame before the close saves
// it); only when no modal window and no nested loop is left is the main window closed, whose close
// query stops the music, saves everything and gives the display its mode back.
#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

class TCloseRequest : public QObject {
public:
    explicit TCloseRequest(QObject* parent = nullptr);

    // The window to close. A request that comes before (while the main window is being built)
    // closes the modal windows of the start-up and waits for it.
    void SetMainWindow(QWidget* window);
    void Request();
    bool Requested() const { return requested; }

    // How long open modal windows and nested loops are waited for before the main window is
    // closed anyway and every loop ended.
    static constexpr int UnwindLimitMs = 1000;

private:
    void Step();

    QPointer<QWidget> mainWindow;
    QTimer stepTimer;
    int stepsLeft = 0;
    bool requested = false;
};

// The program's application. The platform's own request to quit (the session manager's Die at a
// log-out) becomes a close request, rather than Qt closing the windows in list order with a modal
// window's loop still running. Heard in the application's own events, not by a filter of every
// event of the program.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    // Where the request to quit goes; until it is set, Qt's own quit.
    QPointer<TCloseRequest> CloseRequest;

protected:
    bool event(QEvent* event) override;
};
