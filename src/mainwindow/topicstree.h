#pragma once
// The Topics tab: the help project's topics as an editable five-column tree,
// loaded from _internal/topics.txt where leading "+" signs give the depth.
// Status cells show an icon that follows their text. Nothing is saved.
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QWidget>

class QStandardItemModel;
class QTreeView;

// The lines of a topics file, read in the platform's 8-bit encoding.
QStringList topicLines(const QByteArray &bytes);

// Loads topic lines into the model's invisible root: a line's depth is its
// count of leading "+", its name the line without "+" and blanks at both
// ends; a topic of depth n goes under the n-th entry of the previous line's
// path (or under the previous line when that path is shorter).
void loadTopics(QStandardItemModel &model, const QStringList &lines, const QIcon &folder);

// The icon of a cell's text: the status icons, edit.png for anything else.
QString topicIconFile(const QString &text);

class SpinEditDelegateID : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override;
};

class ComboBoxDelegateStatus : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override;
};

class ComboBoxDelegateIcon : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override;
};

class ComboBoxDelegateBuild : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override;
};

// A drop-down list whose entries carry check marks; a press toggles one.
class CheckableComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CheckableComboBox(QWidget *parent = nullptr);
    void handleItemPressed(const QModelIndex &index);
};

class TopicsTree : public QWidget
{
    Q_OBJECT
public:
    explicit TopicsTree(QWidget *parent = nullptr);

    QTreeView *view() const { return m_view; }
    QStandardItemModel *model() const { return m_model; }

    // Reads the file (system code page) into the model; false when it cannot be read.
    bool populate_tree_view(const QString &path, const QIcon &icon = QIcon());
    void on_data_changed(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
    void on_treeview_clicked(const QModelIndex &index);
    void open_context_topics_menu(const QPoint &position);

private:
    QTreeView *m_view;
    QStandardItemModel *m_model;
};
