#pragma once
// Marks for the thread sanitizer where a Qt event or connection carries
// something from one thread to another. Debian's Qt is not built for the
// sanitizer: the locks of its event queues and of its blocking connections
// are invisible to it, so it would take what the receiving thread reads of
// the hand-over (the event itself, a functor's captures) for a race with
// what the sending thread wrote before. A release before the hand-over and
// an acquire where it arrives tell it what Qt's queue guarantees. Compiled
// only in the ThreadSanitize build; elsewhere they are nothing.

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace zorvane::threadmarks {

#if defined(__SANITIZE_THREAD__)
// What the sender wrote before the hand-over is visible to the receiver after it.
inline void handOver(const void *token)
{
    __tsan_release(const_cast<void *>(token));
}
inline void takeOver(const void *token)
{
    __tsan_acquire(const_cast<void *>(token));
}
#else
inline void handOver(const void *) {}
inline void takeOver(const void *) {}
#endif

// The one token of events posted from a figure's thread to the window's:
// every receiver that reads such an event (its own handler, and an event
// filter that sees every event of the application) takes it over first.
inline const char postedEvents = 0;
inline void eventPosted()
{
    handOver(&postedEvents);
}
inline void eventArrived()
{
    takeOver(&postedEvents);
}

}  // namespace zorvane::threadmarks
