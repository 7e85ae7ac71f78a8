#pragma once
// One clock per session, the freedesktop way: the first velmora owns the
// well-known name example.planeten.velmora on the session bus and answers
// org.freedesktop.Application there; a later start asks it to show its
// window and ends. Without a session bus every start stands alone.

#include <QObject>
#include <QString>

#include <atomic>
#include <future>
#include <memory>

namespace velmora {

inline constexpr char BusName[] = "example.planeten.velmora";
inline constexpr char BusPath[] = "/example/planeten/velmora";

class SessionPresence : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        First,       // this process owns the name: it is the session's clock
        HandedOver,  // another clock owns it and was asked to show itself
        Alone,       // no bus, or the owner did not answer: run without the name
    };

    explicit SessionPresence(QObject *parent = nullptr);
    ~SessionPresence() override;

    // Takes the name, or hands over to its owner. `why` says in German why a
    // start stands alone when there is a bus.
    Outcome claim(QString *why = nullptr);

    // claim() on a thread of its own, so that the window can be built while
    // the bus answers (the connection and the name take a few milliseconds
    // of waiting at start). `why` is written before the result is ready.
    std::future<Outcome> claimMeanwhile(QString *why = nullptr);

signals:
    // Another start asked for the clock. Calls that come while one is still
    // on its way to this object's thread are one and the same request.
    void activated();

private:
    void answer();
    static void closeDoor(QObject *door);

    // What answers on the bus: an object on the thread of Qt's bus
    // connection (see the .cpp). Deleted there.
    QObject *m_door = nullptr;
    // Set while a request is on its way to this object's thread; made by
    // claim(), with the door.
    std::shared_ptr<std::atomic<bool>> m_asked;
};

}  // namespace velmora
