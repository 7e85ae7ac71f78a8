#pragma once
// velmora's rows: its first frame against an empty window, with and without
// a place kept in the settings, and its idle processor share.

#include "driver.h"

namespace figurebench {

// A session bus of the bench's own, as every desktop session has one, unless
// the bench already runs in a session. Without it each velmora start would
// have libdbus launch or look up a bus through the X server, which no user
// waits for.
struct SessionBus {
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus &) = delete;
    SessionBus &operator=(const SessionBus &) = delete;
    Child daemon;
};

void velmoraStart(const Programs &programs);
void velmoraIdle(const Programs &programs);
void velmoraCompanionIdle(const Programs &programs);

}  // namespace figurebench
