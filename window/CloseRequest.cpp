#include "window/CloseRequest.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QThread>
#include <QWidget>

namespace {
constexpr int StepMs = 10;
}

TCloseRequest::TCloseRequest(QObject* parent) : QObject(parent)
{
    stepTimer.setSingleShot(true);
    stepTimer.setInterval(StepMs);
    connect(&stepTimer, &QTimer::timeout, this, [this] { Step(); });
}

void TCloseRequest::SetMainWindow(QWidget* window)
{
    mainWindow = window;
    if (!requested) return;
    stepsLeft = UnwindLimitMs / StepMs;
    stepTimer.start();
}

void TCloseRequest::Request()
{
    if (requested) return;
    requested = true;
    stepsLeft = UnwindLimitMs / StepMs;
    // From the loop, never inside the caller (a session manager's callback, say).
    stepTimer.start();
}

bool TApplication::event(QEvent* event)
{
    if (CloseRequest && event->type() == QEvent::Quit && event->spontaneous()) {
        CloseRequest->Request();
        return true;
    }
    return QApplication::event(event);
}

void TCloseRequest::Step()
{
    const bool mayWait = stepsLeft-- > 0;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        stepTimer.start();
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (mayWait) {
            // Its loop ends when this step returns; the next step comes from the loop below it.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            stepTimer.start();
            return;
        }
    } else if (QThread::currentThread()->loopLevel() > 1 && mayWait) {
        // A modal window just closed: wait until its loop has handed back.
        stepTimer.start();
        return;
    }
    if (!mainWindow) return;  // still being built: SetMainWindow takes the request on
    mainWindow->close();
    // Past the limit a modal window may still stand in the way of the end: every loop ends.
    if (!mayWait) QCoreApplication::exit(0);
}
