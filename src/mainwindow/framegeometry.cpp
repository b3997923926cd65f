/*
 * Computes the frame's geometry and colours purely from the arguments, keeping no state between
 * calls. For a resize the functions form a chain: the shape from cursorShapeAt goes into
 * resizeEdges, and the edges it returns go into resizeStep. The rectangle arithmetic relies on
 * QRect's right() being left() + width() - 1, and likewise for bottom().
 */
#include "framegeometry.h"

#include <algorithm>
#include <cmath>

namespace frame {

std::optional<Qt::CursorShape> cursorShapeAt(QPoint p, QSize size, int margin)
{
    const int x = p.x(), y = p.y(), w = size.width(), h = size.height();
    // For width 100 and margin 10, left covers x below 10 and right covers x from 91.
    const bool left = x < margin, right = x > w - margin;
    const bool top = y < margin, bottom = y > h - margin;
    // Corners come first, since a corner point also passes the single-edge tests below.
    if ((left && top) || (right && bottom))
        return Qt::SizeFDiagCursor;
    if ((right && top) || (left && bottom))
        return Qt::SizeBDiagCursor;
    if (left || right)
        return Qt::SizeHorCursor;
    if (top || bottom)
        return Qt::SizeVerCursor;
    return std::nullopt;
}

Qt::Edges resizeEdges(Qt::CursorShape shape, QPoint press, QSize size)
{
    const bool horizontal = shape == Qt::SizeHorCursor || shape == Qt::SizeFDiagCursor
                            || shape == Qt::SizeBDiagCursor;
    const bool vertical = shape == Qt::SizeVerCursor || shape == Qt::SizeFDiagCursor
                          || shape == Qt::SizeBDiagCursor;
    Qt::Edges edges;
    // A press exactly on the centre counts as right, or as bottom below.
    if (horizontal)
        edges |= press.x() < size.width() / 2 ? Qt::LeftEdge : Qt::RightEdge;
    if (vertical)
        edges |= press.y() < size.height() / 2 ? Qt::TopEdge : Qt::BottomEdge;
    return edges;
}

QRect resizeStep(const QRect &geometry, Qt::Edges edges, QPoint delta, QSize minimum)
{
    QRect r = geometry;
    const int minW = std::max(minimum.width(), 1), minH = std::max(minimum.height(), 1);
    // With left 100, right 499 and minimum width 300, left stops at 499 + 1 - 300 = 200, leaving
    // exactly 300 pixels.
    if (edges & Qt::LeftEdge)
        r.setLeft(std::min(r.left() + delta.x(), r.right() + 1 - minW));
    else if (edges & Qt::RightEdge)
        r.setRight(std::max(r.right() + delta.x(), r.left() - 1 + minW));
    if (edges & Qt::TopEdge)
        r.setTop(std::min(r.top() + delta.y(), r.bottom() + 1 - minH));
    else if (edges & Qt::BottomEdge)
        r.setBottom(std::max(r.bottom() + delta.y(), r.top() - 1 + minH));
    return r;
}

QRect fitIntoArea(const QRect &wanted, const QRect &available, QSize minimum)
{
    if (!available.isValid())
        return wanted;
    // The minimum is applied last and so wins: 1200x900 wanted, 1000x700 free and minimum 1100x600
    // gives 1100x700.
    QRect r(wanted.topLeft(), wanted.size().boundedTo(available.size()).expandedTo(minimum));
    if (r.width() > available.width() || r.height() > available.height())
        return r;
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

QColor titleGradientColor(double t)
{
    // At t = 0.25 this gives (127, 127, 0); at 0.5 the second branch starts at (255, 255, 0), so
    // the halves meet.
    if (t < 0.5) {
        const int v = static_cast<int>(std::floor(255.0 * (t / 0.5)));
        return QColor(v, v, 0);
    }
    const double q = (t - 0.5) / 0.5;
    return QColor(255, static_cast<int>(std::floor(255.0 * (1.0 - q))), 0);
}

} // namespace frame
