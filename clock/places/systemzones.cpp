/*
 * Adapts Qt's time zone database to ZoneRules. rulesOf returns a SystemZoneRules for an available,
 * valid zone id and null otherwise, and names lists every id, sorted. Each offsetAt answer carries
 * the span in which its offset holds.
 */
#include "systemzones.h"

#include <QDateTime>
#include <QTimeZone>

namespace velmora {

namespace {

class SystemZoneRules : public ZoneRules {
public:
    explicit SystemZoneRules(QTimeZone zone) : m_zone(std::move(zone)) {}

    UtcOffset offsetAt(std::int64_t unixSeconds) const override
    {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC);
        UtcOffset offset{.seconds = m_zone.offsetFromUtc(at)};
        // The offset holds from the last switch to the next; where the zone
        // names no switch, one day either side, asked again after that.
        if (m_zone.hasTransitions()) {
            // Asking for the previous switch from one second later includes a switch falling
            // exactly at unixSeconds, so the span starts there.
            const QTimeZone::OffsetData before = m_zone.previousTransition(at.addSecs(1));
            const QTimeZone::OffsetData after = m_zone.nextTransition(at);
            offset.validFrom = before.atUtc.isValid() ? before.atUtc.toSecsSinceEpoch() : unixSeconds - 86400;
            offset.validUntil = after.atUtc.isValid() ? after.atUtc.toSecsSinceEpoch() : unixSeconds + 86400;
            // If the switches found do not bracket the instant, the offset is pinned to that
            // single second.
            if (!(offset.validFrom <= unixSeconds && unixSeconds < offset.validUntil)) {
                offset.validFrom = unixSeconds;
                offset.validUntil = unixSeconds + 1;
            }
        } else {
            offset.validFrom = unixSeconds - 86400;
            offset.validUntil = unixSeconds + 86400;
        }
        return offset;
    }

private:
    QTimeZone m_zone;
};

}  // namespace

std::shared_ptr<const ZoneRules> SystemZones::rulesOf(std::string_view zone) const
{
    // Built from pointer and size, since a string_view need not end in a null byte.
    const QByteArray id(zone.data(), qsizetype(zone.size()));
    if (id.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(id))
        return nullptr;
    QTimeZone timeZone(id);
    if (!timeZone.isValid())
        return nullptr;
    return std::make_shared<SystemZoneRules>(std::move(timeZone));
}

QStringList SystemZones::names()
{
    QStringList names;
    for (const QByteArray &id : QTimeZone::availableTimeZoneIds())
        names << QString::fromLatin1(id);
    // Sorted so the list of zones comes out in a stable order.
    names.sort();
    return names;
}

}  // namespace velmora
