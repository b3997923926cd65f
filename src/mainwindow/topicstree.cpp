/*
 * Turns a text outline, where leading plus signs give the depth, into a tree with five columns.
 * The file's bytes are decoded and split into lines, and each line becomes a row under the last
 * item one level above it. Loading also gives every column but the first its own editor. When an
 * edit changes a cell, the model's change signal leads back here and the cell gets an icon chosen
 * from its new text.
 */
#include "topicstree.h"

#include <startup/catalogue.h>
#include <startup/genv.h>
#include <startup/output.h>

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextCodec>
#include <QTreeView>
#include <QVBoxLayout>

#include <climits>

namespace {
QIcon imageIcon(const QString &file)
{
    return QIcon(QDir(genv.v__app__img__int__).filePath(file));
}

// Runs parallel to statusIcons: the text at index i belongs to the icon at index i, so both lists
// must be changed together.
const QStringList &statusTexts()
{
    static const QStringList texts = {QStringLiteral("Complete"), QStringLiteral("Needs Review"),
                                      QStringLiteral("In Progress"), QStringLiteral("Out of Date")};
    return texts;
}

const QStringList &statusIcons()
{
    static const QStringList files = {QStringLiteral("icon_white.png"), QStringLiteral("icon_blue.png"),
                                      QStringLiteral("icon_yellow.png"), QStringLiteral("icon_red.png")};
    return files;
}

// Strips plus signs from both ends but keeps those inside: "++C++ intro" becomes "C++ intro",
// while "+C++" becomes "C". A line of plus signs alone gives an empty name.
QString topicName(const QString &line)
{
    int a = 0, b = line.size();
    while (a < b && line.at(a) == QLatin1Char('+'))
        ++a;
    while (b > a && line.at(b - 1) == QLatin1Char('+'))
        --b;
    return line.mid(a, b - a).trimmed();
}
} // namespace

QStringList topicLines(const QByteArray &bytes)
{
    QString text = QTextCodec::codecForLocale()->toUnicode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break leaves one empty string after the split, and only that one is dropped.
    // Blank lines further up stay and become topics without a name; an empty file gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void loadTopics(QStandardItemModel &model, const QStringList &lines, const QIcon &folder)
{
    // The chain of open parents: the root first, then the last item of each level. For the lines
    // A, +B, ++C, +D it has grown to root, A, B, C when +D arrives; depth 1 cuts it to root, A, so
    // D lands beside B. A line that skips levels hangs under the item just before it.
    QVector<QStandardItem *> path = {model.invisibleRootItem()};
    int counter = 1;
    for (const QString &line : lines) {
        int depth = 0;
        while (depth < line.size() && line.at(depth) == QLatin1Char('+'))
            ++depth;
        // The ID counts the lines from 1 in file order, whatever their depth.
        QList<QStandardItem *> row = {new QStandardItem(folder, topicName(line)),
                                      new QStandardItem(QString::number(counter++))};
        for (int i = 0; i < 3; ++i)
            row << new QStandardItem(QStringLiteral(" "));
        // Shrinking the chain drops pointers only. The items belong to the model once their row is
        // appended.
        if (path.size() > depth + 1)
            path.resize(depth + 1);
        path.last()->appendRow(row);
        path.append(row.first());
    }
}

// The comparison is exact. "In Progress" is at index 2 and gives icon_yellow.png; a text that is
// no status gives edit.png.
QString topicIconFile(const QString &text)
{
    const int i = statusTexts().indexOf(text);
    return i >= 0 ? statusIcons().at(i) : QStringLiteral("edit.png");
}

QWidget *SpinEditDelegateID::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *spin = new QSpinBox(parent);
    // Every ID a topics file can hold; a range ending at 99 cut larger ones down when the editor closed.
    spin->setRange(0, INT_MAX);
    return spin;
}

QWidget *ComboBoxDelegateStatus::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                              const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    // The entries come from the same list topicIconFile searches, so a status chosen here finds
    // its icon again.
    for (int i = 0; i < statusTexts().size(); ++i)
        box->addItem(imageIcon(statusIcons().at(i)), statusTexts().at(i));
    return box;
}

QWidget *ComboBoxDelegateIcon::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    box->addItems({QStringLiteral("Option 1"), QStringLiteral("Option 2"), QStringLiteral("Option 3")});
    return box;
}

QWidget *ComboBoxDelegateBuild::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new CheckableComboBox(parent);
    const QStringList formats = {QStringLiteral("CHM"), QStringLiteral("HTML"), QStringLiteral("Word"),
                                 QStringLiteral("PDF"), QStringLiteral("EPub"), QStringLiteral("Kindle"),
                                 QStringLiteral("Qt Help"), QStringLiteral("MarkDown")};
    // A QComboBox starts with a QStandardItemModel, so the cast succeeds as long as no other model
    // is set. Checkable entries need items of that model. The number added to each name starts at
    // 1: "CHM 1" to "MarkDown 8".
    auto *model = qobject_cast<QStandardItemModel *>(box->model());
    for (int i = 0; i < formats.size(); ++i) {
        auto *item = new QStandardItem(imageIcon(QStringLiteral("icon_yellow.png")),
                                       formats.at(i) + QLatin1Char(' ') + QString::number(i + 1));
        item->setCheckable(true);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        model->appendRow(item);
    }
    return box;
}

