/*
 * Changes the screen size through RandR and brings the old one back. DisplayMode holds an XState
 * while an X connection with RandR 1.3 or later is open; without one, sizes come from Qt and
 * changes are refused. A switch goes through change(), which finds or adds a mode, lets apply()
 * set it and keeps the first configuration in stored; restore() applies that configuration and
 * clears it. Requests that may fail run under an XErrorTrap, because Xlib reports their errors
 * late and through a process-wide handler.
 */
#include "platform/DisplayMode.h"

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Xlib reports protocol errors through one process-wide handler; ours is put
// in place only around our own requests.
int xErrorCount = 0;

// Xlib's default handler ends the process on a protocol error; this one just counts it. Xlib
// ignores the return value.
int countXError(Display*, XErrorEvent*)
{
    ++xErrorCount;
    return 0;
}

// Lives for one group of requests. Traps must not be nested, since the constructor zeroes the
// shared counter.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* dpy) : dpy_(dpy)
    {
        // Lets errors of earlier requests reach the previous handler, so they are not counted as
        // ours.
        XSync(dpy_, False);
        xErrorCount = 0;
        previous_ = XSetErrorHandler(countXError);
    }
    // Does not sync, so call ok() before the trap ends; an error still on its way would otherwise
    // reach the previous handler.
    ~XErrorTrap() { XSetErrorHandler(previous_); }
    // True when every request since the trap was set succeeded.
    bool ok()
    {
        // Requests are buffered and answered later; the round trip brings in their errors. The
        // count is never reset here, so after one failure ok() stays false for the rest of the
        // trap.
        XSync(dpy_, False);
        return xErrorCount == 0;
    }

private:
    Display* dpy_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// What XRRSetCrtcConfig needs to set a CRTC up again, copied out so that it outlives the RandR
// records.
struct CrtcConfig {
    RRCrtc crtc = 0;
    RRMode mode = 0;
    int x = 0;
    int y = 0;
    Rotation rotation = RR_Rotate_0;
    std::vector<RROutput> outputs;
};

struct ScreenConfig {
    int width = 0;
    int height = 0;
    int widthMM = 0;
    int heightMM = 0;
    CrtcConfig crtc;
};

}  // namespace

// Owns the X connection. A filled stored means the screen is in a mode set here and restore() has
// something to undo.
struct DisplayMode::XState {
    Display* dpy = nullptr;
    Window root = 0;
    std::optional<ScreenConfig> stored;  // the mode before the first switch
    RRMode createdMode = 0;              // a mode we added, removed again on return
    RROutput createdOn = 0;

    ~XState()
    {
        if (dpy) XCloseDisplay(dpy);
    }

    // A CRTC without a mode is switched off and does not count.
    int activeCrtcs(XRRScreenResources* res) const
    {
        int active = 0;
        for (int i = 0; i < res->ncrtc; ++i) {
            XRRCrtcInfo* info = XRRGetCrtcInfo(dpy, res, res->crtcs[i]);
            if (info && info->mode != None) ++active;
            if (info) XRRFreeCrtcInfo(info);
        }
        return active;
    }

    // The primary output (else the first lit one) with its active CRTC; false when there is none.
    bool primary(XRRScreenResources* res, RROutput* output, XRRCrtcInfo** crtcInfo, RRCrtc* crtc) const
    {
        RROutput out = XRRGetOutputPrimary(dpy, root);
        // Runs only when no primary output is set, and stops at the first output that has a CRTC.
        for (int i = 0; out == None && i < res->noutput; ++i) {
            XRROutputInfo* info = XRRGetOutputInfo(dpy, res, res->outputs[i]);
            if (info && info->crtc != None) out = res->outputs[i];
            if (info) XRRFreeOutputInfo(info);
        }
        if (out == None) return false;
        XRROutputInfo* outInfo = XRRGetOutputInfo(dpy, res, out);
        // A primary output that is dark gives false; the search does not go on to the others.
        if (!outInfo || outInfo->crtc == None) {
            if (outInfo) XRRFreeOutputInfo(outInfo);
            return false;
        }
        *crtc = outInfo->crtc;
        XRRFreeOutputInfo(outInfo);
        *crtcInfo = XRRGetCrtcInfo(dpy, res, *crtc);
        *output = out;
        // On true the caller owns *crtcInfo and must free it.
        return *crtcInfo != nullptr;
    }

