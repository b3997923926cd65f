#pragma once
// The 10 x 10 dot the colour delegates draw over a cell, with the painter's pen.
#include <QColor>
#include <QPoint>

class QPainter;

void paintColorDot(QPainter *painter, QPoint topLeft, const QColor &fill);
