// Waits for a window of the given name on $DISPLAY and grabs it as fast as the X server hands its
// pixels over, until a frame shows what is asked for:
//   board  the game's dealt board: the 704 x 468 surface found below the bars (its top is the first
//          row where the window's black shows anywhere right of it, beside the side panel or in its
//          place, whatever the toolbar), holding more than 100 colours;
//   black  the bare window: its middle pixel is black.
// Prints the wall-clock time of that frame (nanoseconds, as `date +%s%N`) and the frame count.
// usage: board_watch NAME-PREFIX board|black [TIMEOUT-SECONDS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <unordered_set>

namespace {

long long NowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

Window Find(Display* d, Window w, const std::string& prefix)
{
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::strncmp(name, prefix.c_str(), prefix.size()) == 0;
        XFree(name);
        if (match) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
        }
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = Find(d, children[i], prefix);
    if (children) XFree(children);
    return found;
}

unsigned long Pixel(XImage* im, int x, int y) { return XGetPixel(im, x, y) & 0xFFFFFFul; }

bool ShowsBoard(XImage* im)
{
    const int w = im->width, h = im->height;
    constexpr int BoardW = 704, BoardH = 468;
    if (w < BoardW || h < BoardH) return false;
    int top = -1;
    for (int y = 0; y < 200 && y < h && top < 0; ++y)
        for (int x = BoardW; x < w; ++x)
            if (Pixel(im, x, y) == 0) {
                top = y;
                break;
            }
    if (top < 0 || top + BoardH > h) return false;
    std::unordered_set<unsigned long> colours;
    for (int y = top; y < top + BoardH; y += 2)
        for (int x = 0; x < BoardW; x += 2) {
            colours.insert(Pixel(im, x, y));
            if (colours.size() > 100) return true;
        }
    return false;
}

bool ShowsBlack(XImage* im) { return Pixel(im, im->width / 2, im->height / 2) == 0; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s NAME-PREFIX board|black [TIMEOUT-SECONDS]\n", argv[0]);
        return 2;
    }
    const std::string prefix = argv[1];
    const bool board = std::strcmp(argv[2], "board") == 0;
    const double timeout = argc > 3 ? std::atof(argv[3]) : 10.0;
    const long long deadline = NowNs() + static_cast<long long>(timeout * 1e9);
    Display* d = nullptr;
    while (!(d = XOpenDisplay(nullptr))) {
        if (NowNs() > deadline) return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Windows come and go while the tree is walked; a vanished one is simply not the one.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window w = 0;
    while (!(w = Find(d, DefaultRootWindow(d), prefix))) {
        if (NowNs() > deadline) {
            std::fprintf(stderr, "no window named %s\n", prefix.c_str());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int frames = 0;
    while (NowNs() < deadline) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a)) break;
        XImage* im = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        const long long at = NowNs();
        if (!im) continue;
        ++frames;
        const bool done = board ? ShowsBoard(im) : ShowsBlack(im);
        XDestroyImage(im);
        if (done) {
            std::printf("%lld %d %lu\n", at, frames, static_cast<unsigned long>(w));
            return 0;
        }
    }
    std::fprintf(stderr, "nothing shown within %.0f s (%d frames)\n", timeout, frames);
    return 1;
}
