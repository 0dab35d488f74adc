// SPDX-License-Identifier: MIT
// zorvanquil_tiny_manager MODE: the least window manager that frames windows as the real ones do,
// for the checks of how the game asks for its frame's size. It frames every window it maps
// with fixed extents (left, right and bottom 4, top 30), puts the frame by the window's
// gravity (ICCCM 4.1.2.3) and sets _NET_FRAME_EXTENTS once the window is framed. MODE says
// how it takes _NET_REQUEST_FRAME_EXTENTS:
//   unlisted    does not list it in _NET_SUPPORTED (as KWin)
//   silent      lists it and never answers
//   late=MS     lists it and answers MS milliseconds after the request
//   sides=SIDE  lists it and answers at once with SIDE on every side
// It prints "ready" once it has taken the screen, then one line per event, each with the
// milliseconds since the first request: "request 0", "answer MS", and "map MS X Y W H" or
// "configure MS X Y W H" each time it puts a frame (its place and size), on mapping the
// window and on the window's own requests afterwards. Runs until the X server goes away.

#include "window/placement/xcbhandles.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <utility>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// The frame it draws: left, right, top, bottom.
constexpr std::array<std::uint32_t, 4> frameSides{4, 4, 30, 4};
constexpr std::uint32_t frameGrey = 0x808080;

enum class Mode { Unlisted, Silent, Late, Sides };

struct Options {
    Mode mode = Mode::Silent;
    long number = 0; // the delay, or the side
};

std::optional<Options> parse(std::string_view argument)
{
    const auto value = [&](std::string_view prefix) -> std::optional<long> {
        if (!argument.starts_with(prefix)) {
            return std::nullopt;
        }
        const std::string text(argument.substr(prefix.size()));
        char* end = nullptr;
        const long number = std::strtol(text.c_str(), &end, 0);
        return end != text.c_str() && *end == '\0' ? std::optional(number) : std::nullopt;
    };
    if (argument == "unlisted") {
        return Options{Mode::Unlisted};
    }
    if (argument == "silent") {
        return Options{Mode::Silent};
    }
    if (const auto delay = value("late=")) {
        return Options{Mode::Late, *delay};
    }
    if (const auto side = value("sides=")) {
        return Options{Mode::Sides, *side};
    }
    return std::nullopt;
}

class Manager {
public:
    Manager(xcb_connection_t* connection, Options options)
        : c(connection)
        , options(options)
        , screen(xcb_setup_roots_iterator(xcb_get_setup(connection)).data)
    {
    }

    bool start();
    void run();

private:
    xcb_atom_t atom(std::string_view name) const;
    void setCardinals(xcb_window_t window, xcb_atom_t name, const std::uint32_t* values,
                      std::uint32_t count) const;
    void answer(xcb_window_t window, const std::array<std::uint32_t, 4>& sides) const;
    void configure(const xcb_configure_request_event_t& request);
    void manage(xcb_window_t window);
    [[nodiscard]] std::uint32_t gravityOf(xcb_window_t window) const;
    // Puts the frame of a managed window for the client area asked for, by its gravity.
    void place(xcb_window_t window, xcb_window_t frame, int x, int y, int width, int height,
               const char* what) const;
    [[nodiscard]] long elapsed() const
    {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     Clock::now() - firstRequest.value_or(Clock::now()))
                                     .count());
    }

    xcb_connection_t* c;
    Options options;
    xcb_screen_t* screen;
    xcb_atom_t request = XCB_ATOM_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
    std::optional<Clock::time_point> firstRequest;
    std::map<xcb_window_t, xcb_window_t> frames; // client to frame
    // The late answer still to give: the window and when.
    std::optional<std::pair<xcb_window_t, Clock::time_point>> pending;
};

xcb_atom_t Manager::atom(std::string_view name) const
{
    const x11::Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void Manager::setCardinals(xcb_window_t window, xcb_atom_t name, const std::uint32_t* values,
                           std::uint32_t count) const
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, name, XCB_ATOM_CARDINAL, 32, count,
                        values);
}

