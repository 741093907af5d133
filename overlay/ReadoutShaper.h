#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

#include <optional>

class QPaintDevice;

// The readout's font: the family named (Qt's default where none is), the
// size in points (the default where it is 0 or less),
// regular and upright.
QFont ReadoutFont(const QString& name, int pointSize);

// A readout text laid out in its font: what the readout needs of it.
struct ShapedText {
    int advance = 0; // TW(text): the width QFontMetrics::horizontalAdvance gives
    // Every pixel the glyphs may cover, relative to the start of the
    // baseline: their outlines, and the line from ascent to descent.
    QRect ink;
    QList<QGlyphRun> glyphs; // positions relative to the line's top left
    qreal ascent = 0;
};

// Lays out the readout's texts in one font at one resolution, keeping what
// it learnt: the font, its measures, each character's glyph, how far each
// pair of characters sets its second glyph from its first (kerning
// included), and which runs of characters the font sets glyph by glyph that
// way (no ligature, no contextual form, kerning by pairs alone). A text made
// only of such runs is put together from what was kept, with the very
// glyphs and positions a full layout gives; any other text gets a full
// layout. A clock's readout repeats a dozen characters, so after its first
// minutes a tick lays out nothing.
class ReadoutShaper {
public:
    // The font of the texts to come (see ReadoutFont) and the image they
    // are drawn on; what was kept for another font or resolution is
    // dropped.
    void Use(const QString& fontName, int fontSize, const QImage& image);

    const ShapedText& Shape(const QString& text);
    // TW("W") and TH of the font.
    QSize RoomLetter() const { return m_roomLetter; }
    // The font's ascent, as QFontMetrics gives it.
    int Ascent() const { return m_ascent; }

    // The text laid out in full by Qt's text layout: the reference the
    // texts put together from kept glyphs match.
    static ShapedText Layout(const QString& text, const QFont& font, QPaintDevice* device);

private:
    struct Glyph {
        int font = 0; // in m_fonts
        quint32 index = 0;
        qreal advance = 0;
        QRectF outline; // relative to the glyph's origin on the baseline
    };
    struct Run {
        bool composable = false;
        qreal ascent = 0;
        qreal descent = 0;
    };
    struct LineHeight {
        qreal ascent = 0;
        qreal descent = 0;
    };

    // Whether the text is put together from kept glyphs, and then the
    // height of its line; learns what it needs to know for that.
    std::optional<LineHeight> Composable(const QString& text);
    const Glyph* GlyphOf(QChar character);
    const Run& RunOf(quint64 key, QStringView characters);
    ShapedText Compose(const QString& text, LineHeight height) const;

    QString m_fontName;
    int m_fontSize = 0;
    QFont m_font;
    // A device of the image's resolution, for Qt's layout and measures.
    QImage m_device;
    QSize m_roomLetter;
    int m_ascent = 0;
    QHash<char16_t, std::optional<Glyph>> m_glyphs; // none: not a glyph of its own
    QList<QRawFont> m_fonts;
    // The step from the first glyph's position to the second's, by pair.
    QHash<quint32, qreal> m_pairs;
    // Runs of up to three characters, keyed as Composable makes the keys.
    QHash<quint64, Run> m_runs;
    QString m_lastText;
    ShapedText m_last;
};
