#pragma once
// What a start does with what its launcher gave it (see Activation): on
// Wayland, the running clock hands the token to Qt, which spends it on the
// next raise of a window; on X11, a start that hands over ends its
// launcher's startup sequence itself (no window of its own will), and the
// running clock raises its window with the time of the launch, which is what
// lets a window manager give it the focus.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QWindow;

namespace velmora {

// The startup notification message that ends the sequence `id`:
// `remove: ID="…"`, the value quoted with \ and " escaped.
std::string startupRemoveMessage(std::string_view id);

// The X server time of the launch, from the id's "_TIME<n>"; none without one.
std::optional<std::uint32_t> startupTimeOf(std::string_view id);

// Sends startupRemoveMessage(id) on the X11 display of this process's
// application; false where there is none (Wayland, offscreen) or no id.
bool endStartupSequence(const QString &id);

// For the next raise of a window: on Wayland, where Qt reads the token from
// the environment as it raises one.
void takeActivationToken(const QString &token);

// Raises `window` on X11 as the launch of `id` asked: its _NET_STARTUP_ID,
// and the window manager asked to activate it at the launch's time. False
// where there is no X11 display, no id or no time in it.
bool activateForStartup(QWindow *window, const QString &id);

}  // namespace velmora
