/*
 * Checks that a screen can be switched to 800 x 600 and back, against real X servers started for
 * the purpose. Three tests start an Xvfb with a chosen screen size and hand its display name to a
 * DisplayMode; the fourth uses a name that belongs to no server. In two of them the flag from
 * SwitchTo800x600 goes on to RestoreDisplayMode, which learns from it whether there is anything to
 * undo. The first test also reads the size through a second client and through xrandr.
 */
#include "platform/DisplayMode.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// A private X server on a display number it picks itself, so tests running in
// parallel never share one; it is always stopped, also when a test fails.
class Xvfb {
public:
    explicit Xvfb(const std::string& screen)
    {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // Has the kernel kill the server if its parent dies before the destructor can run.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        // With the parent's copy closed, a server that exits early closes the last write end: read
        // then returns 0 and the loop stops at once instead of waiting out the 20 seconds.
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return;
        }
        // The server writes its display number once it accepts clients.
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char c;
            if (read(fds[0], &c, 1) != 1) break;
            // The number is whole only at the line end: the bytes 9, 9 and a newline give ":99". A
            // timeout or an early end leaves display_ empty, which the tests take as a failed
            // start.
            if (c == '\n') {
                display_ = ":" + number;
                break;
            }
            number += c;
        }
        close(fds[0]);
    }

    ~Xvfb()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Polls for about five seconds (50 times 100 ms) so the server can shut down by itself;
        // waitpid also reaps it, so no zombie stays behind.
        for (int i = 0; i < 50; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // Empty when the server did not come up.
    QByteArray display() const { return QByteArray::fromStdString(display_); }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// What the xrandr tool lists for the display: its screen and modes.
std::string xrandrListing(const QByteArray& display)
{
    // The assignment sets DISPLAY for this one command. Error output is merged in, so a failing
    // xrandr shows its reason in the text.
    const std::string command = "DISPLAY=" + display.toStdString() + " xrandr 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, pipe))
            out.append(buf, n);
        pclose(pipe);
    }
    return out;
}

TEST(DisplayModeTest, SwitchesALargeScreenTo800x600AndBack)
{
    Xvfb server("1024x768x24");
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
    DisplayMode display(server.display());
    ASSERT_TRUE(display.OnX());
    EXPECT_EQ(display.HorzRes(), 1024);
    EXPECT_EQ(display.VertRes(), 768);

    const TDevMode mode{800, 600};
    EXPECT_EQ(display.ChangeDisplaySettings(&mode, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(display.HorzRes(), 1024) << "a test must not change the mode";

    const bool changed = SwitchTo800x600(display);
    EXPECT_TRUE(changed);
    EXPECT_EQ(display.HorzRes(), 800);
    EXPECT_EQ(display.VertRes(), 600);
    // Another client of the server sees the new size too.
    DisplayMode observer(server.display());
    EXPECT_EQ(observer.HorzRes(), 800);
    EXPECT_EQ(observer.VertRes(), 600);

    // Already 800 x 600: nothing to do, and so nothing to give back later.
    EXPECT_FALSE(SwitchTo800x600(observer));

    EXPECT_NE(xrandrListing(server.display()).find("current 800 x 600"), std::string::npos);

    RestoreDisplayMode(display, changed);
    EXPECT_EQ(display.HorzRes(), 1024);
    EXPECT_EQ(display.VertRes(), 768);
    // The observer was created while the screen was 800 wide, so this shows that HorzRes follows
    // changes made through another object.
    EXPECT_EQ(observer.HorzRes(), 1024);
    // The mode made for the switch is gone again.
    const std::string listing = xrandrListing(server.display());
    EXPECT_NE(listing.find("current 1024 x 768"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("Velmar-"), std::string::npos) << listing;

    // The return removed the mode it made; a second switch makes it again.
    EXPECT_TRUE(SwitchTo800x600(display));
    EXPECT_EQ(display.HorzRes(), 800);
    RestoreDisplayMode(display, true);
    EXPECT_EQ(display.HorzRes(), 1024);
}

TEST(DisplayModeTest, ASmallScreenRefusesTheSwitchQuietly)
{
    Xvfb server("640x480x24");
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
    DisplayMode display(server.display());
    ASSERT_TRUE(display.OnX());
    EXPECT_EQ(display.HorzRes(), 640);

    const TDevMode mode{800, 600};
    EXPECT_NE(display.ChangeDisplaySettings(&mode, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
    const bool changed = SwitchTo800x600(display);
    EXPECT_FALSE(changed);
    EXPECT_EQ(display.HorzRes(), 640);
    EXPECT_EQ(display.VertRes(), 480);

    RestoreDisplayMode(display, changed);
    EXPECT_EQ(display.HorzRes(), 640);
    EXPECT_EQ(display.VertRes(), 480);
}

TEST(DisplayModeTest, RestoringWhenNothingChangedLeavesTheScreen)
{
    Xvfb server("1024x768x24");
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
    DisplayMode display(server.display());
    // A null mode is accepted both as a trial and for real although nothing was switched.
    // RestoreDisplayMode is then told true and must still leave 1024 x 768.
    EXPECT_EQ(display.ChangeDisplaySettings(nullptr, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(display.ChangeDisplaySettings(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    RestoreDisplayMode(display, true);
    EXPECT_EQ(display.HorzRes(), 1024);
    EXPECT_EQ(display.VertRes(), 768);
}

TEST(DisplayModeTest, WithoutAnXServerTheSwitchIsRefused)
{
    DisplayMode display(QByteArray(":nonexistent-display"));
    EXPECT_FALSE(display.OnX());
    const TDevMode mode{800, 600};
    // The exact code matters here: no connection gives DISP_CHANGE_FAILED, while the small screen
    // above only has to give something other than success.
    EXPECT_EQ(display.ChangeDisplaySettings(&mode, CDS_TEST), DISP_CHANGE_FAILED);
    EXPECT_FALSE(SwitchTo800x600(display));
}

}  // namespace