bool Manager::start()
{
    const std::uint32_t redirect =
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const x11::Reply<xcb_generic_error_t> error(xcb_request_check(
        c, xcb_change_window_attributes_checked(c, screen->root, XCB_CW_EVENT_MASK, &redirect)));
    if (error) {
        std::fprintf(stderr, "zorvanquil_tiny_manager: another window manager runs\n");
        return false;
    }
    request = atom("_NET_REQUEST_FRAME_EXTENTS");
    extents = atom("_NET_FRAME_EXTENTS");
    // The check window that says a manager runs, and what it supports.
    const xcb_window_t check = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, check, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t checkAtom = atom("_NET_SUPPORTING_WM_CHECK");
    for (const xcb_window_t on : {screen->root, check}) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, on, checkAtom, XCB_ATOM_WINDOW, 32, 1,
                            &check);
    }
    const std::string_view name = "zorvanquil_tiny_manager";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, check, atom("_NET_WM_NAME"), atom("UTF8_STRING"),
                        8, static_cast<std::uint32_t>(name.size()), name.data());
    std::array<xcb_atom_t, 3> supported{checkAtom, extents, request};
    const std::uint32_t count = options.mode == Mode::Unlisted ? 2 : 3;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, atom("_NET_SUPPORTED"),
                        XCB_ATOM_ATOM, 32, count, supported.data());
    xcb_flush(c);
    std::printf("ready\n");
    std::fflush(stdout);
    return true;
}

void Manager::answer(xcb_window_t window, const std::array<std::uint32_t, 4>& sides) const
{
    setCardinals(window, extents, sides.data(), 4);
    xcb_flush(c);
    std::printf("answer %ld\n", elapsed());
    std::fflush(stdout);
}

// Before a window is mapped its requests go through as they are: the program places it.
// Afterwards its place is read by its gravity, as at the start.
void Manager::configure(const xcb_configure_request_event_t& request)
{
    if (const auto managed = frames.find(request.window); managed != frames.end()) {
        const x11::Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, request.window), nullptr));
        const x11::Reply<xcb_translate_coordinates_reply_t> root(xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, request.window, screen->root, 0, 0), nullptr));
        if (!geometry || !root) {
            return;
        }
        const auto given = [&](std::uint16_t bit, int asked, int current) {
            return (request.value_mask & bit) != 0 ? asked : current;
        };
        place(request.window, managed->second, given(XCB_CONFIG_WINDOW_X, request.x, root->dst_x),
              given(XCB_CONFIG_WINDOW_Y, request.y, root->dst_y),
              given(XCB_CONFIG_WINDOW_WIDTH, request.width, geometry->width),
              given(XCB_CONFIG_WINDOW_HEIGHT, request.height, geometry->height), "configure");
        return;
    }
    std::array<std::uint32_t, 7> values{};
    std::size_t n = 0;
    std::uint16_t mask = 0;
    const auto add = [&](std::uint16_t bit, std::uint32_t value) {
        if ((request.value_mask & bit) != 0) {
            mask |= bit;
            values.at(n++) = value;
        }
    };
    add(XCB_CONFIG_WINDOW_X, static_cast<std::uint32_t>(request.x));
    add(XCB_CONFIG_WINDOW_Y, static_cast<std::uint32_t>(request.y));
    add(XCB_CONFIG_WINDOW_WIDTH, request.width);
    add(XCB_CONFIG_WINDOW_HEIGHT, request.height);
    add(XCB_CONFIG_WINDOW_BORDER_WIDTH, request.border_width);
    xcb_configure_window(c, request.window, mask, values.data());
    xcb_flush(c);
}

std::uint32_t Manager::gravityOf(xcb_window_t window) const
{
    // WM_NORMAL_HINTS: 18 values, the gravity last, its flag 1 << 9 in the first.
    constexpr std::uint32_t hintCount = 18;
    constexpr std::uint32_t gravityGiven = 1U << 9U;
    const x11::Reply<xcb_get_property_reply_t> hints(
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, window, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, hintCount),
                               nullptr));
    if (hints && hints->format == 32 &&
        xcb_get_property_value_length(hints.get()) == int(hintCount * sizeof(std::uint32_t))) {
        std::array<std::uint32_t, hintCount> value{};
        std::memcpy(value.data(), xcb_get_property_value(hints.get()), sizeof(value));
        if ((value[0] & gravityGiven) != 0) {
            return value[hintCount - 1];
        }
    }
    return XCB_GRAVITY_NORTH_WEST;
}

