#include "window/TickTimer.h"

#include <QTimerEvent>

TTickTimer::TTickTimer(int interval, Qt::TimerType timerType, std::function<void()> onTick)
    : intervalMs(interval), type(timerType), tick(std::move(onTick))
{
}

void TTickTimer::start() { timer.start(intervalMs, type, this); }

void TTickTimer::stop() { timer.stop(); }

void TTickTimer::Disconnect()
{
    timer.stop();
    tick = nullptr;
}

// On the clock's path: kept with the rest of the tick (see TVelmar::TimerTick).
[[gnu::hot]] void TTickTimer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer.timerId()) return;
    if (tick) tick();
}
