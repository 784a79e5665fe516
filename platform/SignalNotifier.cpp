#include "platform/SignalNotifier.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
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
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("no pipe for the signals");
    notifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, this, [this] { Read(); });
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
    notifier.reset();
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TSignalNotifier::Read()
{
    unsigned char numbers[16];
    int first = 0;
    for (;;) {
        const ssize_t got = read(pipeEnds[0], numbers, sizeof numbers);
        if (got <= 0) break;
        if (first == 0) first = numbers[0];
    }
    if (first == 0 || heard != 0) return;
    heard = first;
    // From now on a signal ends the process at once.
    RestoreSignals();
    if (onRequest) onRequest(heard);
}