CheckableComboBox::CheckableComboBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(view(), &QAbstractItemView::pressed, this, &CheckableComboBox::handleItemPressed);
}

void CheckableComboBox::handleItemPressed(const QModelIndex &index)
{
    auto *item = qobject_cast<QStandardItemModel *>(model())->itemFromIndex(index);
    // Any state other than checked becomes checked.
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

TopicsTree::TopicsTree(QWidget *parent)
    : QWidget(parent), m_view(new QTreeView(this)), m_model(new QStandardItemModel(this))
{
    m_view->setAccessibleName(QStringLiteral("Topics"));
    m_model->setHorizontalHeaderLabels({_("Topic name"), QStringLiteral("ID"), QStringLiteral("Status"),
                                        QStringLiteral("Help icon"), QStringLiteral("In Build")});
    m_view->setModel(m_model);
    m_view->setStyleSheet(_(genv.css_model_header) + _("ScrollBarCSS"));
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Has to follow setModel: before that the header has no column to widen.
    m_view->setColumnWidth(0, 280);

    auto *buttons = new QVBoxLayout;
    for (const char *key : {"Add", "Add Sub Topic", "Rename Topic", "Move Up", "Move Down", "Move Left",
                            "Move Right", "Delete"}) {
        auto *button = new QPushButton(_(key), this);
        button->setMinimumHeight(32);
        button->setStyleSheet(_(genv.css_button_style));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto *row = new QHBoxLayout(this);
    row->addWidget(m_view, 1);
    row->addLayout(buttons);

    connect(m_model, &QStandardItemModel::dataChanged, this, &TopicsTree::on_data_changed);
    connect(m_view, &QTreeView::clicked, this, &TopicsTree::on_treeview_clicked);
    connect(m_view, &QTreeView::customContextMenuRequested, this, &TopicsTree::open_context_topics_menu);
}

// If the file cannot be opened, this returns false before the model or the editors are touched.
// Otherwise the rows are added after those the model already holds.
bool TopicsTree::populate_tree_view(const QString &path, const QIcon &)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    loadTopics(*m_model, topicLines(file.readAll()), imageIcon(QStringLiteral("open-folder.png")));
    // The view does not take ownership of a delegate set this way, so each one gets the view as
    // its parent. Column 0 keeps the default editor.
    m_view->setItemDelegateForColumn(1, new SpinEditDelegateID(m_view));
    m_view->setItemDelegateForColumn(2, new ComboBoxDelegateStatus(m_view));
    m_view->setItemDelegateForColumn(3, new ComboBoxDelegateIcon(m_view));
    m_view->setItemDelegateForColumn(4, new ComboBoxDelegateBuild(m_view));
    return true;
}

void TopicsTree::on_data_changed(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                 const QVector<int> &roles)
{
    // Setting the icon changes the cell again, with the decoration role only: no recursion.
    if (!roles.isEmpty() && !roles.contains(Qt::EditRole))
        return;
    // Both corners are part of the changed range. sibling keeps the parent of topLeft, so changes
    // below the top level reach the right rows.
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        for (int c = topLeft.column(); c <= bottomRight.column(); ++c) {
            const QModelIndex cell = topLeft.sibling(r, c);
            // The icon follows the text in whichever column was edited: a renamed topic gets
            // edit.png, a status set to "Complete" gets icon_white.png.
            m_model->setData(cell, imageIcon(topicIconFile(cell.data(Qt::EditRole).toString())),
                             Qt::DecorationRole);
        }
    }
}

void TopicsTree::on_treeview_clicked(const QModelIndex &index)
{
    // The cell's text is filled in last, so a "%1" inside it is not taken for a placeholder.
    printLine(QStringLiteral("Clicked row: %1, col: %2, text: %3")
                  .arg(index.row())
                  .arg(index.column())
                  .arg(index.data().toString()));
}

void TopicsTree::open_context_topics_menu(const QPoint &position)
{
    // The position is relative to the view's viewport, which is what indexAt expects and why the
    // viewport also maps it to the screen below. Over an empty area no menu opens.
    const QModelIndex index = m_view->indexAt(position);
    if (!index.isValid())
        return;
    printLine(QStringLiteral("Item text: ") + index.data().toString());
    QMenu menu(this);
    menu.setStyleSheet(_("css_menu_button"));
    menu.addAction(_("Add Topic"));
    menu.addAction(_("Add Sub Topic"));
    menu.addSeparator();
    menu.addAction(_("Rename Topic"));
    menu.addSeparator();
    for (const char *key : {"Move Up", "Move Down", "Move Left", "Move Right"})
        menu.addAction(_(key));
    menu.addSeparator();
    menu.addAction(_("Delete"));
    // exec returns only when the menu has closed, so the menu can live on the stack.
    menu.exec(m_view->viewport()->mapToGlobal(position));
}
