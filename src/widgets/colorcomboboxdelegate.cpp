/*
 * Paints the standard list entry first and then the dot over it, in a colour looked up from the
 * entry's display text.
 */
#include "colorcomboboxdelegate.h"

#include "colordot.h"

ColorComboBoxDelegate::ColorComboBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QColor ColorComboBoxDelegate::dotColor(const QString &text)
{
    // The whole text must match: "2048" gives lime, but "2048 bit" falls through to blue.
    if (text == QLatin1String("512"))
        return Qt::red;
    if (text == QLatin1String("1024"))
        return QColor(QStringLiteral("green"));
    if (text == QLatin1String("2048"))
        return QColor(QStringLiteral("lime"));
    if (text == QLatin1String("4096"))
        return Qt::yellow;
    return Qt::blue;
}

void ColorComboBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // In a cell from x 0 with width 200, right() is 199, so the dot starts at x 174.
    paintColorDot(painter, QPoint(option.rect.right() - 25, option.rect.top() + 5),
                  dotColor(index.data(Qt::DisplayRole).toString()));
}
