// SPDX-License-Identifier: MIT
// zq-tiny-manager MODE: the least window manager that frames windows as the real ones do,
// for the checks of how the game asks for its frame's size. It frames every window it maps
// with fixed extents (left, right and bottom 4, top 30), puts the frame by the window's
// gravity (ICCCM 4.1.2.3) and sets _NET_FRAME_EXTENTS once the window is framed. MODE says
// how it takes _NET_REQUEST_FRAME_EXTENTS:
//   unlisted    does not list it in _NET_SUPPORTED (as KWin)
//   silent      lists it and never answers
//   late=MS     lists it and answers MS milliseconds after the request
//   absurd=N    lists it and answers at once with N on every side
// It prints "ready" once it has taken the screen, then one line per event, each with the
// milliseconds since the first request: "request 0", "answer MS", "map MS X Y W H" (the
// frame's place and size). Runs until the X server goes away.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <utility>
#include <xcb/xcb.h>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

using Clock = std::chrono::steady_clock;

// The frame it draws: left, right, top, bottom.
constexpr std::array<std::uint32_t, 4> frameSides{4, 4, 30, 4};
constexpr std::uint32_t frameGrey = 0x808080;

enum class Mode { Unlisted, Silent, Late, Absurd };

struct Options {
    Mode mode = Mode::Silent;
    long number = 0; // the delay, or the absurd side
};

std::optional<Options> parse(std::string_view argument)
{
    const auto value = [&](std::string_view prefix) -> std::optional<long> {
        if (argument.substr(0, prefix.size()) != prefix) {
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
    if (const auto side = value("absurd=")) {
        return Options{Mode::Absurd, *side};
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
    void configure(const xcb_configure_request_event_t& request) const;
    void manage(xcb_window_t window) const;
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
    // The late answer still to give: the window and when.
    std::optional<std::pair<xcb_window_t, Clock::time_point>> pending;
};

xcb_atom_t Manager::atom(std::string_view name) const
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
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
    const Reply<xcb_generic_error_t> error(xcb_request_check(
        c, xcb_change_window_attributes_checked(c, screen->root, XCB_CW_EVENT_MASK, &redirect)));
    if (error) {
        std::fprintf(stderr, "zq-tiny-manager: another window manager runs\n");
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
    const std::string_view name = "zq-tiny-manager";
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

// Before a window is mapped its requests go through: the program places it.
void Manager::configure(const xcb_configure_request_event_t& request) const
{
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

// Frames the window where its gravity says, and maps both.
void Manager::manage(xcb_window_t window) const
{
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry) {
        return;
    }
    // WM_NORMAL_HINTS: 18 values, the gravity last, its flag 1 << 9 in the first.
    constexpr std::uint32_t hintCount = 18;
    constexpr std::uint32_t gravityGiven = 1U << 9U;
    const Reply<xcb_get_property_reply_t> hints(
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, window, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, hintCount),
                               nullptr));
    std::uint32_t gravity = XCB_GRAVITY_NORTH_WEST;
    if (hints && hints->format == 32 &&
        xcb_get_property_value_length(hints.get()) == int(hintCount * sizeof(std::uint32_t))) {
        std::array<std::uint32_t, hintCount> value{};
        std::memcpy(value.data(), xcb_get_property_value(hints.get()), sizeof(value));
        if ((value[0] & gravityGiven) != 0) {
            gravity = value[hintCount - 1];
        }
    }
    const int left = int(frameSides[0]);
    const int right = int(frameSides[1]);
    const int top = int(frameSides[2]);
    const int bottom = int(frameSides[3]);
    const int width = geometry->width + left + right;
    const int height = geometry->height + top + bottom;
    int x = geometry->x;
    int y = geometry->y;
    switch (gravity) {
    case XCB_GRAVITY_STATIC:
        x -= left;
        y -= top;
        break;
    case XCB_GRAVITY_CENTER:
        x += geometry->width / 2 - width / 2;
        y += geometry->height / 2 - height / 2;
        break;
    default: // north-west: the frame's corner where the window's was
        break;
    }

    const xcb_window_t frame = xcb_generate_id(c);
    const std::array<std::uint32_t, 2> attributes{frameGrey, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, frame, screen->root, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      attributes.data());
    xcb_reparent_window(c, window, frame, static_cast<int16_t>(left), static_cast<int16_t>(top));
    setCardinals(window, extents, frameSides.data(), 4);
    xcb_map_window(c, window);
    xcb_map_window(c, frame);
    // Where the window now is on the root, as ICCCM 4.1.5 has a manager tell it.
    xcb_configure_notify_event_t notify{};
    notify.response_type = XCB_CONFIGURE_NOTIFY;
    notify.event = window;
    notify.window = window;
    notify.x = static_cast<int16_t>(x + left);
    notify.y = static_cast<int16_t>(y + top);
    notify.width = geometry->width;
    notify.height = geometry->height;
    std::array<char, sizeof(notify)> bytes{};
    std::memcpy(bytes.data(), &notify, sizeof(notify));
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, bytes.data());
    xcb_flush(c);
    std::printf("map %ld %d %d %d %d\n", elapsed(), x, y, width, height);
    std::fflush(stdout);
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
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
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
                } else if (options.mode == Mode::Absurd) {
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

int main(int argc, char* argv[])
{
    const std::optional<Options> options = argc == 2 ? parse(argv[1]) : std::nullopt;
    if (!options) {
        std::fprintf(stderr, "usage: zq-tiny-manager unlisted | silent | late=MS | absurd=SIDE\n");
        return 2;
    }
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) {
        std::fprintf(stderr, "zq-tiny-manager: cannot open the display\n");
        return 1;
    }
    Manager manager(connection.get(), *options);
    if (!manager.start()) {
        return 1;
    }
    manager.run();
    return 0;
}
