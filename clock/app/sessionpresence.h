#pragma once
// One clock per session, the freedesktop way: the first velmora owns the
// well-known name example.planeten.velmora on the session bus and answers
// org.freedesktop.Application there; a later start asks it to show its
// window and ends, handing over what its launcher gave it to raise a window
// with. Without a session bus every start stands alone.

#include <QObject>
#include <QString>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>

namespace velmora {

inline constexpr char BusName[] = "example.planeten.velmora";
inline constexpr char BusPath[] = "/example/planeten/velmora";

// What a launcher hands a start so that the window it brings up may take the
// focus: Wayland's xdg-activation token (XDG_ACTIVATION_TOKEN) and the X11
// startup notification id (DESKTOP_STARTUP_ID). A second start passes them
// on in Activate's platform data, as `activation-token` and
// `desktop-startup-id`.
struct Activation {
    QString token;
    QString startupId;
    friend bool operator==(const Activation &, const Activation &) = default;
};

// This process's own, from its environment. Read before the application
// object: Qt's X11 platform takes DESKTOP_STARTUP_ID out of it.
Activation activationOfThisStart();

class SessionPresence : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        First,       // this process owns the name: it is the session's clock
        HandedOver,  // another clock owns it and was asked to show itself
        Alone,       // no bus, or the owner did not answer: run without the name
    };

    // `launch`: what this start's launcher gave it, handed over by a second start.
    explicit SessionPresence(Activation launch = {}, QObject *parent = nullptr);
    ~SessionPresence() override;

    // Takes the name, or hands over to its owner. `why` says in German why a
    // start stands alone when there is a bus.
    Outcome claim(QString *why = nullptr);

    // claim() on a thread of its own, so that the window can be built while
    // the bus answers (the connection and the name take a few milliseconds
    // of waiting at start). `why` is written before the result is ready.
    std::future<Outcome> claimMeanwhile(QString *why = nullptr);

    // The state a door shares with this object; see the .cpp.
    struct Asked {
        std::atomic<bool> pending{false};  // a request is on its way to this object's thread
        std::mutex mutex;
        Activation latest;  // of the last call, under `mutex`
    };

signals:
    // Another start asked for the clock, with what its launcher gave it. Calls
    // that come while one is still on its way to this object's thread are one
    // and the same request, with the last call's activation.
    void activated(const velmora::Activation &activation);

private:
    void answer();
    static void closeDoor(QObject *door);

    // What answers on the bus: an object on the thread of Qt's bus
    // connection (see the .cpp). Deleted there.
    QObject *m_door = nullptr;
    // Made by claim(), with the door.
    std::shared_ptr<Asked> m_asked;
    const Activation m_launch;
};

}  // namespace velmora
