/*
 * Draws the dot between save() and restore(), so the caller's brush survives.
 */
#include "colordot.h"

#include <QPainter>

void paintColorDot(QPainter *painter, QPoint topLeft, const QColor &fill)
{
    painter->save();
    painter->setBrush(fill);
    painter->drawEllipse(QRect(topLeft, QSize(10, 10)));
    painter->restore();
}