    // The server's limits for the whole screen, both ends included; says nothing about the modes
    // an output offers.
    bool fits(int width, int height) const
    {
        int minW, minH, maxW, maxH;
        if (!XRRGetScreenSizeRange(dpy, root, &minW, &minH, &maxW, &maxH)) return false;
        return width >= minW && width <= maxW && height >= minH && height <= maxH;
    }

    // A mode of that size which the output offers, or 0.
    static RRMode offeredMode(Display* dpy, XRRScreenResources* res, RROutput output, int width, int height)
    {
        // An output lists mode ids alone; their sizes stand in res->modes, hence the search in
        // both lists.
        XRROutputInfo* info = XRRGetOutputInfo(dpy, res, output);
        RRMode found = 0;
        for (int i = 0; info && !found && i < info->nmode; ++i)
            for (int m = 0; m < res->nmode; ++m)
                if (res->modes[m].id == info->modes[i] && int(res->modes[m].width) == width &&
                    int(res->modes[m].height) == height)
                    found = res->modes[m].id;
        if (info) XRRFreeOutputInfo(info);
        return found;
    }

    // Switch the screen and the CRTC to a new size; the order keeps the CRTC
    // inside the screen at every step.
    bool apply(RRCrtc crtc, const CrtcConfig& target, int width, int height, int widthMM, int heightMM, int oldWidth,
               int oldHeight)
    {
        XErrorTrap trap(dpy);
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, root);
        if (!res) return false;
        const auto setCrtc = [&](RRMode mode, const CrtcConfig& cfg) {
            // Switching a CRTC off must go with an empty output list, otherwise the server rejects
            // the request.
            std::vector<RROutput> outs = mode == None ? std::vector<RROutput>{} : cfg.outputs;
            return XRRSetCrtcConfig(dpy, res, crtc, CurrentTime, cfg.x, cfg.y, mode, cfg.rotation,
                                    outs.empty() ? nullptr : outs.data(), int(outs.size())) == RRSetConfigSuccess;
        };
        bool ok;
        // The CRTC may never reach outside the screen. From 1920 x 1080 to 800 x 600 the CRTC
        // shrinks first, then the screen; the way back grows the screen first. From 1280 x 720 to
        // 1024 x 768 neither order works, so the CRTC is switched off in between.
        if (width <= oldWidth && height <= oldHeight) {
            ok = setCrtc(target.mode, target);
            if (ok) XRRSetScreenSize(dpy, root, width, height, widthMM, heightMM);
        } else if (width >= oldWidth && height >= oldHeight) {
            XRRSetScreenSize(dpy, root, width, height, widthMM, heightMM);
            // XRRSetScreenSize returns nothing, so its failure shows only through the trap.
            ok = trap.ok() && setCrtc(target.mode, target);
        } else {
            ok = setCrtc(None, target);
            if (ok) {
                XRRSetScreenSize(dpy, root, width, height, widthMM, heightMM);
                ok = trap.ok() && setCrtc(target.mode, target);
            }
        }
        XRRFreeScreenResources(res);
        // The final sync also catches a failed XRRSetScreenSize in the shrinking case.
        return trap.ok() && ok;
    }

    // Refuses unless exactly one CRTC is lit, then checks the size. A test ends there: it does not
    // look for a mode, so the real change can still fail.
    long change(const TDevMode& mode, bool testOnly)
    {
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, root);
        if (!res) return DISP_CHANGE_FAILED;
        RROutput output = 0;
        RRCrtc crtc = 0;
        XRRCrtcInfo* info = nullptr;
        long result = DISP_CHANGE_FAILED;
        // With several monitors lit a switch would have to move the others too: refused.
        if (activeCrtcs(res) != 1 || !primary(res, &output, &info, &crtc)) {
            XRRFreeScreenResources(res);
            return DISP_CHANGE_FAILED;
        }
        if (!fits(mode.PelsWidth, mode.PelsHeight) || mode.PelsWidth <= 0 || mode.PelsHeight <= 0) {
            result = DISP_CHANGE_BADMODE;
        } else if (testOnly) {
            result = DISP_CHANGE_SUCCESSFUL;
        } else {
            // Taken before anything is altered, since it may become the state restore() returns
            // to.
            ScreenConfig current;
            XWindowAttributes attrs;
            XGetWindowAttributes(dpy, root, &attrs);
            current.width = attrs.width;
            current.height = attrs.height;
            current.widthMM = DisplayWidthMM(dpy, DefaultScreen(dpy));
            current.heightMM = DisplayHeightMM(dpy, DefaultScreen(dpy));
            current.crtc = {crtc,           info->mode,
                            info->x,        info->y,
                            info->rotation, std::vector<RROutput>(info->outputs, info->outputs + info->noutput)};

            RRMode target = offeredMode(dpy, res, output, mode.PelsWidth, mode.PelsHeight);
            bool ok = true;
            if (!target) ok = addMode(output, mode.PelsWidth, mode.PelsHeight, &target);
            if (ok) {
                CrtcConfig cfg = current.crtc;
                cfg.mode = target;
                // The screen becomes exactly as large as the mode, so the CRTC fits only at the
                // origin.
                cfg.x = 0;
                cfg.y = 0;
                // Scales the millimetres with the pixels to keep the dots per inch: 508 mm at 1920
                // pixels become 508 * 800 / 1920 = 211 mm at 800. A width of 0 skips the division.
                const int widthMM = current.width ? current.widthMM * mode.PelsWidth / current.width : 0;
                const int heightMM = current.height ? current.heightMM * mode.PelsHeight / current.height : 0;
                ok =
                    apply(crtc, cfg, mode.PelsWidth, mode.PelsHeight, widthMM, heightMM, current.width, current.height);
            }
            // Set by the first success alone, so after several switches restore() still returns to
            // the mode before all of them.
            if (ok && !stored) stored = current;
            if (!ok && !stored) dropCreatedMode();
            result = ok ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED;
        }
        XRRFreeCrtcInfo(info);
        XRRFreeScreenResources(res);
        return result;
    }

    // Creates a mode on the server and attaches it to the output. createdMode, createdOn and *mode
    // are set only when both steps succeed.
    bool addMode(RROutput output, int width, int height, RRMode* mode)
    {
        // Standard 60 Hz timings scaled from 800 x 600; a virtual screen takes any.
        XRRModeInfo info{};
        // For 800 x 600 this gives sync 840 to 960 of 1056 across and 601 to 605 of 628 down, so
        // the clock is 1056 * 628 * 60 = 39,790,080 Hz.
        info.width = unsigned(width);
        info.height = unsigned(height);
        info.hSyncStart = unsigned(width + width / 20);
        info.hSyncEnd = unsigned(width + width / 5);
        info.hTotal = unsigned(width + width * 8 / 25);
        info.vSyncStart = unsigned(height + 1);
        info.vSyncEnd = unsigned(height + 5);
        info.vTotal = unsigned(height + height / 21);
        info.dotClock = static_cast<unsigned long>(info.hTotal) * info.vTotal * 60;
        // Mode names must be unique on the server; the process id keeps two running copies apart.
        const std::string name =
            "Velmar-" + std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(getpid());
        std::vector<char> nameBuf(name.begin(), name.end());
        // XRRModeInfo wants a writable char pointer; nameLength leaves out this terminator.
        nameBuf.push_back('\0');
        info.name = nameBuf.data();
        info.nameLength = unsigned(name.size());

        XErrorTrap trap(dpy);
        const RRMode created = XRRCreateMode(dpy, root, &info);
        if (!trap.ok() || created == None) return false;
        XRRAddOutputMode(dpy, output, created);
        if (!trap.ok()) {
            // The mode exists on the server by now and would stay there unattached. The ok() after
            // it collects errors while the trap still stands.
            XRRDestroyMode(dpy, created);
            trap.ok();
            return false;
        }
        createdMode = created;
        createdOn = output;
        *mode = created;
        return true;
    }

    void dropCreatedMode()
    {
        if (!createdMode) return;
        XErrorTrap trap(dpy);
        // Detached before it is destroyed, because the server refuses to destroy a mode in use.
        XRRDeleteOutputMode(dpy, createdOn, createdMode);
        XRRDestroyMode(dpy, createdMode);
        trap.ok();
        createdMode = 0;
        createdOn = 0;
    }

    long restore(bool testOnly)
    {
        // With no switch to undo, the return counts as done.
        if (!stored) return DISP_CHANGE_SUCCESSFUL;
        if (!fits(stored->width, stored->height)) return DISP_CHANGE_BADMODE;
        if (testOnly) return DISP_CHANGE_SUCCESSFUL;
        XWindowAttributes attrs;
        // apply() orders its steps by the size the screen has now, which is not kept in stored.
        XGetWindowAttributes(dpy, root, &attrs);
        const ScreenConfig& s = *stored;
        if (!apply(s.crtc.crtc, s.crtc, s.width, s.height, s.widthMM, s.heightMM, attrs.width, attrs.height))
            return DISP_CHANGE_FAILED;
        // Only after apply(), when the CRTC no longer shows the added mode. A failed apply()
        // returns earlier and leaves stored filled, so the return can be tried again.
        dropCreatedMode();
        stored.reset();
        return DISP_CHANGE_SUCCESSFUL;
    }

    // The size of the primary CRTC, or of the root window, which spans all monitors, when no lit
    // one is found.
    void size(int* width, int* height) const
    {
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, root);
        RROutput output = 0;
        RRCrtc crtc = 0;
        XRRCrtcInfo* info = nullptr;
        if (res && primary(res, &output, &info, &crtc)) {
            *width = int(info->width);
            *height = int(info->height);
            XRRFreeCrtcInfo(info);
        } else {
            XWindowAttributes attrs;
            XGetWindowAttributes(dpy, root, &attrs);
            *width = attrs.width;
            *height = attrs.height;
        }
        if (res) XRRFreeScreenResources(res);
    }
};

