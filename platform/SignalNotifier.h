// The polite requests to end a program (SIGTERM from `kill` or a service manager, SIGINT from a
// terminal's Ctrl+C, SIGHUP when the terminal or the session goes away) delivered as an event of
// the application's loop, so the program can close as the player's File > Exit does.
//
// The signal handler only writes the signal's number into a pipe; a thread of the notifier waits
// on the pipe and hands the first number to the loop. (The loop itself does not watch the pipe:
// that would cost every wake-up of the main thread, a hundred a second, one more file to poll.) Once
// the loop has heard a request, the three signals are back at their default action, so a second
// one ends the process at once, even while the close is still running. A signal that was ignored
// when the program started (nohup, a background job of a script) stays ignored.
#pragma once

#include <QObject>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

class TSignalNotifier : public QObject {
public:
    using RequestSink = std::function<void(int signal)>;

    static constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

    // Installs the handlers; onRequest runs on the loop once, for the first signal heard. One
    // notifier per process.
    explicit TSignalNotifier(RequestSink onRequest, QObject* parent = nullptr);
    // Gives every signal back the action it had before.
    ~TSignalNotifier() override;
    TSignalNotifier(const TSignalNotifier&) = delete;
    TSignalNotifier& operator=(const TSignalNotifier&) = delete;

    // The signal heard first, or 0.
    int Heard() const { return heard; }

private:
    // The pipe's waiter, on its own thread, until the stop mark (a 0) comes.
    void Wait();
    // On the loop: the request of the first signal the waiter found.
    void Deliver();

    RequestSink onRequest;
    std::atomic<int> found{0};
    int heard = 0;
    std::thread waiter;
};
