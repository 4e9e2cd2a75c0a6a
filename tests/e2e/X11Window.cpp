/*
 * Finds a process's viewable window on the X display, reads its title and pixels, and drives it
 * with pointer moves, close and resize requests and xdotool key presses. The constructor opens the
 * default display and installs an error handler that ignores every X error. waitFor must find the
 * window first: the calls that check m_window return early or empty while it is 0. The waiting
 * calls poll every 20 ms against a steady-clock deadline, and the pointing and key calls build on
 * waitUntil, which tests a fresh capture each time.
 */
#include "tests/e2e/X11Window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace E2E {

// Sums the three channel bytes, so the result runs from 0 to 765. Pixel (x, y) starts at byte (y *
// width + x) * 3; for example (2, 1) in a 4-wide picture starts at byte 18. There is no bounds
// check here, so callers keep x and y inside the picture.
uint32_t Picture::brightness(int x, int y) const {
    const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return uint32_t(rgb[at]) + rgb[at + 1] + rgb[at + 2];
}

// The rectangle is clipped only at its far edges, against width and height. An empty or inverted
// rectangle counts 0. With the default threshold of 60, a pixel counts when r + g + b is at least
// 61.
int Picture::litPixels(int x0, int y0, int x1, int y1, uint32_t threshold) const {
    int count = 0;
    for (int y = y0; y < y1 && y < height; ++y) {
        for (int x = x0; x < x1 && x < width; ++x) count += brightness(x, y) > threshold ? 1 : 0;
    }
    return count;
}

// Writes 3 channels with a row stride of width * 3 bytes, the packed layout capture fills. stbi
// returns 0 on failure, which becomes false.
bool Picture::savePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

namespace {

// Further than a head's tremor in any window the game opens.
constexpr int kTurnAwayPx = 80;

// Other tests open and close windows on the same display in parallel, so a window can vanish
// between listing and querying it. Xlib's default handler would end the test process for that.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

// The handler is process-wide from construction on, so a failed query returns a failure status
// instead of ending the process. m_display stays null when no display opens, which open() reports.
X11Window::X11Window() : m_display(XOpenDisplay(nullptr)) { XSetErrorHandler(ignoreXErrors); }

X11Window::~X11Window() {
    if (m_display) XCloseDisplay(m_display);
}

// Searches depth first from root. A child whose one-item _NET_WM_PID equals pid and whose map
// state is IsViewable is returned; otherwise its subtree is searched. The first match in
// XQueryTree's child order wins and stops the loop. Passing True to XInternAtom does not create
// the atom, so on a display where nobody set _NET_WM_PID it is None and the search finds nothing.
Window X11Window::findByPid(Window root, pid_t pid) {
    const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", True);
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // A window that vanished between listing and querying fails here and counts as not found.
    if (!XQueryTree(m_display, root, &rootReturn, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (pidAtom != None &&
            XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &value) == Success &&
            value) {
            // Xlib returns format-32 property data as an array of long, hence the unsigned long
            // read.
            if (items == 1 && pid_t(*reinterpret_cast<unsigned long*>(value)) == pid) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable) {
                    found = children[i];
                }
            }
            XFree(value);
        }
        // A child without the matching property may still hold the window deeper down.
        if (!found) found = findByPid(children[i], pid);
    }
    if (children) XFree(children);
    return found;
}

