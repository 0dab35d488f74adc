// SPDX-License-Identifier: MIT
#include "window/x11frameextents.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>

namespace {

// xcb hands out replies allocated with malloc.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

constexpr unsigned long pollMilliseconds = 5;

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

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
std::optional<QMargins> extents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name)
{
    constexpr int sides = 4;
    const auto reply = property(connection, window, name, XCB_ATOM_CARDINAL, sides);
    if (!reply || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != sides * int(sizeof(uint32_t))) {
        return std::nullopt;
    }
    std::array<uint32_t, sides> value{};
    std::memcpy(value.data(), xcb_get_property_value(reply.get()), sizeof(value));
    return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
}

} // namespace

std::optional<QMargins> requestX11FrameExtents(QWidget& window, std::chrono::milliseconds timeout)
{
    // Only Qt's X11 plugin has a window manager behind it (the offscreen one may answer
    // to the X11 interface too, without a connection).
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr) {
        return std::nullopt;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t answer = atom(connection, "_NET_FRAME_EXTENTS");
    if (!tree || !supported(connection, tree->root, request)) {
        return std::nullopt;
    }

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    std::array<char, sizeof(message)> bytes{};
    std::memcpy(bytes.data(), &message, sizeof(message));
    xcb_send_event(connection, 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   bytes.data());
    xcb_flush(connection);

    // The manager sets the property on the window in its own time; the event queue belongs
    // to Qt, so the property is read again until it is there.
    const QDeadlineTimer deadline(timeout);
    while (true) {
        if (std::optional<QMargins> margins = extents(connection, id, answer)) {
            return margins;
        }
        if (deadline.hasExpired()) {
            return std::nullopt;
        }
        QThread::msleep(pollMilliseconds);
    }
}