void Manager::place(xcb_window_t window, xcb_window_t frame, int x, int y, int width, int height,
                    const char* what) const
{
    const int left = int(frameSides[0]);
    const int right = int(frameSides[1]);
    const int top = int(frameSides[2]);
    const int bottom = int(frameSides[3]);
    const int outerWidth = width + left + right;
    const int outerHeight = height + top + bottom;
    switch (gravityOf(window)) {
    case XCB_GRAVITY_STATIC: // the client area stays where it asked to be
        x -= left;
        y -= top;
        break;
    case XCB_GRAVITY_CENTER: // the frame's centre on the asked client area's centre
        x += width / 2 - outerWidth / 2;
        y += height / 2 - outerHeight / 2;
        break;
    default: // north-west: the frame's corner where the window's was
        break;
    }
    const std::array<std::uint32_t, 4> outer{
        static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
        static_cast<std::uint32_t>(outerWidth), static_cast<std::uint32_t>(outerHeight)};
    xcb_configure_window(c, frame,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         outer.data());
    const std::array<std::uint32_t, 4> inner{
        static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
        static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    xcb_configure_window(c, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         inner.data());
    // Where the window now is on the root, as ICCCM 4.1.5 has a manager tell it.
    xcb_configure_notify_event_t notify{};
    notify.response_type = XCB_CONFIGURE_NOTIFY;
    notify.event = window;
    notify.window = window;
    notify.x = static_cast<int16_t>(x + left);
    notify.y = static_cast<int16_t>(y + top);
    notify.width = static_cast<uint16_t>(width);
    notify.height = static_cast<uint16_t>(height);
    std::array<char, sizeof(notify)> bytes{};
    std::memcpy(bytes.data(), &notify, sizeof(notify));
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, bytes.data());
    xcb_flush(c);
    std::printf("%s %ld %d %d %d %d\n", what, elapsed(), x, y, outerWidth, outerHeight);
    std::fflush(stdout);
}

// Frames the window where its gravity says, and maps both.
void Manager::manage(xcb_window_t window)
{
    const x11::Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry || frames.contains(window)) {
        return;
    }
    const xcb_window_t frame = xcb_generate_id(c);
    const std::array<std::uint32_t, 2> attributes{frameGrey, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, frame, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, attributes.data());
    xcb_reparent_window(c, window, frame, 0, 0);
    frames.emplace(window, frame);
    setCardinals(window, extents, frameSides.data(), 4);
    place(window, frame, geometry->x, geometry->y, geometry->width, geometry->height, "map");
    xcb_map_window(c, window);
    xcb_map_window(c, frame);
    xcb_flush(c);
}

void Manager::run()
{
    while (xcb_connection_has_error(c) == 0) {
        int timeout = -1;
        if (pending) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                pending->second - Clock::now());
            timeout = static_cast<int>(std::max<long>(0, left.count()));
        }
        pollfd readable{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&readable, 1, timeout);
        if (pending && Clock::now() >= pending->second) {
            answer(pending->first, frameSides);
            pending.reset();
        }
        while (const x11::Reply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
            switch (event->response_type & ~0x80U) {
            case XCB_CONFIGURE_REQUEST:
                configure(*reinterpret_cast<const xcb_configure_request_event_t*>(event.get()));
                break;
            case XCB_MAP_REQUEST:
                manage(reinterpret_cast<const xcb_map_request_event_t*>(event.get())->window);
                break;
            case XCB_CLIENT_MESSAGE: {
                const auto* message =
                    reinterpret_cast<const xcb_client_message_event_t*>(event.get());
                if (message->type != request || options.mode == Mode::Unlisted) {
                    break;
                }
                if (!firstRequest) {
                    firstRequest = Clock::now();
                }
                std::printf("request %ld\n", elapsed());
                std::fflush(stdout);
                if (options.mode == Mode::Late) {
                    pending.emplace(message->window,
                                    Clock::now() + std::chrono::milliseconds(options.number));
                } else if (options.mode == Mode::Sides) {
                    const auto side = static_cast<std::uint32_t>(options.number);
                    answer(message->window, {side, side, side, side});
                }
                break;
            }
            default:
                break;
            }
        }
    }
}

} // namespace

// The language fixes main's parameters; cppcheck 2.17 would have them const.
// cppcheck-suppress constParameter
int main(int argc, char* argv[])
{
    const std::optional<Options> options = argc == 2 ? parse(argv[1]) : std::nullopt;
    if (!options) {
        std::fprintf(stderr,
                     "usage: zorvanquil_tiny_manager unlisted | silent | late=MS | sides=SIDE\n");
        return 2;
    }
    const x11::Connection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) {
        std::fprintf(stderr, "zorvanquil_tiny_manager: cannot open the display\n");
        return 1;
    }
    Manager manager(connection.get(), *options);
    if (!manager.start()) {
        return 1;
    }
    manager.run();
    return 0;
}
