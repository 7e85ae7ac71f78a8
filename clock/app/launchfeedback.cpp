/*
 * Carries out on X11 what a start does with its launch. x11Connection finds Qt's xcb connection,
 * or none before the application object or off X11. endStartupSequence sends the startup
 * notification "remove" message in 20-byte client messages from a short-lived input-only window,
 * then waits for the server. activateForStartup marks the window with its startup id and asks the
 * window manager to activate it at the launch's time. takeActivationToken only leaves the token in
 * the environment for Qt.
 */
#include "launchfeedback.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace velmora {

namespace {

xcb_connection_t *x11Connection()
{
    // qGuiApp is null before the application object; the native interface is null on any platform
    // but X11.
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->connection();
    return nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, std::string_view name)
{
    // Replies from xcb are freed with free. A failed request gives no reply and so XCB_ATOM_NONE.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(name.size()), name.data()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t *connection)
{
    // The root window of the connection's first screen.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Waits until the server has handled what was sent, so that a process that
// ends next leaves nothing unsent.
void sync(xcb_connection_t *connection)
{
    // The reply can only come after the server has handled every earlier request.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

std::string startupRemoveMessage(std::string_view id)
{
    // For the id a"b the message reads remove: ID="a\"b".
    std::string message = "remove: ID=\"";
    for (const char c : id) {
        if (c == '"' || c == '\\')
            message += '\\';
        message += c;
    }
    return message + '"';
}

std::optional<std::uint32_t> startupTimeOf(std::string_view id)
{
    // The last "_TIME" counts. "x_TIME12345" gives 12345, while "x_TIME", "x_TIME12a" and a number
    // beyond 32 bits give none.
    const std::size_t at = id.rfind("_TIME");
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = id.substr(at + 5);
    std::uint32_t time = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return time;
}

bool endStartupSequence(const QString &id)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || id.isEmpty())
        return false;
    // The startup notification protocol: the text with its closing NUL, in
    // pieces of 20 bytes, as client messages to the root window from a
    // window of the sender's; the first piece of type _NET_STARTUP_INFO_BEGIN.
    const std::string message = startupRemoveMessage(id.toStdString());
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    const xcb_window_t root = rootOf(connection);
    const xcb_window_t sender = xcb_generate_id(connection);
    const std::uint32_t overrideRedirect = 1;
    // Input-only, 1×1 and off screen; with override-redirect the window manager does not manage
    // it.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, sender, root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    // The closing NUL counts. A 30-byte message gives 31 bytes: pieces at 0 and 20, the second
    // holding 11 bytes, with the rest left zero by event{}.
    const std::size_t length = message.size() + 1;
    for (std::size_t offset = 0; offset < length; offset += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = sender;
        event.type = offset == 0 ? begin : more;
        std::memcpy(event.data.data8, message.c_str() + offset, std::min<std::size_t>(20, length - offset));
        xcb_send_event(connection, false, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char *>(&event));
    }
    xcb_destroy_window(connection, sender);
    // Waits for the server, so that a start that returns next has delivered every piece.
    sync(connection);
    return true;
}

void takeActivationToken(const QString &token)
{
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
}

bool activateForStartup(QWindow *window, const QString &id)
{
    xcb_connection_t *connection = x11Connection();
    const std::optional<std::uint32_t> time = startupTimeOf(id.toStdString());
    if (!connection || !window || !time)
        return false;
    // The property is set on the native window behind `window`.
    const xcb_window_t target = xcb_window_t(window->winId());
    const QByteArray idBytes = id.toUtf8();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, target, atom(connection, "_NET_STARTUP_ID"),
                        atom(connection, "UTF8_STRING"), 8, std::uint32_t(idBytes.size()), idBytes.constData());
    // As a pager would ask (source 1: an application), with the time of the
    // user's launch rather than the last event this process saw.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = target;
    event.type = atom(connection, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1;
    event.data.data32[1] = *time;
    event.data.data32[2] = XCB_WINDOW_NONE;
    xcb_send_event(connection, false, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    // Flushed only, without waiting for the server: the running clock carries on.
    xcb_flush(connection);
    return true;
}

}  // namespace velmora
