#pragma once
// The geometry rules of the self-drawn frame, free of widgets so they can be
// checked as plain tables: which cursor a point of the border band shows,
// where one resize step puts the window, and the title bar's colours.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace frame {

// Width of the red border band by which the window is resized.
constexpr int borderMargin = 10;

// The resize cursor for a point in window coordinates of a window of the
// given size, or nothing when the point is not on the border band.
std::optional<Qt::CursorShape> cursorShapeAt(QPoint p, QSize size, int margin = borderMargin);

// The edges a resize moves, chosen once at the press: for each direction of
// the shape, the edge on the side of the window's centre where the press was.
Qt::Edges resizeEdges(Qt::CursorShape shape, QPoint press, QSize size);

// One resize step: the chosen edges move by `delta`. An edge that would make
// the window smaller than `minimum` stops there, so the opposite edge never
// moves.
QRect resizeStep(const QRect &geometry, Qt::Edges edges, QPoint delta, QSize minimum);

// Where a window wanted at `wanted` goes on a screen whose free area is
// `available`: no larger than the area (but never below `minimum`), and moved
// inside it when it then fits; a window that cannot fit keeps its place.
QRect fitIntoArea(const QRect &wanted, const QRect &available, QSize minimum);

// Colour of the title bar gradient at t in [0, 1]: black, yellow at the
// middle, red at the right.
QColor titleGradientColor(double t);

} // namespace frame
