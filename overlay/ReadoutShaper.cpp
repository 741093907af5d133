/*
 * Shapes readout texts with Qt's text layout and, where it can, rebuilds that layout from cached
 * pieces, so that a ticking readout is not laid out whole each time. Use fixes the font and a
 * one-pixel device carrying the image's resolution, clearing every cache when either changes.
 * Shape returns the last result for a repeated text; otherwise Composable checks each
 * three-character window through RunOf. RunOf lays a window out once and records whether it is one
 * glyph per character, on the baseline, with pair steps matching those seen before. When every
 * window passes, Compose assembles the runs from cached glyphs and pair steps; otherwise Qt lays
 * out the whole text.
 */
#include "overlay/ReadoutShaper.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>

namespace {

// Runs are checked in windows of this many characters. A window's key
// holds its characters, 16 bits each, its length, and whether it starts or
// ends the text.
constexpr qsizetype kWindow = 3;
// Three 16-bit characters fill bits 0 to 47, so the length sits from bit 48 and the flags at bits
// 50 and 51.
constexpr int kWindowSizeShift = 48;
constexpr quint64 kStartOfText = quint64(1) << 50;
constexpr quint64 kEndOfText = quint64(1) << 51;

quint32 PairKey(QChar first, QChar second)
{
    // Two 16-bit code units in one key, the first in the high half.
    return quint32(first.unicode()) << 16 | second.unicode();
}

// One line of Qt's layout of a text, with the advance unrounded.
struct LaidOutLine {
    ShapedText shaped;
    qreal advance = 0;
    qreal descent = 0;
};

LaidOutLine LayOut(const QString& text, const QFont& font, QPaintDevice* device)
{
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    LaidOutLine laidOut;
    ShapedText& shaped = laidOut.shaped;
    laidOut.advance = line.horizontalAdvance();
    laidOut.descent = line.descent();
    shaped.advance = qRound(laidOut.advance);
    shaped.glyphs = layout.glyphRuns();
    shaped.ascent = line.ascent();
    QRectF outlines;
    // Glyph outlines are placed at their run positions, whose y lies on the baseline.
    for (const QGlyphRun& run : std::as_const(shaped.glyphs)) {
        const QRawFont runFont = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            outlines |= runFont.boundingRect(indexes[i]).translated(positions[i]);
    }
    // Widened to the full line height even where no glyph has ink, then shifted so y counts from
    // the baseline.
    const QRectF lineBox(outlines.left(), 0, outlines.width(), line.ascent() + line.descent());
    shaped.ink = (outlines | lineBox).translated(0, -line.ascent()).toAlignedRect();
    return laidOut;
}

} // namespace

