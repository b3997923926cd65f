/*
 * Turns a double click on an entry into favoriteChosen with that entry's text, ignoring clicks on
 * empty space.
 */
#include "customlistwidget.h"

#include <QMouseEvent>

CustomListWidget::CustomListWidget(QWidget *parent) : QListWidget(parent) {}

void CustomListWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidgetItem *item = itemAt(event->pos());
    if (!item)
        return;
    emit favoriteChosen(item->text());
}