// Returns false at once without a display. Otherwise it rescans the whole tree every 20 ms.
// m_window keeps the last scan's result, so it is 0 after a timeout.
bool X11Window::waitFor(pid_t pid, int timeoutMs) {
    if (!m_display) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        m_window = findByPid(DefaultRootWindow(m_display), pid);
        if (m_window) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Looks for " FPS" in the title. Without a found window title() is empty, so this only times out.
bool X11Window::waitForFrames(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (title().find(" FPS") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The window needs more than a fiftieth of its pixels lit; a 1920 by 1080 window needs more than
// 41472 pixels above the default threshold. The width test rejects the empty picture that capture
// gives without a window.
bool X11Window::waitForPicture(int timeoutMs) {
    return waitUntil([](const Picture& p) { return p.width > 0 && p.litPixels() > p.width * p.height / 50; },
                     timeoutMs);
}

// Captures and tests before checking the deadline, so a timeout of 0 or less still looks once. It
// can overrun the deadline by one capture plus 20 ms.
bool X11Window::waitUntil(const std::function<bool(const Picture&)>& seen, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (seen(capture())) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Reads at most 1024 32-bit units (4096 bytes) of _NET_WM_NAME, so a longer title is cut there.
// For a format-8 UTF8_STRING, items counts bytes, so the string takes exactly the returned bytes.
std::string X11Window::title() {
    if (!m_window) return {};
    const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    std::string title;
    if (XGetWindowProperty(m_display, m_window, netName, 0, 1024, False, utf8, &type, &format, &items, &after,
                           &value) == Success &&
        value) {
        title.assign(reinterpret_cast<char*>(value), items);
        XFree(value);
    }
    return title;
}

// Grabs the whole window as a ZPixmap and repacks it into Picture's packed RGB. Without a window,
// or when XGetImage fails, the picture stays 0 by 0 with no bytes. The shifts of 16 and 8 place
// the bytes of masks laid out as red high, green middle and blue low.
Picture X11Window::capture() {
    Picture picture;
    if (!m_window) return picture;
    XWindowAttributes attributes;
    XGetWindowAttributes(m_display, m_window, &attributes);
    XImage* image = XGetImage(m_display, m_window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image) return picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
    // A 24-bit display stores a pixel in 32 bits; reading them in place is much quicker than a
    // call per pixel, which matters for full-HD pictures in a sanitizer build.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < picture.height; ++y) {
        // Rows are located by bytes_per_line, which can include padding, so x indexes 32-bit
        // pixels within one row.
        const auto* row = reinterpret_cast<const uint32_t*>(image->data + size_t(y) * size_t(image->bytes_per_line));
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = direct ? row[x] : XGetPixel(image, x, y);
            uint8_t* out = &picture.rgb[(size_t(y) * size_t(picture.width) + size_t(x)) * 3];
            out[0] = uint8_t((pixel & image->red_mask) >> 16);
            out[1] = uint8_t((pixel & image->green_mask) >> 8);
            out[2] = uint8_t(pixel & image->blue_mask);
        }
    }
    // Destroying the image also frees its pixel data, so it comes after every pixel is copied.
    XDestroyImage(image);
    return picture;
}

// Sends a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW straight to the window, as a
// window manager does; the game decides whether to close. XFlush sends it now rather than whenever
// the output buffer is next flushed.
void X11Window::requestClose() {
    if (!m_window) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, m_window, False, NoEventMask, &event);
    XFlush(m_display);
}

// Width and height are cast to unsigned, so they must be positive.
void X11Window::resize(int width, int height) {
    if (!m_window) return;
    XResizeWindow(m_display, m_window, unsigned(width), unsigned(height));
    XFlush(m_display);
}

// Coordinates are relative to the root window, that is, the screen. A None source lets the move
// happen wherever the pointer is.
void X11Window::movePointerTo(int x, int y) {
    if (!m_display) return;
    XWarpPointer(m_display, None, DefaultRootWindow(m_display), 0, 0, 0, 0, x, y);
    XFlush(m_display);
}

void X11Window::movePointerInWindow(int x, int y) {
    if (!m_display || !m_window) return;
    XWarpPointer(m_display, None, m_window, 0, 0, 0, 0, x, y);
    XFlush(m_display);
}

// The pointer comes from 80 px below when y is under 80, so the start stays inside the window, and
// from 80 px above otherwise. For y = 30 it goes to 110, 70, then 30, each held 100 ms, 300 ms in
// all.
void X11Window::pointAt(int x, int y) {
    const int away = y < kTurnAwayPx ? kTurnAwayPx : -kTurnAwayPx;
    for (const int offset : {away, away / 2, 0}) {
        movePointerInWindow(x, y + offset);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// The first look lasts up to 4 s, or timeoutMs if that is shorter. Each later round points again
// and looks for up to 4 s or whatever time is left. A 10 s timeout gives looks of about 4 s, 4 s
// (after 0.3 s of pointing) and 1.4 s.
bool X11Window::pointAtUntil(int x, int y, const std::function<bool(const Picture&)>& seen, int timeoutMs) {
    constexpr int kPointAgainMs = 4000;  // well past a dwell and the frames that show it
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // First one move, looked at at once: a dwell that lights a choice soon takes it, which a
    // slow build shows for a frame or two.
    movePointerInWindow(x, y);
    if (waitUntil(seen, std::min(kPointAgainMs, timeoutMs))) return true;
    while (std::chrono::steady_clock::now() < deadline) {
        pointAt(x, y);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The clamp at 0 makes a round that starts at the deadline look exactly once.
        if (waitUntil(seen, std::max(0, std::min(kPointAgainMs, int(left.count()))))) return true;
    }
    return false;
}

// XQueryPointer gives x and y relative to the window even when the pointer is outside it, so the
// bounds test against the current size decides the result. After a successful query, x and y hold
// the position even when false is returned.
bool X11Window::pointerInWindow(int& x, int& y) {
    if (!m_display || !m_window) return false;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(m_display, m_window, &root, &child, &rootX, &rootY, &x, &y, &mask)) return false;
    XWindowAttributes attributes;
    XGetWindowAttributes(m_display, m_window, &attributes);
    return x >= 0 && y >= 0 && x < attributes.width && y < attributes.height;
}

// One xdotool run presses, holds and lets go: on a busy machine a second run to let go can start
// so late that the display repeats the held key, which a menu takes as more presses (or a
// controls page as the new key).
void X11Window::tapKey(const std::string& keysym, int holdMs) {
    const std::string window = std::to_string(m_window);
    // holdMs becomes seconds with three decimals: 150 gives "0." + "1150".substr(1) = "0.150", and
    // 2500 gives "2.500". The exit status of std::system is not checked.
    const std::string seconds = std::to_string(holdMs / 1000) + "." + std::to_string(1000 + holdMs % 1000).substr(1);
    std::system(("xdotool windowfocus --sync " + window + " keydown " + keysym + " sleep " + seconds + " keyup " +
                 keysym + " 2>/dev/null")
                    .c_str());
}

bool X11Window::holdKeyUntil(const std::string& keysym, const std::function<bool(const Picture&)>& seen,
                             int timeoutMs) {
    const std::string window = std::to_string(m_window);
    // The key stays down while waitUntil captures and tests. keyup runs whatever the result, so a
    // timeout still releases the key.
    std::system(("xdotool windowfocus --sync " + window + " keydown " + keysym + " 2>/dev/null").c_str());
    const bool wasSeen = waitUntil(seen, timeoutMs);
    std::system(("xdotool keyup " + keysym + " 2>/dev/null").c_str());
    return wasSeen;
}

void X11Window::quickTapKey(const std::string& keysym) {
    const std::string window = std::to_string(m_window);
    // key --delay 0 sends the press and the release back to back in one run, unlike tapKey's timed
    // hold.
    std::system(("xdotool windowfocus --sync " + window + " key --delay 0 " + keysym + " 2>/dev/null").c_str());
}

}  // namespace E2E
