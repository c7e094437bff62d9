// SPDX-License-Identifier: GPL-3.0-or-later
// destroy_window [--find] TITLE: destroys the first window of that title on
// the X display, as another program would (--find only says whether there
// is one). Status 0 when it found the window, 1 when not, 2 with no display.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

namespace {

Window find(Display* display, Window window, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool same = std::strcmp(name, title) == 0;
        XFree(name);
        if (same) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) found = find(display, children[i], title);
    if (children) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const bool onlyFind = argc > 2 && std::strcmp(argv[1], "--find") == 0;
    const char* title = argv[argc - 1];
    if (argc < 2) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    const Window window = find(display, DefaultRootWindow(display), title);
    if (window && !onlyFind) XDestroyWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    return window ? 0 : 1;
}
