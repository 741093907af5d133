#include "overlay/GlyphCanvas.h"
#include "overlay/ReadoutShaper.h"
#include "platform/raster/Raster.h"
#include "platform/text/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// What a text is drawn with, laid out in full or put together.
void ExpectSameLayout(const ShapedText& shaped, const ShapedText& reference, const QString& what)
{
    EXPECT_EQ(shaped.advance, reference.advance) << qPrintable(what);
    EXPECT_EQ(shaped.ink, reference.ink) << qPrintable(what);
    EXPECT_EQ(shaped.ascent, reference.ascent) << qPrintable(what);
    ASSERT_EQ(shaped.glyphs.size(), reference.glyphs.size()) << qPrintable(what);
    for (qsizetype i = 0; i < shaped.glyphs.size(); ++i) {
        EXPECT_EQ(shaped.glyphs[i].rawFont(), reference.glyphs[i].rawFont()) << qPrintable(what);
        EXPECT_EQ(shaped.glyphs[i].glyphIndexes(), reference.glyphs[i].glyphIndexes()) << qPrintable(what);
        EXPECT_EQ(shaped.glyphs[i].positions(), reference.glyphs[i].positions()) << qPrintable(what);
    }
}

QImage Drawn(const ShapedText& shaped)
{
    QImage image = NewRasterImage(QSize(shaped.ink.width() + 8, shaped.ink.height() + 8), kWhite);
    const QPoint baseline(4 - shaped.ink.left(), 4 - shaped.ink.top());
    GlyphCanvas canvas;
    canvas.Draw(image, image.rect(), QPointF(baseline) - QPointF(0, shaped.ascent), shaped.glyphs, kBlack);
    return image;
}

} // namespace

// A day of readouts in the shipped skins' fonts, through one shaper as the
// clock's ticks go: each is the full layout's, glyph for glyph, and draws the
// same pixels.
TEST(ReadoutShaperTest, ADayOfReadoutsIsLaidOutAsInFull)
{
    const QString fonts[] = { QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Sans"),
        QStringLiteral("Liberation Serif"), QString() };
    const QString patterns[] = { QStringLiteral("h:mm:ss AM/PM"), QStringLiteral("hh:mm:ss"), QStringLiteral("dddd d mmmm") };
    QImage image = NewRasterImage(QSize(4, 4), kWhite);
    for (const QString& font : fonts) {
        for (const int size : { 9, 26 }) {
            ReadoutShaper shaper;
            shaper.Use(font, size, image);
            const QFont reference = ReadoutFont(font, size);
            int texts = 0;
            for (const QString& pattern : patterns) {
                for (int second = 0; second < 86400; second += 37) {
                    const QDateTime moment(QDate(2004, 1, 1).addDays(second % 366), QTime(0, 0).addSecs(second));
                    const QString text = FormatDateTime(pattern, moment);
                    const ShapedText full = ReadoutShaper::Layout(text, reference, &image);
                    const QString what = font + QStringLiteral(" %1 pt: ").arg(size) + text;
                    ExpectSameLayout(shaper.Shape(text), full, what);
                    if (++texts % 97 == 0) {
                        ASSERT_EQ(Drawn(shaper.Shape(text)), Drawn(full)) << qPrintable(what);
                    }
                }
            }
        }
    }
}

// Kerned pairs, ligatures, marks that combine, right-to-left script,
// characters outside the basic plane, spaces at either end: each text comes
// out as Qt lays it out, the first time and again.
TEST(ReadoutShaperTest, TextsOfEveryKindComeOutAsInFull)
{
    QImage image = NewRasterImage(QSize(4, 4), kWhite);
    ReadoutShaper shaper;
    shaper.Use(QStringLiteral("DejaVu Serif"), 20, image);
    const QFont reference = ReadoutFont(QStringLiteral("DejaVu Serif"), 20);
    const QString texts[] = { QStringLiteral("AVAVA To"), QStringLiteral("Wa 7"), QStringLiteral("e\u0301te\u0301 10:00"),
        QStringLiteral("\u05E9\u05E2\u05D4 10"), QStringLiteral("\u0627\u0644\u0633\u0627\u0639\u0629"),
        QStringLiteral("10:00 \U0001F514"), QStringLiteral("fi ffl"), QStringLiteral("10:00 "), QStringLiteral(" 9:05"),
        QStringLiteral("x"), QString() };
    for (int round = 0; round < 2; ++round)
        for (const QString& text : texts)
            ExpectSameLayout(shaper.Shape(text), ReadoutShaper::Layout(text, reference, &image), text);
}
