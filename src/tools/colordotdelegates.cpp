/*
 * Two item delegates that let the base class paint the item and then draw a filled circle over it.
 * In both, paint() gets the colour from the static dotColor(), which can be called without a
 * painter, and hands it to paintDot() with a box placed relative to the item's rectangle.
 */
#include "colordotdelegates.h"

#include <QPainter>

namespace {
void paintDot(QPainter *painter, const QRect &box, const QColor &colour)
{
    // The view goes on to use the same painter for other items, so the brush must not stay
    // changed.
    painter->save();
    painter->setBrush(colour);
    painter->drawEllipse(box);
    painter->restore();
}
} // namespace

ColorComboBoxDelegateTree::ColorComboBoxDelegateTree(QObject *parent) : QStyledItemDelegate(parent) {}

QColor ColorComboBoxDelegateTree::dotColor(const QModelIndex &index)
{
    // Both conditions must hold, and the comparison is case-sensitive: "s", or "S" in another
    // column, gives red.
    return index.column() == 5 && index.data().toString() == QLatin1String("S") ? QColor(Qt::yellow)
                                                                                 : QColor(Qt::red);
}

void ColorComboBoxDelegateTree::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    paintDot(painter, QRect(option.rect.left() + 25, option.rect.top() + 5, 10, 10), dotColor(index));
}

ColorComboBoxDelegate::ColorComboBoxDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QColor ColorComboBoxDelegate::dotColor(const QString &text)
{
    if (text == QLatin1String("512"))
        return QColor(Qt::red);
    if (text == QLatin1String("1024"))
        return QColor(Qt::green);
    if (text == QLatin1String("2048"))
        return QColor(QStringLiteral("lime"));
    if (text == QLatin1String("4096"))
        return QColor(Qt::yellow);
    return QColor(Qt::blue);
}

void ColorComboBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // Measured from the right edge, away from the text. QRect::right() is left + width - 1, so a
    // row from 0 with width 200 has its dot start at 174.
    paintDot(painter, QRect(option.rect.right() - 25, option.rect.top() + 5, 10, 10),
             dotColor(index.data().toString()));
}
