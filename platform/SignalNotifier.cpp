#include "platform/SignalNotifier.h"

#include <QMetaObject>

#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace {

constexpr int SignalCount = static_cast<int>(std::size(TSignalNotifier::Signals));

int pipeEnds[2] = {-1, -1};
struct sigaction before[SignalCount];
bool handled[SignalCount] = {};

extern "C" void WriteSignal(int signal)
{
    // Only async-signal-safe calls here: one write, errno as it was.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &number, 1);
    errno = savedErrno;
}

// Back to what each signal did before we took it.
void RestoreSignals()
{
    for (int i = 0; i < SignalCount; ++i)
        if (handled[i]) {
            sigaction(TSignalNotifier::Signals[i], &before[i], nullptr);
            handled[i] = false;
        }
}

}  // namespace

TSignalNotifier::TSignalNotifier(RequestSink onRequest, QObject* parent)
    : QObject(parent), onRequest(std::move(onRequest))
{
    if (pipeEnds[0] >= 0) throw std::logic_error("one signal notifier per process");
    // The waiter blocks on the read end; the handler must never block on the write end.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the signals");
    fcntl(pipeEnds[1], F_SETFL, fcntl(pipeEnds[1], F_GETFL) | O_NONBLOCK);
    try {
        waiter = std::thread([this] { Wait(); });
    } catch (const std::system_error&) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        pipeEnds[0] = pipeEnds[1] = -1;
        throw std::runtime_error("no thread for the signals");
    }
    for (int i = 0; i < SignalCount; ++i) {
        const int signal = Signals[i];
        if (sigaction(signal, nullptr, &before[i]) != 0) continue;
        if (before[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = &WriteSignal;
        sigemptyset(&action.sa_mask);
        // The same signal again, before the loop has heard the first, takes the default action.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        handled[i] = sigaction(signal, &action, nullptr) == 0;
    }
}

TSignalNotifier::~TSignalNotifier()
{
    RestoreSignals();
    const unsigned char stop = 0;
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &stop, 1);
    waiter.join();
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TSignalNotifier::Wait()
{
    pthread_setname_np(pthread_self(), "SignalWait");
    for (;;) {
        unsigned char number = 0;
        const ssize_t got = read(pipeEnds[0], &number, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || number == 0) return;
        int none = 0;
        if (found.compare_exchange_strong(none, number))
            QMetaObject::invokeMethod(
                this, [this] { Deliver(); }, Qt::QueuedConnection);
    }
}

void TSignalNotifier::Deliver()
{
    if (heard != 0) return;
    heard = found.load();
    // From now on a signal ends the process at once.
    RestoreSignals();
    if (onRequest) onRequest(heard);
}
