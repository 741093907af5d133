/*
 * Maps a clock's settings to and from the profile file. It covers the skin path rules, the section
 * names for each clock number, the list of the other clocks, and ClockSettingsFile, which holds
 * one clock's settings. read must run before save or write, because both do nothing until read
 * sets m_read. The setters signal changed only when a value differs, while setPosition, placeAt
 * and setHintSeen stay silent. save wraps write in its own update and commits it; write lets a
 * caller put several clocks into one commit.
 */
#include "clock/ClockSettings.h"

#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/ProfileUpdate.h"
#include "platform/raster/Rounding.h"

#include <QStringList>

#include <algorithm>
#include <utility>

using namespace SettingsKeys;

QString SkinPathFromSetting(const QString& value, const QString& programFolder)
{
    // The folder is joined by plain concatenation, as in DefaultPath, so "Blue.skn" becomes the
    // program folder followed by "Blue.skn".
    return HasFolderPart(value) ? value : programFolder + value;
}

QString SkinSettingFromPath(const QString& path, const QString& programFolder)
{
    // This is the inverse of SkinPathFromSetting: only a path whose folder equals the program
    // folder is shortened.
    return ExtractFilePath(path) == programFolder ? ExtractFileName(path) : path;
}

int EdgeOnScreen(int edge, int screenExtent)
{
    // An edge of 3000 on a 1920-pixel extent gives 960, and on 1365 it gives 682, since 682.5
    // rounds half to even. An edge equal to the extent is kept.
    return edge > screenExtent ? int(RoundHalfEven(screenExtent / 2.0)) : edge;
}

ClockSections ClockSections::Of(int clockNumber)
{
    // Every number up to 1, including 0 and negative ones, gives the first clock's sections.
    if (clockNumber <= 1)
        return { QLatin1String(kDefault), QLatin1String(kPosition), QLatin1String(kSize) };
    const QString main = QStringLiteral("Clock %1").arg(clockNumber);
    return { main, main + u' ' + QLatin1String(kPosition), main + u' ' + QLatin1String(kSize) };
}

