/*
 * Presents an OverlayScene as a widget. Each change goes through scene(), which starts a
 * zero-interval single-shot timer. PresentChanges, or Refresh, then composes through the
 * OverlayComposer and repaints only the changed region, converted from device pixels to desktop
 * pixels. paintEvent composes as well, so any paint draws the current scene, and masks it with the
 * edge image when one is set.
 */
#include "overlay/OverlaySurface.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// A region of device pixels as the desktop pixels that cover it.
QRegion DesktopRegion(const QRegion& device, double ratio)
{
    // At a ratio of 1 device and desktop pixels coincide, so the region passes unchanged.
    if (ratio == 1)
        return device;
    QRegion desktop;
    for (const QRect& rect : device)
        desktop += QRectF(rect.x() / ratio, rect.y() / ratio, rect.width() / ratio, rect.height() / ratio).toAlignedRect();
    return desktop;
}

} // namespace

OverlaySurface::OverlaySurface(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Chart1"));
    setMinimumSize(kMinimumSide, kMinimumSide);
    // Every pixel is painted from the composed image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scene.Color = FromQColor(palette().color(QPalette::Button));
    m_presentTimer.setSingleShot(true);
    m_presentTimer.setInterval(0);
    connect(&m_presentTimer, &QTimer::timeout, this, &OverlaySurface::PresentChanges);
    hide();
}

OverlayScene& OverlaySurface::scene()
{
    // Handing out the mutable scene counts as a change even if the caller alters nothing.
    MarkChanged();
    return m_scene;
}

QSize OverlaySurface::PictureSize() const
{
    const double ratio = devicePixelRatioF();
    // Rounded up so the picture covers every device pixel: a width of 101 at ratio 1.5 gives 152.
    return QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
}

const QImage& OverlaySurface::ComposedImage()
{
    // Taken on each composition, so a resize or a change of scale alters the composer's key and
    // recomposes the background.
    m_scene.Size = PictureSize();
    m_scene.PixelRatio = devicePixelRatioF();
    return m_composer.Compose(m_scene);
}

void OverlaySurface::setEdge(QImage edge)
{
    edge.setDevicePixelRatio(devicePixelRatioF());
    m_edge = std::move(edge);
    update();
}

void OverlaySurface::MarkChanged()
{
    // Starting only when idle lets several changes share one timeout.
    if (!m_presentTimer.isActive())
        m_presentTimer.start();
}

void OverlaySurface::PresentChanges()
{
    ComposedImage();
    update(DesktopRegion(m_composer.TakeChangedRegion(), m_scene.PixelRatio));
}

void OverlaySurface::Refresh()
{
    // Stopping the timer keeps the pending timeout from composing again after this repaint.
    m_presentTimer.stop();
    ComposedImage();
    repaint(DesktopRegion(m_composer.TakeChangedRegion(), m_scene.PixelRatio));
}

void OverlaySurface::paintEvent(QPaintEvent* event)
{
    const QImage& image = ComposedImage();
    // A change composed here but lying outside this paint is presented by a
    // paint of its own.
    const QRegion elsewhere = DesktopRegion(m_composer.TakeChangedRegion(), m_scene.PixelRatio) - event->region();
    if (!elsewhere.isEmpty())
        update(elsewhere);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
    if (!m_edge.isNull()) {
        // DestinationIn scales the drawn pixels by the edge's alpha.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, m_edge);
    }
}
