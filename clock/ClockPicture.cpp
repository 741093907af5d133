/*
 * Composes one still picture of the clock at a given moment, without a window. It takes the face
 * for that hour and minute, the marker at that second, the readout text and the optional caption.
 * It cuts the result to the window's outline and returns it along with any texture problem.
 */
#include "clock/ClockPicture.h"

#include "clock/ClockAngles.h"
#include "clock/ClockTick.h"
#include "clock/FaceColors.h"
#include "clock/FaceRenderer.h"
#include "clock/WindowShape.h"
#include "overlay/OverlayComposer.h"
#include "platform/text/DateTimeFormat.h"
#include "platform/files/ProgramFolder.h"
#include "platform/raster/Raster.h"

#include <QGuiApplication>
#include <QPalette>

ClockPicture ClockPictureAt(const Skin& givenSkin, const QDateTime& moment, int side, const QString& readoutFormat,
    double pixelsPerInch, const QString& label)
{
    const Skin skin = SkinToDraw(givenSkin);
    const QTime time = moment.time();
    const int minute = time.minute();
    // The hour angle uses the hour on the 12-hour dial together with the minute, so the hand sits
    // between hours.
    const double hourAngle = HourAngle(time.hour() % 12, minute);

    OverlayScene scene;
    scene.Size = QSize(side, side);
    scene.Color = FromQColor(QGuiApplication::palette().color(QPalette::Button));
    QImage face(scene.Size, kRasterFormat);
    FaceRenderer().DrawFace(face, skin, hourAngle, MinuteAngle(minute));
    scene.FacePicture = face;

    scene.srsSec.Radius = ClockTick::MarkerRadius(skin);
    ClockTick::ApplyMarkerStyle(scene.srsSec, skin);
    const ResolvedTexture texture = ResolveTexture(skin, ProgramFolder());
    texture.ApplyTo(scene.ColorBand);
    ClockTick::SetUpReadout(scene.srsDigit, skin, side, pixelsPerInch);
    ClockTick::SetUpCaption(scene.Caption, skin, label, side, pixelsPerInch);

    const QPointF marker = ClockTick::MarkerPosition(skin, time.second());
    scene.srsSec.X = marker.x();
    scene.srsSec.Y = marker.y();
    scene.srsDigit.Text = FormatDateTime(readoutFormat, moment);

    // The picture is converted to ARGB32 so that setPixel below can store a pixel with zero alpha.
    QImage picture = OverlayComposer::ComposeAll(scene).convertToFormat(QImage::Format_ARGB32);
    const QImage outline = WindowOutline(scene.Size, ShapeOf(skin));
    // Each pixel whose outline index is 0 lies outside the window's shape and is made fully
    // transparent.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (!outline.pixelIndex(x, y))
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    // The texture's problem is passed on, so the caller can report a missing band picture.
    return { picture, texture.Problem };
}
