#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

// The time zone a clock shows: the local time, or a zone of the system's
// zone database by its IANA name ("Asia/Tokyo"), daylight saving included.
class ClockZone {
public:
    // The local time.
    ClockZone() = default;
    // An empty or unknown name gives the local time.
    explicit ClockZone(const QString& ianaName);

    // Whether the system's zone database knows the name.
    static bool IsKnown(const QString& ianaName);

    // The names the system's zone database knows, "Area/City" ones only
    // (no "Etc/GMT+3", no abbreviations), sorted.
    static QStringList KnownNames();
    // The zone a user means by what they typed: a known name in any letter
    // case, or the one zone whose city it names ("tokyo", "New York").
    // Nothing when it names none, or more than one.
    static std::optional<QString> NameFor(const QString& typed);

    bool isLocal() const { return !m_zone.isValid(); }
    // The name it was made from, as given.
    const QString& name() const { return m_name; }

    // The clock's date and time at the instant localNow names: localNow
    // itself for the local time; otherwise the zone's date and time, held
    // without a zone, so that no rule of the local zone shifts them (a
    // Tokyo time may not exist in the local zone's spring-forward hour).
    QDateTime wallTime(const QDateTime& localNow) const;

private:
    QString m_name;
    QTimeZone m_zone;
};
