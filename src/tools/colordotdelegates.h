#pragma once
// Item delegates that paint an item normally and then a 10 x 10 colour dot:
// the certificate tree's status column and the key-size list.
#include <QStyledItemDelegate>

class ColorComboBoxDelegateTree : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ColorComboBoxDelegateTree(QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Yellow for "S" in the status column, red otherwise.
    static QColor dotColor(const QModelIndex &index);
};

class ColorComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ColorComboBoxDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // By the key size: 256 blue, 512 red, 1024 green, 2048 lime, 4096 yellow; blue otherwise.
    static QColor dotColor(const QString &text);
};
