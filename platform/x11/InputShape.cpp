/*
 * Hands the region's rectangles to the X shape extension as the window's input shape, each
 * narrowed to the extension's 16-bit fields.
 */
#include "platform/x11/InputShape.h"

#include "platform/x11/X11Connection.h"

#include <QRegion>
#include <QWidget>

#include <xcb/shape.h>

#include <vector>

void SetInputShape(QWidget& window, const QRegion& region)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.testAttribute(Qt::WA_WState_Created))
        return;
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(std::size_t(region.rectCount()));
    for (const QRect& rect : region)
        rectangles.push_back({ int16_t(rect.x()), int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height()) });
    // SO_SET replaces any input shape set before rather than adding to it; an empty region sends
    // no rectangles, so the window takes no clicks.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
        xcb_window_t(window.winId()), 0, 0, uint32_t(rectangles.size()), rectangles.data());
}
