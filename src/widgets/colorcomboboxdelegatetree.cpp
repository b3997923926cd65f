/*
 * Paints the standard cell first, then a dot over it whose colour depends on both the column and
 * the display text.
 */
#include "colorcomboboxdelegatetree.h"

#include "colordot.h"

ColorComboBoxDelegateTree::ColorComboBoxDelegateTree(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QColor ColorComboBoxDelegateTree::dotColor(int column, const QString &text)
{
    // Both conditions must hold for yellow: an "S" in column 4 gives red.
    return column == 5 && text == QLatin1String("S") ? Qt::yellow : Qt::red;
}

void ColorComboBoxDelegateTree::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    paintColorDot(painter, QPoint(option.rect.left() + 25, option.rect.top() + 5),
                  dotColor(index.column(), index.data(Qt::DisplayRole).toString()));
}
