/*
 * Keeps an INI file as its source bytes plus a list of Line records, each pointing either into
 * those bytes or into m_added for rewritten and inserted lines. hasLine splits the source into
 * lines lazily, asking the reader for more pieces only when no newline is left. locate walks those
 * lines to find a section's header, its last non-blank entry and the key, and value, setValue and
 * removeSection all start from it. bytes() stitches the output back together: untouched
 * neighbouring source lines are copied as single slices, edited lines come from m_added, the
 * unsplit tail is copied as it is, and the result is encoded to UTF-16 again when the source was.
 */
#include "platform/profile/ProfileText.h"

#include "platform/text/Windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>
#include <algorithm>
#include <utility>

namespace {

constexpr QByteArrayView kLf("\n");
constexpr QByteArrayView kCrLf("\r\n");

// A byte at 0x80 or above means the text is not plain ASCII; an empty view counts as ASCII.
bool IsAscii(QByteArrayView bytes)
{
    for (const char byte : bytes)
        if (static_cast<unsigned char>(byte) >= 0x80)
            return false;
    return true;
}

// Texts in UTF-8 as such; anything else, as written by older programs, as
// Windows-1252.
QString DecodeText(QByteArrayView bytes)
{
    // Pure ASCII reads the same in Latin-1, UTF-8 and Windows-1252, so the cheaper Latin-1
    // conversion is taken first.
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    // The Stateless flag makes an incomplete sequence at the end an error instead of state kept
    // for a later call, so a value ending in a lone 0xE9 byte goes to Windows-1252 as a whole.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(reinterpret_cast<const std::uint8_t*>(bytes.data()), std::size_t(bytes.size()));
}

// Names are compared after decoding, so a key stored in Windows-1252 still matches the QString it
// is looked up by, ignoring case.
bool SameName(QByteArrayView bytes, const QString& name)
{
    return DecodeText(bytes).compare(name, Qt::CaseInsensitive) == 0;
}

// The name of a section header ("[Name]"), or nothing for other lines.
std::optional<QByteArrayView> SectionOf(QByteArrayView line)
{
    // A line is a header when it starts with '[' after trimming; a missing ']' takes the rest of
    // the line, and "[ Alarm ] x" gives "Alarm".
    const QByteArrayView trimmed = line.trimmed();
    if (!trimmed.startsWith('['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(']');
    return (close < 0 ? trimmed.sliced(1) : trimmed.sliced(1, close - 1)).trimmed();
}

bool IsComment(QByteArrayView line)
{
    const QByteArrayView trimmed = line.trimmed();
    return trimmed.startsWith(';') || trimmed.startsWith('#');
}

// The key of a "key=value" line, or nothing for other lines.
std::optional<QByteArrayView> KeyOf(QByteArrayView line)
{
    // Lines with no '=', or starting with ';' or '#' after trimming, are not entries; the key is
    // what precedes the first '=', trimmed, so " Volume = 5" gives "Volume".
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || IsComment(line))
        return std::nullopt;
    return line.first(equals).trimmed();
}

QByteArrayView UnquotedValue(QByteArrayView line)
{
    // The value starts after the first '=', so "a=b=c" has the value "b=c"; one pair of matching
    // quotes is stripped, so 'x' becomes x while 'x" keeps both quotes.
    QByteArrayView value = line.sliced(line.indexOf('=') + 1).trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value;
}

} // namespace

// All bytes are given at once, so only the UTF-16 check is needed and no reader is kept.
ProfileText::ProfileText(QByteArray bytes) : m_source(std::move(bytes))
{
    takeUtf16();
}

ProfileText::ProfileText(PieceReader readPiece)
{
    // The first piece tells a UTF-16 file, which is read whole and worked on
    // as UTF-8.
    m_source = readPiece();
    // An empty first piece already marks the end, so no reader is kept and hasLine never calls it.
    if (!m_source.isEmpty())
        m_readPiece = std::move(readPiece);
    // UTF-16 text cannot be split at newline bytes, so such a file is read whole before it is
    // turned into UTF-8.
    if (Utf16EncodingOf(m_source)) {
        readToTheEnd();
        takeUtf16();
    }
}

std::optional<QStringConverter::Encoding> ProfileText::Utf16EncodingOf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

void ProfileText::takeUtf16()
{
    m_utf16 = Utf16EncodingOf(m_source);
    if (!m_utf16)
        return;
    QStringDecoder utf16(*m_utf16); // skips the byte-order mark
    // From here on m_source is UTF-8 without the mark; bytes() adds the mark again when it
    // encodes.
    m_source = QString(utf16(m_source)).toUtf8();
}

bool ProfileText::hasLine(qsizetype index) const
{
    // Loops until line index exists or the source is used up; m_searched remembers how far memchr
    // has already found no newline, so a line spanning several pieces is not searched again from
    // its start after each append.
    while (qsizetype(m_lines.size()) <= index) {
        // After a line is cut, m_scanned can be past m_searched, so the search restarts at the
        // later of the two.
        m_searched = std::max(m_searched, m_scanned);
        const auto* newline = static_cast<const char*>(
            std::memchr(m_source.constData() + m_searched, '\n', std::size_t(m_source.size() - m_searched)));
        if (!newline && m_readPiece) {
            // The line may go on in the next piece.
            m_searched = m_source.size();
            if (const QByteArray piece = m_readPiece(); !piece.isEmpty())
                m_source.append(piece);
            else
                m_readPiece = nullptr;
            continue;
        }
        // With no reader left and nothing unsplit, there are no more lines.
        if (m_scanned >= m_source.size())
            break;
        const char* start = m_source.constData() + m_scanned;
        Line line { m_scanned, 0, LineEnd::None, false };
        // A last line without a newline takes the rest of the source and gets LineEnd::None.
        if (!newline) {
            line.length = m_source.size() - m_scanned;
            m_scanned = m_source.size();
        } else {
            line.length = newline - start;
            line.end = LineEnd::Lf;
            // A '\r' right before the '\n' goes into the line end: "a\r\n" gives content "a" with
            // CrLf, and a bare "\r\n" gives length 0 with CrLf.
            if (line.length > 0 && newline[-1] == '\r') {
                --line.length;
                line.end = LineEnd::CrLf;
            }
            m_scanned += (newline - start) + 1;
        }
        m_lines.push_back(line);
    }
    return index < qsizetype(m_lines.size());
}

void ProfileText::readToTheEnd() const
{
    // Appends pieces until an empty one arrives; lines are not split here, hasLine does that later
    // from m_scanned.
    while (m_readPiece) {
        if (const QByteArray piece = m_readPiece(); !piece.isEmpty())
            m_source.append(piece);
        else
            m_readPiece = nullptr;
    }
}

QByteArrayView ProfileText::content(const Line& line) const
{
    // Added lines index m_added by begin; source lines are views into m_source, which must not be
    // kept across a call that appends a piece.
    if (line.added)
        return m_added[std::size_t(line.begin)];
    return QByteArrayView(m_source.constData() + line.begin, line.length);
}

ProfileText::KeyPosition ProfileText::locate(const QString& section, const QString& key) const
{
    // Scans lines from the top, reading more only while needed, and stops at the key or at the
    // next header after the section.
    KeyPosition position;
    bool inSection = false;
    for (qsizetype i = 0; hasLine(i); ++i) {
        const QByteArrayView line = content(m_lines[std::size_t(i)]);
        if (const auto name = SectionOf(line)) {
            if (inSection)
                break; // a section's first occurrence is the one that counts
            // Only the first matching header starts the section; a non-matching header before it
            // leaves inSection false and scanning goes on.
            inSection = SameName(*name, section);
            if (inSection)
                position.sectionLine = position.lastEntryLine = i;
            continue;
        }
        if (!inSection)
            continue;
        // Blank lines are skipped so that a new key goes after the last real entry and before the
        // blank lines separating the next section; comment lines count as entries.
        if (!line.trimmed().isEmpty())
            position.lastEntryLine = i;
        if (const auto name = KeyOf(line); name && SameName(*name, key)) {
            position.keyLine = i;
            break;
        }
    }
    return position;
}

std::optional<QString> ProfileText::value(const QString& section, const QString& key) const
{
    // Only the key's first occurrence within the section's first occurrence is read.
    const KeyPosition position = locate(section, key);
    if (position.keyLine < 0)
        return std::nullopt;
    return DecodeText(UnquotedValue(content(m_lines[std::size_t(position.keyLine)])));
}

void ProfileText::setValue(const QString& section, const QString& key, const QString& value)
{
    const KeyPosition position = locate(section, key);
    // A new line uses the caller's spelling of the key; only an existing line keeps the file's
    // spelling.
    const QByteArray entry = key.toUtf8() + '=' + value.toUtf8();
    if (position.keyLine >= 0) {
        Line& line = m_lines[std::size_t(position.keyLine)];
        const QByteArrayView text = content(line);
        // The comparison is on the decoded value, so Volume = "5" set to 5 keeps its bytes
        // untouched.
        if (DecodeText(UnquotedValue(text)) == value)
            return;
        // The Line record is replaced by an added one with the same line end; the old bytes stay
        // in m_source but are no longer written out.
        line = addedLine(text.first(text.indexOf('=')).trimmed().toByteArray() + '=' + value.toUtf8(), line.end);
    } else if (position.sectionLine >= 0) {
        // endLine gives an unended last line a line end first, so the inserted line does not run
        // onto it.
        const LineEnd end = endLine(position.lastEntryLine);
        // Inserting after lastEntryLine puts the key ahead of any blank lines that trail the
        // section.
        m_lines.insert(m_lines.begin() + position.lastEntryLine + 1, addedLine(entry, end));
    } else {
        // Every line has been found: the section is nowhere in the file.
        LineEnd end = LineEnd::Lf;
        // If the file's last line holds text, a blank line goes before the new header; in an empty
        // file the header becomes the first line and ends with '\n'.
        if (!m_lines.empty()) {
            end = endLine(qsizetype(m_lines.size()) - 1);
            if (!content(m_lines.back()).trimmed().isEmpty())
                m_lines.push_back(addedLine(QByteArray(), end));
        }
        m_lines.push_back(addedLine('[' + section.toUtf8() + ']', end));
        m_lines.push_back(addedLine(entry, end));
    }
}

void ProfileText::removeSection(const QString& section)
{
    const KeyPosition position = locate(section, QString());
    if (position.sectionLine < 0)
        return;
    readToTheEnd();
    // The section runs up to the next header, or to the end of the lines.
    auto end = m_lines.begin() + position.sectionLine + 1;
    while (end != m_lines.end() && !SectionOf(content(*end)))
        ++end;
    // A section at the end takes the blank lines that set it apart along.
    auto begin = m_lines.begin() + position.sectionLine;
    if (end == m_lines.end())
        while (begin != m_lines.begin() && content(*(begin - 1)).trimmed().isEmpty())
            --begin;
    m_lines.erase(begin, end);
}

// Added content is only ever appended to m_added, so the indices held by other Line records stay
// valid after a line is replaced.
ProfileText::Line ProfileText::addedLine(QByteArray content, LineEnd end)
{
    m_added.push_back(std::move(content));
    return Line { qsizetype(m_added.size()) - 1, 0, end, true };
}

ProfileText::LineEnd ProfileText::endLine(qsizetype index)
{
    Line& line = m_lines[std::size_t(index)];
    // An unended last line takes the line end of the file's first line.
    if (line.end == LineEnd::None)
        line.end = index > 0 && m_lines.front().end == LineEnd::CrLf ? LineEnd::CrLf : LineEnd::Lf;
    return line.end;
}

QByteArray ProfileText::bytes() const
{
    // The rest is read first so that the tail after m_scanned is complete.
    readToTheEnd();
    const QByteArrayView source(m_source);
    QByteArray result;
    result.reserve(m_source.size());
    // Runs of lines as they are in the source are copied as one piece.
    qsizetype runStart = -1;
    qsizetype runEnd = -1;
    const auto flushRun = [&] {
        if (runStart >= 0)
            result.append(source.sliced(runStart, runEnd - runStart));
        runStart = -1;
    };
    for (const Line& line : m_lines) {
        const QByteArrayView end = line.end == LineEnd::CrLf ? kCrLf : line.end == LineEnd::Lf ? kLf : QByteArrayView();
        const qsizetype contentEnd = line.begin + line.length;
        // A source line is copied in place only when its recorded line end still follows it in
        // m_source, and neighbouring lines of that kind extend one run.
        if (!line.added && source.sliced(contentEnd).startsWith(end)) {
            // A gap left by a removed line, or a line inserted in between, starts a new run.
            if (runStart < 0 || runEnd != line.begin) {
                flushRun();
                runStart = line.begin;
            }
            runEnd = contentEnd + end.size();
            continue;
        }
        flushRun();
        result.append(content(line));
        result.append(end);
    }
    flushRun();
    // What no look-up needed to split is copied as it is.
    result.append(source.sliced(m_scanned));
    if (!m_utf16)
        return result;
    // The UTF-8 result, replaced lines included, goes back to the source's UTF-16 byte order with
    // a byte-order mark in front.
    QStringEncoder utf16(*m_utf16, QStringConverter::Flag::WriteBom);
    return utf16(QString::fromUtf8(result));
}
