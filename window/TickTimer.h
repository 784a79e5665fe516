// The window's 10 ms clock. It fires a hundred times a second for as long as the window lives, so
// its event goes straight to the tick, with no signal and no slot on the way.
#pragma once

#include <QBasicTimer>
#include <QObject>

#include <functional>

class TTickTimer : private QObject {
public:
    TTickTimer(int intervalMs, Qt::TimerType type, std::function<void()> onTick);

    // As a QTimer's: start (again, from now) and stop.
    void start();
    void stop();
    bool isActive() const { return timer.isActive(); }
    int interval() const { return intervalMs; }
    Qt::TimerType timerType() const { return type; }
    // Stopped for good: a later start ticks no more.
    void Disconnect();

private:
    void timerEvent(QTimerEvent* event) override;

    QBasicTimer timer;
    const int intervalMs;
    const Qt::TimerType type;
    std::function<void()> tick;
};
