// Asks a top-level window to close as a window manager does when its close
// button is clicked: a WM_DELETE_WINDOW message. For tests on a bare X server.
//   wmclose WINDOW-ID

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {

// Interns `name` on the display, creating it if absent because only_if_exists is 0, and returns
// XCB_ATOM_NONE when no reply comes.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: wmclose WINDOW-ID\n");
        return 2;
    }
    char *end = nullptr;
    // Base 0 takes decimal, 0x-prefixed hex or 0-prefixed octal, so "0x1a" and "26" name the same
    // window.
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    // Rejects empty text, trailing characters such as "12x", and zero.
    if (*argv[1] == '\0' || *end != '\0' || window == 0) {
        std::fprintf(stderr, "wmclose: not a window id: %s\n", argv[1]);
        return 2;
    }

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "wmclose: cannot open the display\n");
        return 1;
    }
    // Zero-initialised, so the unused data words stay zero.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window);
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With propagation off and an empty event mask, the X server delivers the event to the client
    // that created the window.
    const xcb_void_cookie_t sent = xcb_send_event_checked(connection, 0, xcb_window_t(window), XCB_EVENT_MASK_NO_EVENT,
                                                          reinterpret_cast<const char *>(&message));
    xcb_generic_error_t *error = xcb_request_check(connection, sent);
    // An unresolved WM_PROTOCOLS atom counts as a failure, just as a request error does.
    const bool failed = error != nullptr || message.type == XCB_ATOM_NONE;
    std::free(error);
    xcb_disconnect(connection);
    if (failed) {
        std::fprintf(stderr, "wmclose: could not send to window %s\n", argv[1]);
        return 1;
    }
    return 0;
}