std::vector<int> ReadOtherClocks(const QString& fileName)
{
    std::vector<int> numbers;
    // A missing key reads as empty and gives no numbers. " 2, 5,x,1,5" gives {2, 5}: spaces are
    // trimmed, "x" and 1 are dropped, and the duplicate 5 goes.
    const QString listed = ProfileFile(fileName).ReadString(kClocks, kOthers, QString());
    for (const QString& item : listed.split(u',', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int number = item.trimmed().toInt(&isNumber);
        if (isNumber && number > 1)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void WriteOtherClocks(ProfileUpdate& update, const std::vector<int>& numbers)
{
    // With no other clocks, the whole [Clocks] section goes rather than leaving an empty Others.
    if (numbers.empty()) {
        update.EraseSection(kClocks);
        return;
    }
    QStringList listed;
    for (const int number : numbers)
        listed << QString::number(number);
    update.WriteString(kClocks, kOthers, listed.join(u','));
}

QString ClockSettings::displayName() const
{
    const QString name = label.trimmed();
    if (!name.isEmpty() || zone.isEmpty())
        return name;
    // A label of spaces alone counts as empty. For "America/Argentina/Buenos_Aires" this gives
    // "Buenos Aires", the last part with underscores made into spaces.
    return zone.section(u'/', -1).replace(u'_', u' ');
}

void EraseClockSettings(ProfileUpdate& update, int clockNumber)
{
    const ClockSections sections = ClockSections::Of(clockNumber);
    for (const QString& section : { sections.main, sections.position, sections.size })
        update.EraseSection(section);
}

QString ClockSettingsFile::DefaultPath()
{
    return ProgramFolder() + QLatin1String(kFileName);
}

// The number is raised to at least 1 before m_sections is built from it. This works because
// m_clockNumber is declared before m_sections.
ClockSettingsFile::ClockSettingsFile(QString fileName, int clockNumber, QObject* parent)
    : QObject(parent)
    , m_fileName(std::move(fileName))
    , m_clockNumber(std::max(clockNumber, 1))
    , m_sections(ClockSections::Of(m_clockNumber))
{
}

QString ClockSettingsFile::read()
{
    const ProfileFile file(m_fileName);
    const QString& main = m_sections.main;
    const QString& position = m_sections.position;
    const QString& size = m_sections.size;
    ClockSettings& s = m_settings;
    s.skin = file.ReadString(main, kSkin, QString());
    s.stayOnTop = file.ReadBool(main, kOnTop, false);
    // A stored 5 reads as 1, and -3 reads as -1.
    s.readoutFormatIndex = std::clamp(file.ReadInteger(main, kDigFrm, 0), -1, 1);
    s.amPmFormat = file.ReadString(main, kDigFrmAmPm, QLatin1String(kDefaultAmPmFormat));
    s.h24Format = file.ReadString(main, kDigFrm24, QLatin1String(kDefaultH24Format));
    s.keepLastPosition = file.ReadBool(position, kKeepIt, true);
    s.position = QPoint(file.ReadInteger(position, kLeft, 0), file.ReadInteger(position, kTop, 0));
    // ReadInteger gives 0 both for a missing key and for a stored 0, so the raw strings show
    // whether Left or Top was there.
    s.positionStored = !file.ReadString(position, kLeft, QString()).isEmpty()
        || !file.ReadString(position, kTop, QString()).isEmpty();
    s.hintSeen = file.ReadBool(main, kHintSeen, false);
    s.keepSize = file.ReadBool(size, kKeepIt, true);
    s.lastSize = file.ReadInteger(size, kLastOne, 0);
    s.zone = file.ReadString(main, kZone, QString());
    s.label = file.ReadString(main, kLabel, QString());
    // The flag records whether the file held a zone or a label; write uses it for the first clock.
    m_zoneStored = !s.zone.isEmpty() || !s.label.isEmpty();
    m_placed = s.positionStored;
    m_read = true;
    // The signal comes once, after every field has been filled.
    emit changed();
    return file.ReadProblem();
}

template <typename Value>
void ClockSettingsFile::set(Value ClockSettings::*field, Value value)
{
    // An equal value changes nothing and sends no signal.
    if (m_settings.*field == value)
        return;
    m_settings.*field = std::move(value);
    emit changed();
}

void ClockSettingsFile::setStayOnTop(bool onTop)
{
    set(&ClockSettings::stayOnTop, onTop);
}

void ClockSettingsFile::setReadoutFormatIndex(int index)
{
    set(&ClockSettings::readoutFormatIndex, std::clamp(index, -1, 1));
}

void ClockSettingsFile::setKeepLastPosition(bool keep)
{
    set(&ClockSettings::keepLastPosition, keep);
}

void ClockSettingsFile::setKeepSize(bool keep)
{
    set(&ClockSettings::keepSize, keep);
}

void ClockSettingsFile::setPosition(QPoint position)
{
    // The clock's own, shown in no window: no notice.
    m_settings.position = position;
    // m_placed lets write store this position when it is kept. positionStored is left as it was.
    m_placed = true;
}

void ClockSettingsFile::placeAt(QPoint position)
{
    m_settings.position = position;
    m_settings.positionStored = true;
    m_placed = true;
}

void ClockSettingsFile::takeSettingsOf(const ClockSettings& other)
{
    // The hint flag is carried across the copy. The clock counts as placed, since the other
    // clock's position came with it.
    const bool hintSeen = m_settings.hintSeen;
    m_settings = other;
    m_settings.hintSeen = hintSeen;
    m_settings.positionStored = true;
    m_placed = true;
    emit changed();
}

void ClockSettingsFile::setHintSeen()
{
    // No signal is sent here.
    m_settings.hintSeen = true;
}

void ClockSettingsFile::setZone(const QString& zone)
{
    set(&ClockSettings::zone, zone);
}

void ClockSettingsFile::setLabel(const QString& label)
{
    set(&ClockSettings::label, label);
}

void ClockSettingsFile::save(const QString& skinFile, int clockSize) const
{
    // Without this check, the defaults from the constructor would overwrite the user's file.
    if (!m_read)
        return;
    // All keys reach the file in one replacement, or none does.
    ProfileUpdate update(m_fileName);
    write(update, skinFile, clockSize);
    update.Commit();
}

// DigFrmAMPM and DigFrm24M are read but not written here, so a plain save leaves whatever the file
// holds for them.
void ClockSettingsFile::write(ProfileUpdate& update, const QString& skinFile, int clockSize) const
{
    if (!m_read)
        return;
    const ClockSettings& s = m_settings;
    const QString& main = m_sections.main;
    update.WriteString(main, kSkin, SkinSettingFromPath(skinFile, ProgramFolder()));
    update.WriteBool(main, kOnTop, s.stayOnTop);
    update.WriteInteger(main, kDigFrm, s.readoutFormatIndex);
    // A false HintSeen is never written, so an earlier true in the file stays.
    if (s.hintSeen)
        update.WriteBool(main, kHintSeen, true);
    // A first clock on local time with no label, whose file had neither key, adds no keys. Once
    // either key was read, both are written even when emptied, so clearing a label replaces the
    // stored one.
    if (m_clockNumber > 1 || m_zoneStored || !s.zone.isEmpty() || !s.label.isEmpty()) {
        update.WriteString(main, kZone, s.zone);
        update.WriteString(main, kLabel, s.label);
    }
    update.WriteBool(m_sections.position, kKeepIt, s.keepLastPosition);
    // A clock never placed writes no Left or Top, so it keeps reading as not stored.
    if (s.keepLastPosition && m_placed) {
        update.WriteInteger(m_sections.position, kLeft, s.position.x());
        update.WriteInteger(m_sections.position, kTop, s.position.y());
    }
    update.WriteBool(m_sections.size, kKeepIt, s.keepSize);
    // When the size is not kept, LastOne is written as 0, which means no size.
    update.WriteInteger(m_sections.size, kLastOne, s.keepSize ? clockSize : 0);
}
