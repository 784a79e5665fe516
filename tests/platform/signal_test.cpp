#include "platform/SignalNotifier.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <unistd.h>

// Each case runs in a child process of its own (a death test): the signals' actions are the
// process's. The child's exit code tells which of its checks failed.
namespace {

// The child's application and notifier, and what the notifier's sink was told.
struct Child {
    Child()
    {
        static int argc = 1;
        static char name[] = "signal_test";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
        notifier = std::make_unique<TSignalNotifier>([this](int signal) {
            ++calls;
            told = signal;
        });
    }
    // The loop runs until the notifier has heard a request, then a little longer.
    void RunLoop()
    {
        QElapsedTimer waited;
        waited.start();
        while (notifier->Heard() == 0 && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<TSignalNotifier> notifier;
    int calls = 0;
    int told = 0;
};

[[noreturn]] void FirstHeardThenSecond(int first, int second)
{
    Child child;
    raise(first);
    // The handler wrote and returned: nothing has happened yet but the note in the pipe.
    if (child.calls != 0) _exit(2);
    child.RunLoop();
    if (child.calls != 1 || child.told != first || child.notifier->Heard() != first) _exit(3);
    raise(second);
    _exit(4);
}

[[noreturn]] void TwoKindsBeforeTheLoop()
{
    Child child;
    raise(SIGHUP);
    raise(SIGINT);
    child.RunLoop();
    _exit(child.calls == 1 && child.told == SIGHUP ? 0 : 3);
}

[[noreturn]] void IgnoredAtStart()
{
    std::signal(SIGHUP, SIG_IGN);
    Child child;
    raise(SIGHUP);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    _exit(child.calls == 0 && child.notifier->Heard() == 0 ? 0 : 3);
}

[[noreturn]] void SameSignalTwiceBeforeTheLoop()
{
    Child child;
    raise(SIGTERM);
    raise(SIGTERM);
    _exit(4);
}

[[noreturn]] void AfterTheNotifierIsGone()
{
    {
        Child child;
    }
    raise(SIGINT);
    _exit(4);
}

class SignalNotifierTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(SignalNotifierTest, FirstSignalIsHeardOnTheLoopOnceThenTheNextEndsTheProcess)
{
    const int pairs[][2] = {{SIGTERM, SIGTERM}, {SIGTERM, SIGINT}, {SIGINT, SIGHUP}, {SIGHUP, SIGTERM}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::Message() << p[0] << " then " << p[1]);
        EXPECT_EXIT(FirstHeardThenSecond(p[0], p[1]), testing::KilledBySignal(p[1]), "");
    }
}

TEST_F(SignalNotifierTest, TwoKindsBeforeTheLoopReadsGiveOneRequestForTheFirst)
{
    EXPECT_EXIT(TwoKindsBeforeTheLoop(), testing::ExitedWithCode(0), "");
}

TEST_F(SignalNotifierTest, SameSignalTwiceBeforeTheLoopReadsEndsTheProcess)
{
    EXPECT_EXIT(SameSignalTwiceBeforeTheLoop(), testing::KilledBySignal(SIGTERM), "");
}

TEST_F(SignalNotifierTest, SignalIgnoredAtStartStaysIgnored)
{
    EXPECT_EXIT(IgnoredAtStart(), testing::ExitedWithCode(0), "");
}

TEST_F(SignalNotifierTest, GoneNotifierGivesTheFormerActionBack)
{
    EXPECT_EXIT(AfterTheNotifierIsGone(), testing::KilledBySignal(SIGINT), "");
}

}  // namespace
