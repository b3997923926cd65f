#include "framegeometry.h"

#include <cmath>

namespace frame {

std::optional<Qt::CursorShape> cursorShapeAt(QPoint p, QSize size, int margin)
{
    const int x = p.x(), y = p.y(), w = size.width(), h = size.height();
    const bool left = x < margin, right = x > w - margin;
    const bool top = y < margin, bottom = y > h - margin;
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

QRect resizeStep(const QRect &geometry, Qt::CursorShape shape, QPoint pointer, QPoint pressPos,
                 QSize minimum)
{
    QRect r = geometry;
    const QPoint d = pointer - pressPos;
    const bool horizontal = shape == Qt::SizeHorCursor || shape == Qt::SizeFDiagCursor
                            || shape == Qt::SizeBDiagCursor;
    const bool vertical = shape == Qt::SizeVerCursor || shape == Qt::SizeFDiagCursor
                          || shape == Qt::SizeBDiagCursor;
    const QPoint centre = r.center();
    if (horizontal) {
        if (pointer.x() < centre.x())
            r.setLeft(std::min(r.left() + d.x(), r.right() + 1 - minimum.width()));
        else
            r.setRight(std::max(r.right() + d.x(), r.left() - 1 + minimum.width()));
    }
    if (vertical) {
        if (pointer.y() < centre.y())
            r.setTop(std::min(r.top() + d.y(), r.bottom() + 1 - minimum.height()));
        else
            r.setBottom(std::max(r.bottom() + d.y(), r.top() - 1 + minimum.height()));
    }
    return r;
}

QColor titleGradientColor(double t)
{
    if (t < 0.5) {
        const int v = static_cast<int>(std::floor(255.0 * (t / 0.5)));
        return QColor(v, v, 0);
    }
    const double q = (t - 0.5) / 0.5;
    return QColor(255, static_cast<int>(std::floor(255.0 * (1.0 - q))), 0);
}

} // namespace frame
