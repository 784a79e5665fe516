#pragma once

// The screen's resolution and the change of display mode, as the game asks
// for them: a change is first tested and then made for this run only, and the
// return goes to the mode the screen had before the first change. On X the
// change is made through RandR; on any other Qt platform the screen's size is
// Qt's and every change is refused.

#include <QByteArray>
#include <QSize>

#include <memory>

// The part of a display-mode record the game fills in.
struct TDevMode {
    int PelsWidth = 0;
    int PelsHeight = 0;
};

constexpr unsigned CDS_TEST = 2;
constexpr long DISP_CHANGE_SUCCESSFUL = 0;
constexpr long DISP_CHANGE_FAILED = -1;
constexpr long DISP_CHANGE_BADMODE = -2;

class DisplayMode {
public:
    // The X server the application shows on (from $DISPLAY), or Qt's screen
    // when the application runs on another Qt platform.
    DisplayMode();
    // This X display; used by tests that start their own server.
    explicit DisplayMode(const QByteArray& xDisplayName);
    ~DisplayMode();
    DisplayMode(const DisplayMode&) = delete;
    DisplayMode& operator=(const DisplayMode&) = delete;

    // The primary screen's width and height in pixels (HORZRES, VERTRES).
    int HorzRes() const;
    int VertRes() const;

    // With a mode: switch the primary output to that size. Without one: go
    // back to the mode from before the first switch. With CDS_TEST only tell
    // whether the change would be made. Returns DISP_CHANGE_SUCCESSFUL,
    // DISP_CHANGE_BADMODE or DISP_CHANGE_FAILED.
    long ChangeDisplaySettings(const TDevMode* mode, unsigned flags);

    bool OnX() const { return x_ != nullptr; }

private:
    QSize Size() const;

    struct XState;
    static std::unique_ptr<XState> OpenX(const char* name);
    std::unique_ptr<XState> x_;
};

// The start-up switch to 800 x 600; returns DisplayChanged. A refused test
// changes nothing and returns false; a screen already 800 x 600 is left alone.
bool SwitchTo800x600(DisplayMode& display);
// The close's return to the earlier mode, only when start-up changed it.
void RestoreDisplayMode(DisplayMode& display, bool displayChanged);