std::unique_ptr<DisplayMode::XState> DisplayMode::OpenX(const char* name)
{
    Display* dpy = XOpenDisplay(name);
    if (!dpy) return nullptr;
    int eventBase, errorBase, major = 0, minor = 0;
    // The current-resources and primary-output calls used above came with RandR 1.3, so older
    // servers are treated as having no RandR.
    if (!XRRQueryExtension(dpy, &eventBase, &errorBase) || !XRRQueryVersion(dpy, &major, &minor) ||
        (major == 1 && minor < 3)) {
        XCloseDisplay(dpy);
        return nullptr;
    }
    auto state = std::make_unique<DisplayMode::XState>();
    state->dpy = dpy;
    state->root = DefaultRootWindow(dpy);
    return state;
}

namespace {

QSize qtScreenSize()
{
    // An empty QSize is -1 by -1, so HorzRes and VertRes give -1 when there is no screen.
    if (!qGuiApp || !QGuiApplication::primaryScreen()) return {};
    return QGuiApplication::primaryScreen()->size();
}

}  // namespace

DisplayMode::DisplayMode()
{
    // Without a Qt application X is tried as well; a failed OpenX leaves x_ null.
    if (!qGuiApp || QGuiApplication::platformName() == QLatin1String("xcb")) x_ = OpenX(nullptr);
}

