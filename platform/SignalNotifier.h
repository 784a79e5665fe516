// The polite requests to end a program (SIGTERM from `kill` or a service manager, SIGINT from a
// terminal's Ctrl+C, SIGHUP when the terminal or the session goes away) delivered as an event of
// the application's loop, so the program can close as the player's File > Exit does.
//
// The signal handler only writes the signal's number into a pipe; the loop reads it there. Once
// the loop has heard a request, the three signals are back at their default action, so a second
// one ends the process at once, even while the close is still running. A signal that was ignored
// when the program started (nohup, a background job of a script) stays ignored.
#pragma once

#include <QObject>

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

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
    void Read();

    RequestSink onRequest;
    std::unique_ptr<QSocketNotifier> notifier;
    int heard = 0;
};
