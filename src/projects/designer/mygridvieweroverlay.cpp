/*
 * Paints a cached grid of dots and accepts drops of movable buttons that are its own children. The
 * three drag handlers all ask ownControl, so entering, moving and dropping follow one rule. A drop
 * moves the control first and then emits controlMoved, so receivers see it in its new place.
 */
#include "mygridvieweroverlay.h"

#include "movemimedata.h"
#include "mymovebutton.h"

#include <QDragEnterEvent>
#include <QPainter>

myGridViewerOverlay::myGridViewerOverlay(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
}

QVector<QPoint> myGridViewerOverlay::gridPoints(QSize size)
{
    // Up to and including the first multiple of 10 beyond each side.
    const int lastX = (size.width() / 10 + 1) * 10;
    // For a 25 by 10 surface lastX is (2 + 1) * 10 = 30 and lastY is (1 + 1) * 10 = 20, so 4
    // columns and 3 rows give 12 points, the number reserved below.
    const int lastY = (size.height() / 10 + 1) * 10;
    QVector<QPoint> points;
    points.reserve((lastX / 10 + 1) * (lastY / 10 + 1));
    for (int y = 0; y <= lastY; y += 10)
        for (int x = 0; x <= lastX; x += 10)
            points.append(QPoint(x, y));
    return points;
}

void myGridViewerOverlay::paintEvent(QPaintEvent *)
{
    // One call per frame: a 4K surface has some 80 000 dots.
    if (m_pointsSize != size()) {
        // The points are rebuilt only when the size has changed. m_pointsSize starts as an invalid
        // size, so the first paint fills the cache.
        m_points = gridPoints(size());
        m_pointsSize = size();
    }
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPoints(m_points.constData(), m_points.size());
}

QWidget *myGridViewerOverlay::ownControl(const QDropEvent *event) const
{
    // Other drags fail the cast and give null. A control deleted during its drag also gives null,
    // through the QPointer in MoveMimeData.
    const auto *data = dynamic_cast<const MoveMimeData *>(event->mimeData());
    QWidget *source = data ? data->source() : nullptr;
    return qobject_cast<myMoveButton *>(source) && source->parentWidget() == this ? source : nullptr;
}

void myGridViewerOverlay::dragEnterEvent(QDragEnterEvent *event)
{
    if (ownControl(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void myGridViewerOverlay::dragMoveEvent(QDragMoveEvent *event)
{
    if (ownControl(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void myGridViewerOverlay::dropEvent(QDropEvent *event)
{
    QWidget *control = ownControl(event);
    if (!control) {
        event->ignore();
        return;
    }
    // The drop position is in this surface's coordinates, and ownControl has made sure the surface
    // is the control's parent, so move needs no mapping.
    control->move(event->pos());
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit controlMoved(control, event->pos());
}
