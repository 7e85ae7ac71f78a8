#pragma once
// One clock per session, the freedesktop way: the first velmora owns the
// well-known name example.planeten.velmora on the session bus and answers
// org.freedesktop.Application there; a later start asks it to show its
// window and ends. Without a session bus every start stands alone.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <future>

namespace velmora {

inline constexpr char BusName[] = "example.planeten.velmora";
inline constexpr char BusPath[] = "/example/planeten/velmora";

class SessionPresence : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    enum class Outcome {
        First,       // this process owns the name: it is the session's clock
        HandedOver,  // another clock owns it and was asked to show itself
        Alone,       // no bus, or the owner did not answer: run without the name
    };

    explicit SessionPresence(QObject *parent = nullptr);

    // Takes the name, or hands over to its owner. `why` says why a start
    // stands alone when there is a bus.
    Outcome claim(QString *why = nullptr);

    // claim() on a thread of its own, so that the window can be built while
    // the bus answers (the connection and the name take a few milliseconds
    // of waiting at start). Calls from later starts still arrive on the
    // thread that made this object. `why` is written before the result is ready.
    std::future<Outcome> claimMeanwhile(QString *why = nullptr);

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData);
    Q_SCRIPTABLE void ActivateAction(const QString &actionName, const QVariantList &parameter,
                                     const QVariantMap &platformData);

signals:
    // Another start asked for the clock.
    void activated();
};

}  // namespace velmora
