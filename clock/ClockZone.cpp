/*
 * Resolves the time zone a clock shows. The constructor keeps a zone only for a name the system's
 * database knows. NameFor turns typed text into such a name. wallTime converts the local instant
 * into that zone's date and time. A default, invalid m_zone stands for the local time in every
 * method.
 */
#include "clock/ClockZone.h"

ClockZone::ClockZone(const QString& ianaName) : m_name(ianaName)
{
    if (IsKnown(ianaName))
        m_zone = QTimeZone(ianaName.toUtf8());
}

QStringList ClockZone::KnownNames()
{
    QStringList names;
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        const QString name = QString::fromUtf8(id);
        // Names without a slash (such as UTC or EST5EDT) and the fixed-offset Etc/ entries are
        // left out, so only Area/City names remain.
        if (name.contains(u'/') && !name.startsWith(QLatin1String("Etc/")))
            names << name;
    }
    names.sort();
    return names;
}

std::optional<QString> ClockZone::NameFor(const QString& typed)
{
    const QString wanted = typed.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    // Every name the database knows, "UTC" and "EST5EDT" too, as given.
    if (IsKnown(wanted))
        return wanted;
    std::optional<QString> byCity;
    int cities = 0;
    // An exact match of the whole name, in any letter case, returns at once. City matches are only
    // counted, so a city that two zones share counts 2 and gives nothing.
    for (const QString& name : KnownNames()) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
        QString city = name.section(u'/', -1);
        city.replace(u'_', u' ');
        if (city.compare(wanted, Qt::CaseInsensitive) == 0) {
            byCity = name;
            ++cities;
        }
    }
    return cities == 1 ? byCity : std::nullopt;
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
