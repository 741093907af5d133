/*
 * Builds and parses the one-line requests that add or remove a clock, and the one-line answers to
 * them. It checks a clock to add or remove before anything changes, and makes the same change
 * directly in the settings file. A request starts with "clocks" TAB, and its texts are
 * percent-encoded so they cannot split a field. ParseClockRequest accepts exactly the add and
 * remove shapes that the two builders produce. The file changes gather every erase and write in
 * one ProfileUpdate and commit it once at the end.
 */
#include "clock/ClockChange.h"

#include "clock/ClockSettings.h"
#include "clock/ClockZone.h"
#include "platform/profile/ProfileUpdate.h"
#include "platform/files/ProgramFolder.h"

#include <QList>
#include <QUrl>

#include <algorithm>

namespace {

// The tab is part of the prefix, so startsWith checks the whole first field: "clocksX" does not
// match.
constexpr char kClocksPrefix[] = "clocks\t";

QByteArray Encoded(const QString& text)
{
    // Tab, LF and '%' are outside the unreserved characters, so they come out as %09, %0A and %25,
    // and a decoded field gets back exactly the text that was given.
    return QUrl::toPercentEncoding(text);
}

QString Decoded(const QByteArray& field)
{
    return QUrl::fromPercentEncoding(field);
}

} // namespace

QByteArray AddClockRequest(const NewClock& clock)
{
    return QByteArray(kClocksPrefix) + "add\t" + Encoded(clock.skinFile) + '\t' + Encoded(clock.zone) + '\t'
        + Encoded(clock.label) + '\n';
}

QByteArray RemoveClockRequest(int number)
{
    return QByteArray(kClocksPrefix) + "remove\t" + QByteArray::number(number) + '\n';
}

std::optional<ClockRequest> ParseClockRequest(const QByteArray& line)
{
    if (!line.startsWith(kClocksPrefix) || !line.endsWith('\n'))
        return std::nullopt;
    // chopped(1) drops the final LF before splitting. Empty fields are kept, so an add with all
    // three texts empty still gives five fields: "clocks", "add", "", "", "".
    const QList<QByteArray> fields = line.chopped(1).split('\t');
    ClockRequest request;
    if (fields.size() == 5 && fields[1] == "add") {
        request.kind = ClockRequest::Kind::Add;
        request.clock = { Decoded(fields[2]), Decoded(fields[3]), Decoded(fields[4]) };
        return request;
    }
    bool isNumber = false;
    if (fields.size() == 3 && fields[1] == "remove") {
        request.kind = ClockRequest::Kind::Remove;
        // A number that does not parse, such as "remove\tx", gives nothing. Any integer that does
        // parse is accepted here; ProblemOfRemoving judges it.
        request.number = fields[2].toInt(&isNumber);
        if (isNumber)
            return request;
    }
    return std::nullopt;
}

QByteArray ClockDoneAnswer(int number)
{
    return "done\t" + QByteArray::number(number) + '\n';
}

QByteArray ClockFailedAnswer(const QString& message)
{
    QString oneLine = message;
    oneLine.replace(u'\n', u' ');
    // Only LF is replaced, so the answer ends at its single trailing LF. The message goes out as
    // UTF-8, not percent-encoded.
    return "failed\t" + oneLine.toUtf8() + '\n';
}

QString ProblemOfNewClock(const NewClock& clock)
{
    // The length is counted in UTF-16 code units. An empty zone passes, since it stands for the
    // local time.
    if (clock.label.size() > kMaxLabelLength)
        return QStringLiteral("The label \"%1\" is longer than %2 characters").arg(clock.label).arg(kMaxLabelLength);
    if (!clock.zone.isEmpty() && !ClockZone::IsKnown(clock.zone))
        return QStringLiteral("Unknown time zone \"%1\": give a name of the zone database, such as Asia/Tokyo")
            .arg(clock.zone);
    return {};
}

QString ProblemOfRemoving(int number, const std::vector<int>& otherClocks)
{
    // This is checked before the list, so asking to remove 1 gets this reason, although 1 never
    // appears among the others.
    if (number == 1)
        return QStringLiteral("Clock 1 is the first clock: it ends with the program");
    if (std::find(otherClocks.begin(), otherClocks.end(), number) == otherClocks.end())
        return QStringLiteral("There is no clock %1").arg(number);
    return {};
}

int NextClockNumber(const std::vector<int>& otherClocks, int highestRemoved)
{
    // With others {2, 5} and highestRemoved 7, the result is max(5, 7) + 1 = 8. With no others and
    // nothing removed, it is max(1, 1) + 1 = 2.
    const int highest = otherClocks.empty() ? 1 : *std::max_element(otherClocks.begin(), otherClocks.end());
    return std::max(highest, std::max(highestRemoved, 1)) + 1;
}

int AddClockToSettingsFile(const QString& settingsFile, const NewClock& clock)
{
    std::vector<int> others = ReadOtherClocks(settingsFile);
    const int number = NextClockNumber(others);
    ClockSettingsFile settings(settingsFile, number);
    // write does nothing until read has run. Values already in the file under this number are read
    // as they stand.
    settings.read();
    settings.setZone(clock.zone);
    settings.setLabel(clock.label);
    // Without a skin of its own, the first clock's, at the size it kept;
    // with one, the skin's own size.
    QString skin = clock.skinFile;
    // When a skin file is given, 0 is stored as LastOne, which means no size.
    int size = 0;
    if (skin.isEmpty()) {
        ClockSettingsFile first(settingsFile);
        first.read();
        // The stored value becomes a path here, and write turns it back into a setting, so a bare
        // name in the program folder stays bare.
        skin = SkinPathFromSetting(first.settings().skin, ProgramFolder());
        size = first.settings().lastSize;
    }
    ProfileUpdate update(settingsFile);
    // The sections are erased first, so only the keys that write sets survive for this number, and
    // all of it lands in the one commit.
    EraseClockSettings(update, number);
    settings.write(update, skin, size);
    // The new number is above every listed one, so appending keeps the list ascending.
    others.push_back(number);
    WriteOtherClocks(update, others);
    update.Commit();
    return number;
}

void RemoveClockFromSettingsFile(const QString& settingsFile, int number)
{
    std::vector<int> others = ReadOtherClocks(settingsFile);
    // The number is dropped if it is listed. Its sections are erased either way, and an emptied
    // list removes [Clocks] altogether.
    others.erase(std::remove(others.begin(), others.end(), number), others.end());
    ProfileUpdate update(settingsFile);
    EraseClockSettings(update, number);
    WriteOtherClocks(update, others);
    update.Commit();
}
