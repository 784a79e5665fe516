// The close from outside the window (a signal, the session's log-out): modal windows and their
// loops are closed innermost first, each letting the code that opened it go on, and the main
// window is closed from the application's own loop.
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "window/CloseRequest.h"

namespace {

// A main window that notes when it is closed and from which loop level, and ends the test's loop.
class NotingWindow : public QWidget {
public:
    explicit NotingWindow(QStringList& log) : log(log) {}
    QEventLoop* loop = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        log << QStringLiteral("close at level %1").arg(QThread::currentThread()->loopLevel());
        event->accept();
        if (loop) loop->quit();
    }

private:
    QStringList& log;
};

// Runs `loop` as the application's loop would, for at most `ms`.
void RunFor(QEventLoop& loop, int ms)
{
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

class CloseRequestTest : public QObject {
    Q_OBJECT

private slots:
    void nestedModalsCloseInnermostFirstThenTheWindow()
    {
        QStringList log;
        NotingWindow window(log);
        QEventLoop loop;
        window.loop = &loop;
        window.show();
        TCloseRequest request;
        request.SetMainWindow(&window);
        QTimer::singleShot(0, &window, [&] {
            // A box with no escape button (a close of it alone would be refused), and after it the
            // window the same handler opens next, as the end of a game opens the hall of fame.
            QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("write failed"),
                            QMessageBox::Retry | QMessageBox::Discard, &window);
            QTimer::singleShot(50, &request, [&] { request.Request(); });
            log << (box.exec() == QMessageBox::Retry ? QStringLiteral("box retried") : QStringLiteral("box left"));
            QDialog next(&window);
            next.setModal(true);
            log << QStringLiteral("next returned %1").arg(next.exec());
            // A loop of its own with no window, as a wait for a device would run.
            QEventLoop wait;
            RunFor(wait, 100);
            log << QStringLiteral("waited");
        });
        QElapsedTimer took;
        took.start();
        RunFor(loop, 5000);
        QCOMPARE(log, (QStringList{QStringLiteral("box left"), QStringLiteral("next returned 0"),
                                   QStringLiteral("waited"), QStringLiteral("close at level 1")}));
        QVERIFY(took.elapsed() < TCloseRequest::UnwindLimitMs);
    }

    void requestDuringStartUpClosesItsDialogAndWaitsForTheWindow()
    {
        QStringList log;
        NotingWindow window(log);
        QEventLoop loop;
        window.loop = &loop;
        TCloseRequest request;
        QTimer::singleShot(0, &window, [&] {
            // The start-up's open dialog, with the main window not built yet.
            request.Request();
            QDialog open;
            open.setModal(true);
            log << QStringLiteral("dialog returned %1").arg(open.exec());
        });
        RunFor(loop, 300);
        QCOMPARE(log, QStringList{QStringLiteral("dialog returned 0")});
        QVERIFY(request.Requested());
        window.show();
        request.SetMainWindow(&window);
        RunFor(loop, 5000);
        QCOMPARE(log, (QStringList{QStringLiteral("dialog returned 0"), QStringLiteral("close at level 1")}));
    }

    // Last: past the limit every loop is ended, and Qt keeps a loop started later from running.
    void modalThatComesBackForEverGivesWayAfterTheLimit()
    {
        QStringList log;
        NotingWindow window(log);
        QEventLoop loop;
        window.show();
        TCloseRequest request;
        request.SetMainWindow(&window);
        int shown = 0;
        QTimer::singleShot(0, &window, [&] {
            QTimer::singleShot(20, &request, [&] { request.Request(); });
            while (window.isVisible() && shown < 10000) {
                QDialog stubborn(&window);
                stubborn.setModal(true);
                ++shown;
                stubborn.exec();
            }
        });
        QElapsedTimer took;
        took.start();
        RunFor(loop, 10000);
        QVERIFY(!window.isVisible());
        QVERIFY(log.contains(QStringLiteral("close at level 2")));
        QVERIFY(took.elapsed() < 3 * TCloseRequest::UnwindLimitMs);
        QVERIFY(shown > 1);
    }
};

QTEST_MAIN(CloseRequestTest)
#include "close_request_test.moc"
