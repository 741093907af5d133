/*
 * Lays out and draws a ReadoutLabel. Arrange turns the anchor, the text's advance and the size of
 * the letter W into the box and the text's top left. Draw paints the box, then hands the shaped
 * glyphs to the canvas, limited to the text's ink rectangle. The rectangle it returns joins box
 * and ink, so a caller knows which pixels the label may have covered.
 */
#include "overlay/ReadoutLabel.h"

#include "overlay/GlyphCanvas.h"
#include "overlay/ReadoutShaper.h"
#include "overlay/SurfaceAxes.h"
#include "platform/raster/Raster.h"

#include <algorithm>

namespace {

// Room kept around the text's ink for glyph smoothing.
constexpr int kInkMargin = 2;

} // namespace

QFont ReadoutLabel::Font() const
{
    // Clamped as in Draw, so this font matches the one drawn.
    return ReadoutFont(FontName, std::min(FontSize, kLargestFontSize));
}

ReadoutLabel::Layout ReadoutLabel::Arrange(const SurfaceAxes& axes, int textWidth, QSize roomLetter) const
{
    // For a text 40 wide and a W of 12 x 15, the box is 54 x 17.
    const int width = textWidth + roomLetter.width() + 2;
    const int height = roomLetter.height() + 2;
    const int left = axes.Column(X) - width / 2;
    const int top = axes.Row(Y) - height + 1 - Offset + Line * (height + kLineGap);
    // The centre of the box without its two left columns: for left 10 and width 54 it is (12 + 64)
    // / 2 = 38.
    const int textCentre = (left + 2 + left + width) / 2;
    return { QRect(left, top, width, height), QPoint(textCentre - textWidth / 2, top + 1) };
}

QRect ReadoutLabel::Draw(QImage& image, const SurfaceAxes& axes) const
{
    GlyphCanvas canvas;
    return Draw(image, axes, canvas);
}

QRect ReadoutLabel::Draw(QImage& image, const SurfaceAxes& axes, GlyphCanvas& canvas) const
{
    if (!Active)
        return {};
    // Laid out by the canvas's shaper, which keeps the font and its glyphs
    // from one tick to the next.
    ReadoutShaper& shaper = canvas.shaper;
    shaper.Use(FontName, std::min(FontSize, kLargestFontSize), image);
    const ShapedText& text = shaper.Shape(Text);
    const Layout layout = Arrange(axes, text.advance, shaper.RoomLetter());
    // Corners scale with the image: at ratio 1.5 each side is 24.
    const int cornerSide = qRound(kCornerSize * image.devicePixelRatio());
    const QSize corner = RoundCorners ? QSize(cornerSide, cornerSide) : QSize();
    DrawRoundRect(image, layout.box, corner, FrameColor, FillColor);

    const QPoint baseline = layout.textTopLeft + QPoint(0, shaper.Ascent());
    // Ink is relative to the baseline; the margin keeps smoothed glyph edges inside the area the
    // canvas reads and writes.
    const QRect ink = text.ink.translated(baseline).adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
    // Run positions put the baseline at text.ascent below their origin, so the origin lies that
    // far above the baseline.
    canvas.Draw(image, ink, QPointF(baseline) - QPointF(0, text.ascent), text.glyphs, FontColor);
    return layout.box.united(ink);
}