QFont ReadoutFont(const QString& name, int pointSize)
{
    QFont font;
    if (!name.isEmpty())
        font.setFamily(name);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

ShapedText ReadoutShaper::Layout(const QString& text, const QFont& font, QPaintDevice* device)
{
    return LayOut(text, font, device).shaped;
}

void ReadoutShaper::Use(const QString& fontName, int fontSize, const QImage& image)
{
    // Nothing is rebuilt while font, size and resolution match; a null device means Use has not
    // yet run.
    if (fontName == m_fontName && fontSize == m_fontSize && !m_device.isNull()
        && image.dotsPerMeterX() == m_device.dotsPerMeterX() && image.dotsPerMeterY() == m_device.dotsPerMeterY()
        && image.devicePixelRatio() == m_device.devicePixelRatio())
        return;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_font = ReadoutFont(fontName, fontSize);
    // The tiny image only carries the target's resolution for Qt to measure against.
    m_device = QImage(1, 1, QImage::Format_RGB32);
    m_device.setDotsPerMeterX(image.dotsPerMeterX());
    m_device.setDotsPerMeterY(image.dotsPerMeterY());
    m_device.setDevicePixelRatio(image.devicePixelRatio());
    const QFontMetrics metrics(m_font, &m_device);
    const QString roomLetter = QStringLiteral("W");
    m_roomLetter = QSize(metrics.horizontalAdvance(roomLetter), metrics.size(Qt::TextSingleLine, roomLetter).height());
    m_ascent = metrics.ascent();
    // Glyphs, fonts, pair steps and runs all depend on font and resolution, so none survive a
    // change.
    m_glyphs.clear();
    m_fonts.clear();
    m_pairs.clear();
    m_runs.clear();
    m_lastText.clear();
    // m_lastText is now empty, so Shape returns this layout for an empty text without shaping it
    // again.
    m_last = Layout(QString(), m_font, &m_device);
}

const ShapedText& ReadoutShaper::Shape(const QString& text)
{
    if (text == m_lastText)
        return m_last;
    const std::optional<LineHeight> height = Composable(text);
    m_last = height ? Compose(text, *height) : Layout(text, m_font, &m_device);
    m_lastText = text;
    return m_last;
}

const ReadoutShaper::Glyph* ReadoutShaper::GlyphOf(QChar character)
{
    // Each character is laid out once; a failure is cached as an empty optional, so later calls
    // return null without another layout.
    auto known = m_glyphs.constFind(character.unicode());
    if (known == m_glyphs.constEnd()) {
        std::optional<Glyph> glyph;
        const ShapedText alone = Layout(QString(character), m_font, &m_device);
        // Only a character that Qt draws as a single glyph in a single run can be placed alone.
        if (alone.glyphs.size() == 1 && alone.glyphs.constFirst().glyphIndexes().size() == 1) {
            const QGlyphRun& run = alone.glyphs.constFirst();
            const quint32 index = run.glyphIndexes().constFirst();
            const QRawFont font = run.rawFont();
            const QList<QPointF> advances = font.advancesForGlyphIndexes({ index });
            if (advances.size() == 1) {
                // Fonts are kept once each and referred to by number; Compose starts a new run
                // whenever the number changes.
                qsizetype fontNumber = m_fonts.indexOf(font);
                if (fontNumber < 0) {
                    fontNumber = m_fonts.size();
                    m_fonts.append(font);
                }
                glyph = Glyph { int(fontNumber), index, advances.constFirst().x(), font.boundingRect(index) };
            }
        }
        known = m_glyphs.insert(character.unicode(), glyph);
    }
    return known->has_value() ? &**known : nullptr;
}

const ReadoutShaper::Run& ReadoutShaper::RunOf(quint64 key, QStringView characters)
{
    if (const auto known = m_runs.constFind(key); known != m_runs.constEnd())
        return *known;
    // The run's layout must be one glyph per character, the first at the
    // start, each next one where the pair of characters puts it (the first
    // advance plus any kerning, the same in every run the pair is seen in);
    // at the end of a text, the line must end where the last glyph's
    // advance does.
    const LaidOutLine laidOut = LayOut(characters.toString(), m_font, &m_device);
    // Starts composable; each check below can only clear it.
    Run run { true, laidOut.shaped.ascent, laidOut.descent };
    QList<const Glyph*> glyphs;
    QList<QPointF> positions;
    for (const QGlyphRun& glyphRun : laidOut.shaped.glyphs) {
        const QRawFont runFont = glyphRun.rawFont();
        const QList<quint32> indexes = glyphRun.glyphIndexes();
        positions += glyphRun.positions();
        for (qsizetype i = 0; i < indexes.size() && run.composable; ++i) {
            const qsizetype character = glyphs.size();
            // A glyph beyond the window's characters has no cached glyph and fails the run.
            const Glyph* glyph = character < characters.size() ? GlyphOf(characters[character]) : nullptr;
            run.composable = glyph && m_fonts[glyph->font] == runFont && glyph->index == indexes[i];
            glyphs.append(glyph);
        }
    }
    run.composable = run.composable && glyphs.size() == characters.size() && positions.constFirst().x() == 0;
    for (qsizetype i = 0; i < positions.size() && run.composable; ++i)
        run.composable = positions[i].y() == laidOut.shaped.ascent;
    for (qsizetype i = 0; i + 1 < positions.size() && run.composable; ++i) {
        const qreal step = positions[i + 1].x() - positions[i].x();
        const quint32 pairKey = PairKey(characters[i], characters[i + 1]);
        const auto pair = m_pairs.constFind(pairKey);
        // The first step seen for a pair is recorded; a later window giving that pair another step
        // fails, so Compose can rely on one step per pair.
        run.composable = pair == m_pairs.constEnd() ? (m_pairs.insert(pairKey, step), true) : *pair == step;
    }
    if (run.composable && (key & kEndOfText))
        run.composable = laidOut.advance == positions.constLast().x() + glyphs.constLast()->advance;
    // Failures are cached under their key too, so a failing window is never laid out twice.
    return *m_runs.insert(key, run);
}

std::optional<ReadoutShaper::LineHeight> ReadoutShaper::Composable(const QString& text)
{
    // An empty text is left to Qt's layout.
    if (text.isEmpty())
        return std::nullopt;
    // The line's ascent and descent are the largest of its fonts', as each
    // window of it shows them.
    LineHeight height;
    // A five-character text checks windows starting at 0, 1 and 2; a text of three or fewer has
    // one window, flagged both start and end.
    const qsizetype last = std::max<qsizetype>(text.size() - kWindow, 0);
    for (qsizetype start = 0; start <= last; ++start) {
        const QStringView characters = QStringView(text).mid(start, kWindow);
        quint64 key = quint64(characters.size()) << kWindowSizeShift;
        for (qsizetype i = 0; i < characters.size(); ++i)
            key |= quint64(characters[i].unicode()) << (16 * i);
        if (start == 0)
            key |= kStartOfText;
        if (start == last)
            key |= kEndOfText;
        const Run& run = RunOf(key, characters);
        if (!run.composable)
            return std::nullopt;
        // The line's height is the largest ascent and descent of any window.
        height.ascent = std::max(height.ascent, run.ascent);
        height.descent = std::max(height.descent, run.descent);
    }
    return height;
}

ShapedText ReadoutShaper::Compose(const QString& text, LineHeight height) const
{
    ShapedText shaped;
    shaped.ascent = height.ascent;
    QRectF outlines;
    qreal x = 0;
    QList<quint32> indexes;
    QList<QPointF> positions;
    int runFont = -1;
    const auto endRun = [&] {
        if (indexes.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(m_fonts[runFont]);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        shaped.glyphs.append(run);
        indexes.clear();
        positions.clear();
    };
    indexes.reserve(text.size());
    positions.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each character has a glyph here, since every window it lies in passed RunOf.
        const Glyph& glyph = **m_glyphs.constFind(text[i].unicode());
        if (glyph.font != runFont) {
            endRun();
            runFont = glyph.font;
        }
        const QPointF position(x, height.ascent);
        indexes.append(glyph.index);
        positions.append(position);
        outlines |= glyph.outline.translated(position);
        // Between characters the step is the recorded pair step, kerning included; only the last
        // character moves by its own advance. With a step of 6.5 and a last advance of 6.25, "ab"
        // advances 12.75, rounded to 13.
        x += i + 1 < text.size() ? m_pairs.value(PairKey(text[i], text[i + 1])) : glyph.advance;
    }
    endRun();
    shaped.advance = qRound(x);
    const QRectF lineBox(outlines.left(), 0, outlines.width(), height.ascent + height.descent);
    // The ink is built as in LayOut, from the line's largest ascent and descent.
    shaped.ink = (outlines | lineBox).translated(0, -height.ascent).toAlignedRect();
    return shaped;
}
