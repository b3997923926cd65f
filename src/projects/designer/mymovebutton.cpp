#include "mymovebutton.h"

#include "movemimedata.h"

#include <QDrag>
#include <QMouseEvent>

myMoveButton::myMoveButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setMinimumSize(84, 21);
}

void myMoveButton::mouseMoveEvent(QMouseEvent *event)
{
    // Move events come only while a button is held (no mouse tracking).
    if (!(event->buttons() & Qt::LeftButton))
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(new MoveMimeData(this));
    drag->exec(Qt::MoveAction);
}
