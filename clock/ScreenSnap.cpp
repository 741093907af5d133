/*
 * Computes window positions from rectangles: snapping a dragged window to the work area's edges,
 * and choosing where a new clock goes, either at the top right or beside the clocks already shown.
 * kMargin spaces the clocks from one another and from the area's edges.
 */
#include "clock/ScreenSnap.h"

#include <algorithm>

#include <cstdlib>

QPoint SnapToWorkArea(const QRect& window, const QRect& workArea, int distance)
{
    QPoint topLeft = window.topLeft();
    // Right and bottom are one past the last pixel on both sides of the comparisons, unlike
    // QRect::right().
    const int right = window.x() + window.width();
    const int bottom = window.y() + window.height();
    const int areaRight = workArea.x() + workArea.width();
    const int areaBottom = workArea.y() + workArea.height();
    // The left edge is checked before the right, and the top before the bottom. A narrow window
    // near both edges snaps left or top.
    if (std::abs(window.x() - workArea.x()) < distance)
        topLeft.setX(workArea.x());
    else if (std::abs(right - areaRight) < distance)
        topLeft.setX(areaRight - window.width());
    if (std::abs(window.y() - workArea.y()) < distance)
        topLeft.setY(workArea.y());
    else if (std::abs(bottom - areaBottom) < distance)
        topLeft.setY(areaBottom - window.height());
    return topLeft;
}

namespace {

constexpr int kMargin = 16;

} // namespace

QPoint BesideOtherClocks(const std::vector<QRect>& clocks, int side, const QRect& workArea)
{
    if (clocks.empty())
        return FirstStartPosition(workArea, side);
    const auto leftmost = std::min_element(clocks.begin(), clocks.end(),
        [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    const auto rightmost = std::max_element(clocks.begin(), clocks.end(),
        [](const QRect& a, const QRect& b) { return a.right() < b.right(); });
    // QRect::right() is the last pixel, hence the +1 on the right-hand side. For a clock at left 0
    // with width 100, right() is 99, so the new one starts at 100+1+16=117.
    const QRect left(leftmost->left() - kMargin - side, leftmost->top(), side, side);
    if (workArea.contains(left))
        return left.topLeft();
    const QRect right(rightmost->right() + 1 + kMargin, rightmost->top(), side, side);
    if (workArea.contains(right))
        return right.topLeft();
    // Rows under the clocks, from the right: the first free place.
    const auto free = [&clocks](const QRect& place) {
        return std::none_of(clocks.begin(), clocks.end(), [&place](const QRect& clock) { return clock.intersects(place); });
    };
    for (int y = workArea.top() + kMargin; y + side <= workArea.bottom(); y += side + kMargin)
        for (int x = workArea.right() + 1 - kMargin - side; x >= workArea.left(); x -= side + kMargin)
            if (const QRect place(x, y, side, side); free(place))
                return place.topLeft();
    // When no place is free, new clocks cascade 32 pixels apart, repeating every 8 clocks. For
    // example, 3 clocks give 16+96=112 on both axes.
    const int step = kMargin * 2 * int(clocks.size() % 8);
    return workArea.topLeft() + QPoint(kMargin + step, kMargin + step);
}

QPoint FirstStartPosition(const QRect& workArea, int side)
{
    // std::max keeps the left edge inside a work area narrower than side plus margin. For an area
    // 0..1919 and side 200, x is 1920-200-16=1704.
    return QPoint(std::max(workArea.left(), workArea.right() + 1 - side - kMargin), workArea.top() + kMargin);
}
