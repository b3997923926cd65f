#pragma once
// A tree cell with a coloured dot near its left end: yellow for an "S" in
// the status column (5), red otherwise.
#include <QStyledItemDelegate>

class ColorComboBoxDelegateTree : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ColorComboBoxDelegateTree(QObject *parent = nullptr);

    static QColor dotColor(int column, const QString &text);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
