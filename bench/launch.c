// SPDX-License-Identifier: MIT
/* Starts a program and times it from exec to its window's mapping and to its first frame on
 * the X screen.
 *
 *   zorvanquil_launch [--keep] PROGRAM [ARGS...]
 *
 * Watches the root window for new top-level windows, asks the DAMAGE extension to report
 * drawing into each, and calls the first frame the moment the middle of the window's top
 * strip (where the menu bar is painted) stops being the black of an unpainted window on a
 * black-rooted server (Xvfb -br). Only the program's own windows count (_NET_WM_PID): under a
 * window manager the frames it draws around them are not the program's drawing. The mapping
 * is the first MapNotify of such a window, so under a manager the moment the manager has
 * framed it and put it on the screen. Prints one line:
 *
 *   pid=N window=0xW width=W height=H mapped_ms=M first_frame_ms=T
 *
 * then ends the program (SIGTERM), or with --keep closes its own connection and waits for
 * the program to end, so that the caller can measure it and end it by its pid. */

#define _POSIX_C_SOURCE 200809L // NOLINT(bugprone-reserved-identifier): a feature-test macro

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { max_windows = 64, min_width = 600, timeout_s = 30 };

struct watched {
    Window window;
    Damage damage;
};

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

/* Painted: the window is mapped, at least min_width wide, and its top strip is not black. */
/* Whether the window says it belongs to the process (_NET_WM_PID, which Qt sets). */
static int owned_by(Display* dpy, Window window, pid_t pid)
{
    static const char* const name = "_NET_WM_PID";
    const Atom property = XInternAtom(dpy, name, True);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = NULL;
    if (property == None ||
        XGetWindowProperty(dpy, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &after, &data) != Success ||
        data == NULL) {
        return 0;
    }
    const int owned = format == 32 && items == 1 && *(const unsigned long*)data == (unsigned long)pid;
    XFree(data);
    return owned;
}

static int painted(Display* dpy, Window window, int* width, int* height)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.width < min_width) {
        return 0;
    }
    XImage* const image = XGetImage(dpy, window, attributes.width / 2, 3, 1, 1, AllPlanes, ZPixmap);
    if (image == NULL) {
        return 0;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    *width = attributes.width;
    *height = attributes.height;
    return pixel != 0;
}

static int ignore_errors(Display* dpy, XErrorEvent* error)
{
    (void)dpy;
    (void)error; /* a window that went away before we looked at it */
    return 0;
}

int main(int argc, char* argv[])
{
    int keep = 0;
    int first = 1;
    if (argc > 1 && strcmp(argv[1], "--keep") == 0) {
        keep = 1;
        first = 2;
    }
    if (first >= argc) {
        fprintf(stderr, "usage: zorvanquil_launch [--keep] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* const dpy = XOpenDisplay(NULL);
    if (dpy == NULL) {
        fprintf(stderr, "zorvanquil_launch: cannot open the display\n");
        return 2;
    }
    int damage_event = 0;
    int damage_error = 0;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        fprintf(stderr, "zorvanquil_launch: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(dpy));
        execvp(argv[first], &argv[first]);
        perror("exec");
        _exit(127);
    }

    struct watched windows[max_windows];
    int count = 0;
    double frame = -1;
    double mapped = -1;
    Window shown = None;
    int width = 0;
    int height = 0;
    const int fd = ConnectionNumber(dpy);
    while (frame < 0) {
        while (frame < 0 && XPending(dpy) > 0) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
                count < max_windows) {
                const Window window = event.xcreatewindow.window;
                windows[count].window = window;
                windows[count].damage = XDamageCreate(dpy, window, XDamageReportNonEmpty);
                XSelectInput(dpy, window, StructureNotifyMask);
                ++count;
            } else if (event.type == MapNotify && mapped < 0 &&
                       event.xmap.window == event.xmap.event &&
                       owned_by(dpy, event.xmap.window, child)) {
                mapped = now_ms() - start;
            } else if (event.type == damage_event + XDamageNotify) {
                const XDamageNotifyEvent* const notify = (const XDamageNotifyEvent*)&event;
                XDamageSubtract(dpy, notify->damage, None, None);
                if (owned_by(dpy, notify->drawable, child) &&
                    painted(dpy, notify->drawable, &width, &height)) {
                    frame = now_ms() - start;
                    shown = notify->drawable;
                }
            }
        }
        if (frame >= 0) {
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "zorvanquil_launch: %s ended before it painted a frame\n", argv[first]);
            return 1;
        }
        if (now_ms() - start > timeout_s * 1e3) {
            fprintf(stderr, "zorvanquil_launch: no frame within %d s\n", timeout_s);
            kill(child, SIGKILL);
            waitpid(child, NULL, 0);
            return 1;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        struct timeval wait = {0, 100000};
        if (select(fd + 1, &readable, NULL, NULL, &wait) < 0 && errno != EINTR) {
            perror("select");
            return 1;
        }
    }
    for (int i = 0; i < count; ++i) {
        XDamageDestroy(dpy, windows[i].damage);
    }
    XSelectInput(dpy, root, NoEventMask);
    XCloseDisplay(dpy);

    printf("pid=%d window=0x%lx width=%d height=%d mapped_ms=%.3f first_frame_ms=%.3f\n",
           (int)child, shown, width, height, mapped < 0 ? frame : mapped, frame);
    fflush(stdout);
    if (!keep) {
        kill(child, SIGTERM);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return 0;
}
