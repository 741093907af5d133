#include "clock/ClockZone.h"

ClockZone::ClockZone(const QString& ianaName)
{
    if (IsKnown(ianaName))
        m_zone = QTimeZone(ianaName.toUtf8());
}

bool ClockZone::IsKnown(const QString& ianaName)
{
    return !ianaName.isEmpty() && QTimeZone::isTimeZoneIdAvailable(ianaName.toUtf8());
}

QDateTime ClockZone::wallTime(const QDateTime& localNow) const
{
    if (isLocal())
        return localNow;
    const QDateTime inZone = localNow.toTimeZone(m_zone);
    return QDateTime(inZone.date(), inZone.time(), Qt::UTC);
}