DisplayMode::DisplayMode(const QByteArray& xDisplayName) : x_(OpenX(xDisplayName.constData())) {}

// Defined here because unique_ptr needs the complete XState to delete it.
DisplayMode::~DisplayMode() = default;

QSize DisplayMode::Size() const
{
    if (!x_) return qtScreenSize();
    int width, height;
    x_->size(&width, &height);
    return {width, height};
}

int DisplayMode::HorzRes() const { return Size().width(); }

int DisplayMode::VertRes() const { return Size().height(); }

long DisplayMode::ChangeDisplaySettings(const TDevMode* mode, unsigned flags)
{
    const bool testOnly = (flags & CDS_TEST) != 0;
    // Without X no switch was ever made, so going back succeeds and a new mode fails.
    if (!x_) return mode ? DISP_CHANGE_FAILED : DISP_CHANGE_SUCCESSFUL;
    return mode ? x_->change(*mode, testOnly) : x_->restore(testOnly);
}

bool SwitchTo800x600(DisplayMode& display)
{
    // An unknown size of -1 does not match and goes on to the test, which fails without X.
    if (display.HorzRes() == 800 && display.VertRes() == 600) return false;
    const TDevMode mode{800, 600};
    if (display.ChangeDisplaySettings(&mode, CDS_TEST) != DISP_CHANGE_SUCCESSFUL) return false;
    // Like the platform call, the change is trusted once its test succeeded.
    display.ChangeDisplaySettings(&mode, 0);
    return true;
}

// displayChanged is the result of SwitchTo800x600; the null mode asks for the stored
// configuration.
void RestoreDisplayMode(DisplayMode& display, bool displayChanged)
{
    if (!displayChanged) return;
    if (display.ChangeDisplaySettings(nullptr, CDS_TEST) == DISP_CHANGE_SUCCESSFUL)
        display.ChangeDisplaySettings(nullptr, 0);
}
