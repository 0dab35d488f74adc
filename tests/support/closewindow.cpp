// SPDX-License-Identifier: MIT
// zorvanquil_close_window WINDOW: asks an X window to close the way a window manager does
// when its close button is pressed, with a WM_DELETE_WINDOW client message (ICCCM 4.2.8.1).
// The window must have said, in its WM_PROTOCOLS property, that it takes part in that
// protocol.
// Exit code 0 once the message has been sent, 1 when it could not be, 2 on a wrong call.

#include "window/placement/xcbhandles.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>

namespace {

int fail(const char* what)
{
    std::fprintf(stderr, "zorvanquil_close_window: %s\n", what);
    return 1;
}

} // namespace

// The language fixes main's parameters; cppcheck 2.17 would have them const.
// cppcheck-suppress constParameter
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorvanquil_close_window WINDOW-ID\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0') {
        std::fprintf(stderr, "zorvanquil_close_window: not a window id: %s\n", argv[1]);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(id);

    const x11::Connection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) {
        return fail("cannot connect to the X server named by DISPLAY");
    }
    xcb_connection_t* const c = connection.get();
    const xcb_atom_t protocols = x11::atom(c, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = x11::atom(c, "WM_DELETE_WINDOW");
    if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE) {
        return fail("cannot look up the atoms WM_PROTOCOLS and WM_DELETE_WINDOW");
    }

    // A window manager only sends the message to a window that asked for it.
    constexpr std::uint32_t maxProtocols = 64;
    const x11::Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, protocols, XCB_ATOM_ATOM, 0, maxProtocols), nullptr));
    if (!property) {
        return fail("no such window");
    }
    const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
    const int count = xcb_get_property_value_length(property.get()) / int(sizeof(xcb_atom_t));
    bool takesPart = false;
    for (int i = 0; i < count; ++i) {
        takesPart = takesPart || listed[i] == deleteWindow;
    }
    if (!takesPart) {
        return fail("the window does not list WM_DELETE_WINDOW in its WM_PROTOCOLS");
    }

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = deleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    std::array<char, sizeof(xcb_client_message_event_t)> bytes{};
    std::memcpy(bytes.data(), &message, sizeof message);
    const x11::Reply<xcb_generic_error_t> error(xcb_request_check(
        c, xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT, bytes.data())));
    if (error) {
        return fail("the X server refused the client message");
    }
    return 0;
}
