/*
 * Keeps a running clock's two face pictures and its refresh state, and updates the scene on each
 * tick. Faces alternate by minute parity: m_faces[minute % 2] holds that minute's face, and the
 * other slot holds the next minute's, so a minute change only switches which slot is shown. A
 * refresh starts with requestRefresh or refreshDue, goes through drawFaces and ends with
 * finishRefresh, which returns to ShowingMinute. Between refreshes, ordinaryTick moves the marker
 * and readout and picks the face, and prepareNextFace draws the following minute into the other
 * slot.
 */
#include "clock/ClockTicker.h"

#include "clock/ClockAngles.h"
#include "clock/ClockTick.h"
#include "clock/FaceColors.h"
#include "platform/raster/Raster.h"

namespace {

double HourAngleAt(const QTime& time)
{
    return HourAngle(time.hour() % 12, time.minute());
}

int FaceMinuteAt(const QTime& time)
{
    return ClockTick::FaceMinute(time.hour() % 12, time.minute());
}

} // namespace

bool ClockTicker::requestRefresh()
{
    // Only a clock showing its minute moves to RefreshRequested. The return is true only when that
    // is the state afterwards.
    if (m_state == State::ShowingMinute)
        m_state = State::RefreshRequested;
    return m_state == State::RefreshRequested;
}

bool ClockTicker::refreshDue(QSize pictureSize)
{
    // A picture size that differs from the faces, as after a resize, forces a refresh.
    if (m_state == State::ShowingMinute && m_faces[0].size() != pictureSize)
        m_state = State::RefreshRequested;
    return m_state != State::ShowingMinute;
}

void ClockTicker::startFirstTick(OverlayScene& scene, const Skin& skin) const
{
    ReadoutLabel& readout = scene.srsDigit;
    readout.X = 0;
    readout.Y = 0;
    readout.Text = QLatin1String(ClockTick::kFirstReadoutText);
    SecondsMarker& marker = scene.srsSec;
    marker.X = 0;
    marker.Y = 0;
    marker.Radius = ClockTick::MarkerRadius(skin);
}

void ClockTicker::drawFace(int minute, const Skin& skin, double hourAngle)
{
    // Minute 59 + 1 = 60 goes to slot 0, the same slot as minute 0 of the next hour.
    m_renderer.DrawFace(m_faces[std::size_t(minute % 2)], skin, hourAngle, MinuteAngle(minute));
}

void ClockTicker::drawFaces(OverlayScene& scene, const Skin& skin, QSize pictureSize, const QTime& now)
{
    // The marker radius is recomputed only for a requested refresh.
    if (m_state == State::RefreshRequested)
        scene.srsSec.Radius = ClockTick::MarkerRadius(skin);
    for (QImage& face : m_faces)
        face = QImage(pictureSize, kRasterFormat);
    const int minute = now.minute();
    const double hourAngle = HourAngleAt(now);
    drawFace(minute, skin, hourAngle);
    scene.FacePicture = m_faces[std::size_t(minute % 2)];
    // Both faces take the hour angle of now.
    drawFace(minute + 1, skin, hourAngle);
    // Recording the face minute lets the next ordinaryTick within this minute keep the face.
    m_shownFace = FaceMinuteAt(now);
    ClockTick::ApplyMarkerStyle(scene.srsSec, SkinToDraw(skin));
}

void ClockTicker::finishRefresh(OverlayScene& scene, const Skin& skin, const QString& label, int surfaceWidth,
    double pixelsPerInch)
{
    ClockTick::SetUpReadout(scene.srsDigit, SkinToDraw(skin), surfaceWidth, pixelsPerInch);
    ClockTick::SetUpCaption(scene.Caption, SkinToDraw(skin), label, surfaceWidth, pixelsPerInch);
    m_state = State::ShowingMinute;
}

bool ClockTicker::ordinaryTick(OverlayScene& scene, const Skin& skin, const QDateTime& now, int readoutFormatIndex,
    const QString& amPmFormat, const QString& h24Format)
{
    // Marker, readout and, at a minute change, the face prepared a minute
    // ahead all change before the one present of the tick.
    const QPointF marker = ClockTick::MarkerPosition(skin, now.time().second());
    scene.srsSec.X = marker.x();
    scene.srsSec.Y = marker.y();
    if (const auto text = ClockTick::ReadoutText(now, readoutFormatIndex, amPmFormat, h24Format))
        scene.srsDigit.Text = *text;
    const int minute = now.time().minute();
    // The face being shown is compared with the face minute of now.
    const ClockTick::FaceStep step = ClockTick::FaceStepAt(m_shownFace, FaceMinuteAt(now.time()));
    switch (step) {
    case ClockTick::FaceStep::Keep:
        break;
    case ClockTick::FaceStep::ShowPrepared:
        // The face of this minute was prepared a minute ahead.
        scene.FacePicture = m_faces[std::size_t(minute % 2)];
        break;
    case ClockTick::FaceStep::RedrawBoth:
        // Only this minute's slot is drawn here; the other slot waits for prepareNextFace.
        drawFace(minute, skin, HourAngleAt(now.time()));
        scene.FacePicture = m_faces[std::size_t(minute % 2)];
        break;
    }
    m_shownFace = FaceMinuteAt(now.time());
    // The result is true when the shown face changed, whether it was prepared or redrawn.
    return step != ClockTick::FaceStep::Keep;
}

void ClockTicker::prepareNextFace(const Skin& skin, const QTime& now)
{
    // Draws the coming minute into the slot that is not being shown.
    drawFace(now.minute() + 1, skin, HourAngleAt(now));
}
