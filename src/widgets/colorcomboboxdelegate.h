#pragma once
// A list entry with a coloured dot at its right end, the colour chosen by the
// key size the entry names ("256" blue ... "4096" yellow, blue otherwise).
#include <QStyledItemDelegate>

class ColorComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ColorComboBoxDelegate(QObject *parent = nullptr);

    static QColor dotColor(const QString &text);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
