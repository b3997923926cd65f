/*
 * Chooses a cell's editor by its column and moves the value between model and editor. Column 0
 * gets a line edit with a length limit, column 1 a list, and the others go to the base class.
 * Loading and storing repeat the list test, so the three methods must agree on the column.
 */
#include "fielditemdelegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

QWidget *FieldItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    if (index.column() == 0) {
        auto *edit = new QLineEdit(parent);
        edit->setMaxLength(NameLength);
        return edit;
    }
    if (index.column() == 1) {
        auto *list = new QComboBox(parent);
        list->addItems({QStringLiteral("Option 1"), QStringLiteral("Option 2"), QStringLiteral("Option 3")});
        // The popup can open only once the editor is placed and shown.
        QTimer::singleShot(0, list, &QComboBox::showPopup);
        return list;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void FieldItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor); list && index.column() == 1) {
        // A text missing from the list gives -1 and falls back to entry 0, so "Other" would show
        // as "Option 1".
        const int at = list->findText(index.data(Qt::EditRole).toString());
        list->setCurrentIndex(at < 0 ? 0 : at);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void FieldItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor); list && index.column() == 1) {
        // The model stores the text, not the index, which lets setEditorData find it again.
        model->setData(index, list->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
