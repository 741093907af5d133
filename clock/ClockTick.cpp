/*
 * Works out, from a skin and the time, what a tick puts on the overlay. That covers the seconds
 * marker's radius, path, position and style; the readout's and caption's font size, place and
 * colours; the readout text; and whether a tick changes the face. The functions keep no state, and
 * callers copy their results into the scene's fields.
 */
#include "clock/ClockTick.h"

#include "clock/ClockAngles.h"
#include "clock/FaceColors.h"
#include "clock/WindowShape.h"
#include "platform/text/DateTimeFormat.h"
#include "platform/raster/Rounding.h"

#include <cmath>

namespace ClockTick {

namespace {

enum SecStyle { EmptyCircle = 0, Star = 2, NoMarker = 3 };
enum DigPosition { Top = 1, Middle = 2, Bottom = 3 };
constexpr int kPointsPerInch = 72;
// The readout's text width, in pixels, is divided by this to give the font size in points.
constexpr int kFontSizeDivisor = 11;
// The readout's box takes the colour 30 % of the way along its band.
constexpr int kBoxColourTotal = 100;
// MixColor takes position 30 out of a total of 100 between the band's first and last colours.
constexpr int kBoxColourPosition = 30;

// Gives -1, 0 or 1 for the sign of the value.
int Sign(long double value)
{
    return (value > 0) - (value < 0);
}

} // namespace

double MarkerPathRadius(const Skin& skin)
{
    // With OuterEdge 90 and InnerEdge 70, the path radius is 80 and the marker radius is 10.
    return (double(skin.OuterEdge) + skin.InnerEdge) / 2;
}

double MarkerRadius(const Skin& skin)
{
    return (double(skin.OuterEdge) - skin.InnerEdge) / 2;
}

QPointF MarkerPosition(const Skin& skin, int second)
{
    const long double angle = SecondsAngle(second);
    const long double path = MarkerPathRadius(skin);
    const long double x = path * std::cos(angle);
    const long double y = path * std::sin(angle);
    if (!skin.Square)
        return QPointF(double(x), double(y));
    // For square shapes, the larger axis is pinned to ±path and the other is scaled along the same
    // direction. With path 80, cos 0.866 and sin 0.5, x becomes 80 and y becomes tan × 80 ≈ 46.2.
    if (std::fabs(x) > std::fabs(y)) {
        const long double onEdgeX = Sign(x) * path;
        return QPointF(double(onEdgeX), double(std::tan(angle) * onEdgeX));
    }
    const long double onEdgeY = Sign(y) * path;
    return QPointF(double((1.0L / std::tan(angle)) * onEdgeY), double(onEdgeY));
}

void ApplyMarkerStyle(SecondsMarker& marker, const Skin& skin)
{
    marker.OutlineColor = skin.SecColor;
    // The outline colour is set even when the marker is hidden. A hidden marker keeps its other
    // fields.
    marker.Active = skin.SecStyle != NoMarker;
    if (!marker.Active)
        return;
    if (skin.SecStyle == Star) {
        marker.MarkerShape = msStar;
        return;
    }
    marker.MarkerShape = msCircle;
    if (skin.SecStyle == EmptyCircle) {
        marker.Filled = false;
    } else {
        marker.FillColor = skin.SecColor;
        marker.Filled = true;
    }
}

FaceStep FaceStepAt(int shown, int now)
{
    constexpr int kFacesPerHalfDay = 12 * 60;
    if (now == shown)
        return FaceStep::Keep;
    // The wrap at the half day is kept: shown 719 and now 0 give ShowPrepared. shown 100 and now
    // 102, or any step back, give RedrawBoth.
    if (now == (shown + 1) % kFacesPerHalfDay)
        return FaceStep::ShowPrepared;
    return FaceStep::RedrawBoth;
}

int ReadoutFontSize(int surfaceWidth, int digSize)
{
    // A width of 200 with DigSize 30 gives a text width of 60, and 60 / 11 ≈ 5.45 rounds to 5
    // points.
    const double textWidth = double(RoundHalfEven(double(surfaceWidth) * digSize / 100));
    return int(RoundHalfEven(textWidth / kFontSizeDivisor));
}

void SetUpReadout(ReadoutLabel& readout, const Skin& skin, int surfaceWidth, double pixelsPerInch)
{
    readout.Active = skin.DigPosition > 0;
    if (!readout.Active)
        return;
    readout.FontSize = ReadoutFontSize(surfaceWidth, skin.DigSize);
    // At 96 pixels per inch, 5 points is about 6.67 pixels, which rounds to 7. The offset is then
    // -round(3.5) = -4, rounding half to even.
    const double fontHeight = double(RoundHalfAway(readout.FontSize * pixelsPerInch / kPointsPerInch));
    readout.Offset = -int(RoundHalfEven(fontHeight / 2));

    // This is halfway between OuterEdge and 100: an OuterEdge of 80 puts Top at 90 and Bottom at
    // -90.
    const double edgeMiddle = (double(skin.OuterEdge) + 100) / 2;
    if (skin.DigPosition == Top)
        readout.Y = edgeMiddle;
    else if (skin.DigPosition == Middle)
        readout.Y = 0;
    else if (skin.DigPosition == Bottom)
        readout.Y = -edgeMiddle;

    readout.FontColor = skin.DigColor;
    readout.FontName = skin.DigFont.text();
    readout.RoundCorners = ShapeOf(skin) != ClockShape::Square;
    // A readout in the middle sits on the hour band and takes its colours; any other place takes
    // the minute band's colours.
    const bool onHours = skin.DigPosition == Middle;
    const TColor first = onHours ? skin.HourFirstColor : skin.MinFirstColor;
    const TColor last = onHours ? skin.HourLastColor : skin.MinLastColor;
    readout.FrameColor = last;
    readout.FillColor = MixColor(first, last, kBoxColourTotal, kBoxColourPosition);
}

void SetUpCaption(ReadoutLabel& caption, const Skin& skin, const QString& label, int surfaceWidth,
    double pixelsPerInch)
{
    // The caption is reset first, so an emptied label leaves no caption from before.
    caption = ReadoutLabel::None();
    if (label.isEmpty())
        return;
    Skin placed = skin;
    const bool readoutShown = skin.DigPosition >= Top && skin.DigPosition <= Bottom;
    if (!readoutShown)
        placed.DigPosition = Bottom;
    SetUpReadout(caption, placed, surfaceWidth, pixelsPerInch);
    caption.Text = label;
    caption.Line = !readoutShown ? 0 : skin.DigPosition == Bottom ? -1 : 1;
}

std::optional<QString> ReadoutText(const QDateTime& now, int formatIndex, const QString& amPmFormat,
    const QString& h24Format)
{
    if (formatIndex == 0)
        return FormatDateTime(amPmFormat, now);
    if (formatIndex == 1)
        return FormatDateTime(h24Format, now);
    // Any index other than 0 or 1 returns nothing, so the caller keeps the text it has.
    return std::nullopt;
}

} // namespace ClockTick
