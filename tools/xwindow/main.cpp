// xwindow close|destroy TITLE
//   close:   sends the window the WM_DELETE_WINDOW message a desktop's close button sends.
//   destroy: destroys the window from outside its program, as a crashed window manager or
//            another client can.
// Exits 0 when a window with exactly that title was found and the request was sent, 1 when no
// such window exists, 2 on a usage error or when the display cannot be opened.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string WindowTitle(Display* display, Window window) {
    std::string title;
    XTextProperty property;
    if (XGetWMName(display, window, &property) && property.value) {
        title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return title;
}

// Depth-first over the window tree: the first window whose title is `title`.
Window FindWindow(Display* display, Window root, const std::string& title, int depth = 0) {
    if (WindowTitle(display, root) == title)
        return root;
    if (depth > 32)
        return 0;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindWindow(display, children[i], title, depth + 1);
    if (children)
        XFree(children);
    return found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "close") != 0 && std::strcmp(argv[1], "destroy") != 0)) {
        std::fprintf(stderr, "usage: xwindow close|destroy TITLE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xwindow: cannot open the display\n");
        return 2;
    }
    const Window window = FindWindow(display, DefaultRootWindow(display), argv[2]);
    if (!window) {
        std::fprintf(stderr, "xwindow: no window titled \"%s\"\n", argv[2]);
        XCloseDisplay(display);
        return 1;
    }
    if (std::strcmp(argv[1], "close") == 0) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
    } else {
        XDestroyWindow(display, window);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
