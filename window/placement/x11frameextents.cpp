// SPDX-License-Identifier: MIT
#include "window/placement/x11frameextents.h"

#include "window/placement/xcbhandles.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <string_view>
#include <xcb/xcb.h>

namespace x11 {
namespace {

constexpr int sides = 4;

Reply<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t name, xcb_atom_t type, uint32_t length)
{
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, length), nullptr));
}

// Whether the running manager says it answers the request (_NET_SUPPORTED on the root).
bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request)
{
    constexpr uint32_t most = 4096;
    const auto reply =
        property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, most);
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == request) {
            return true;
        }
    }
    return false;
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<std::array<uint32_t, sides>> extents(xcb_connection_t* connection,
                                                   xcb_window_t window, xcb_atom_t name)
{
    const auto reply = property(connection, window, name, XCB_ATOM_CARDINAL, sides);
    if (!reply || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != sides * int(sizeof(uint32_t))) {
        return std::nullopt;
    }
    std::array<uint32_t, sides> value{};
    std::memcpy(value.data(), xcb_get_property_value(reply.get()), sizeof(value));
    return value;
}

// Whether the events that have come in on the connection say that the property has been set
// on the window. Every other event is dropped: the connection is this wait's own.
bool propertyChanged(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name)
{
    bool changed = false;
    while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
        if ((event->response_type & ~0x80U) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            changed = changed || (notify->window == window && notify->atom == name &&
                                  notify->state == XCB_PROPERTY_NEW_VALUE);
        }
    }
    return changed;
}

} // namespace

std::optional<QMargins> plausibleFrame(const std::array<std::uint32_t, 4>& extents)
{
    if (std::ranges::any_of(extents, [](std::uint32_t side) { return side > widestFrameSide; }) ||
        std::ranges::all_of(extents, [](std::uint32_t side) { return side == 0; })) {
        return std::nullopt;
    }
    const auto side = [&](int i) { return static_cast<int>(extents.at(i)); };
    return QMargins(side(0), side(2), side(1), side(3));
}

std::optional<QMargins> requestFrameExtents(QWidget& window, std::chrono::milliseconds timeout)
{
    // Only Qt's X11 plugin has a window manager behind it (the offscreen one may answer
    // to the X11 interface too, without a connection).
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr) {
        return std::nullopt;
    }
    xcb_connection_t* qt = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // A round trip on Qt's connection: the server has made the window before the other
    // connection names it.
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(qt, xcb_query_tree(qt, id), nullptr));
    const xcb_atom_t request = atom(qt, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t answer = atom(qt, "_NET_FRAME_EXTENTS");
    if (!tree || !supported(qt, tree->root, request)) {
        return std::nullopt;
    }

    // The events of Qt's connection belong to Qt's own reader. A connection of this wait's
    // own, to the server Qt uses (the program takes no -display), gets the property's change
    // as an event of its own, so the wait sleeps until the answer comes or the time is up.
    const Connection own(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(own.get()) != 0) {
        return std::nullopt;
    }
    const uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(own.get(), id, XCB_CW_EVENT_MASK, &propertyChanges);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    std::array<char, sizeof(message)> bytes{};
    std::memcpy(bytes.data(), &message, sizeof(message));
    xcb_send_event(own.get(), 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   bytes.data());

    xcb_flush(own.get());

    const QDeadlineTimer deadline(timeout);
    // Read once first: a manager that set the property before the events were asked for
    // sends none.
    bool changed = true;
    while (true) {
        if (changed) {
            if (const auto value = extents(own.get(), id, answer)) {
                return plausibleFrame(*value);
            }
        }
        // What came in with the last reply is queued already; the socket is waited on only
        // when nothing is.
        changed = propertyChanged(own.get(), id, answer);
        if (changed) {
            continue;
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || xcb_connection_has_error(own.get()) != 0) {
            return std::nullopt;
        }
        pollfd readable{xcb_get_file_descriptor(own.get()), POLLIN, 0};
        if (poll(&readable, 1, static_cast<int>(left)) < 0 && errno != EINTR) {
            return std::nullopt;
        }
        changed = propertyChanged(own.get(), id, answer);
    }
}

} // namespace x11
