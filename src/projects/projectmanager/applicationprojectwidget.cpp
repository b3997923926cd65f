/*
 * Shows a project as a tree of file kinds beside a table of contents, with path fields and a
 * favorites list below the tree. The constructor fills the tree model, builds the two halves,
 * expands the tree and then reads the favorites. A click in the tree sets the path field from the
 * folder member for that kind; the root and the kind rows also swap the table's model. Whether a
 * row stands for a kind is decided by looking up its pointer in m_kindItems.
 */
#include "applicationprojectwidget.h"

#include "clearchildtreeitems.h"
#include "customlistwidget.h"
#include "favoritesstore.h"
#include "myprojectlineedit.h"
#include "newprojectdialog.h"
#include "tablemodels.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QFont arial(int points, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("Arial"), points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QIcon picture(const QString &name)
{
    return QIcon(genv.v__app__img__int__ + QLatin1Char('/') + name);
}

QPushButton *button(const QString &text, int minHeight, const QFont &font, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setMinimumHeight(minHeight);
    b->setFont(font);
    return b;
}
} // namespace

applicationProjectWidget::applicationProjectWidget(QWidget *parent) : QWidget(parent)
{
    setStyleSheet(_("ScrollBarCSS"));
    // Comes first because populate_tree appends to the model and buildLeftHalf hands it to the
    // tree view.
    model = new QStandardItemModel(this);
    populate_tree();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setStyleSheet(QStringLiteral("QSplitter{width:4px;}"));
    splitter->addWidget(buildLeftHalf());
    splitter->addWidget(buildRightHalf());
    layout->addWidget(splitter);
    // Needs both the filled model and the tree view, so it cannot move above the two build calls.
    expand_all_items(tree_view, QModelIndex());

    // Fills list_widget, which buildLeftHalf created. A failed read shows its message box while
    // the constructor is still running.
    readFavorites();
}

applicationProjectWidget::~applicationProjectWidget() = default;

// Builds one root item with a child for each project kind. Once the root is appended, the model
// owns all of these items; m_top and m_kindItems only point to them and are valid as long as the
// model keeps them.
void applicationProjectWidget::populate_tree()
{
    QFont topFont(genv.v__app__font, 12);
    topFont.setBold(true);
    m_top = new QStandardItem(picture(QStringLiteral("open-folder-blue.png")), _("Project Files"));
    m_top->setFont(topFont);
    m_top->setEditable(false);
    m_kindItems.clear();
    for (const ProjectKindInfo &info : projectKinds()) {
        auto *item = new QStandardItem(picture(QStringLiteral("open-folder-yellow.png")), _(info.treeKey));
        item->setFont(arial(11, true, true));
        item->setEditable(false);
        // The kind travels with the item as an int, and on_item_clicked casts it back, so neither
        // the row number nor the translated text matters for finding it.
        item->setData(static_cast<int>(info.kind), ProjectKindRole);
        m_top->appendRow(item);
        m_kindItems.append(item);
    }
    model->appendRow(m_top);
}

// Walks the tree depth first. The invalid index passed by the constructor stands for the model's
// invisible root: it has no row to expand, but its children are visited. The recursion ends at
// items without rows.
void applicationProjectWidget::expand_all_items(QTreeView *view, const QModelIndex &index)
{
    if (index.isValid())
        view->expand(index);
    for (int row = 0; row < model->rowCount(index); ++row)
        expand_all_items(view, model->index(row, 0, index));
}

QWidget *applicationProjectWidget::buildLeftHalf()
{
    auto *left = new QWidget(this);
    auto *v = new QVBoxLayout(left);
    v->setContentsMargins(0, 0, 0, 0);

    tree_view = new QTreeView(left);
    tree_view->setModel(model);
    tree_view->setHeaderHidden(true);
    tree_view->setMinimumWidth(180);
    tree_view->setFont(arial(11));
    tree_view->setAccessibleName(_("Project Files"));
    // With this policy the view emits customContextMenuRequested instead of handling the menu
    // itself; without it open_context_menu would not be called from here.
    tree_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_view, &QTreeView::clicked, this, &applicationProjectWidget::on_item_clicked);
    connect(tree_view, &QTreeView::customContextMenuRequested, this, &applicationProjectWidget::open_context_menu);
    v->addWidget(tree_view);

    auto *pathRow = new QHBoxLayout;
    path_edit = new myProjectLineEdit(left);
    path_edit->setStyleSheet(_("editfield_css"));
    path_edit->setFont(arial(10, true));
    path_edit->setAccessibleName(QStringLiteral("Project path"));
    auto *pathPush = button(QStringLiteral(".X."), 30, arial(10, true), left);
    pathPush->setMinimumWidth(30);
    connect(pathPush, &QPushButton::clicked, this, &applicationProjectWidget::path_push_clicked);
    pathRow->addWidget(path_edit);
    pathRow->addWidget(pathPush);
    v->addLayout(pathRow);

    auto *favLabel = new QLabel(QStringLiteral("Favorites:"), left);
    favLabel->setFont(arial(10, true));
    v->addWidget(favLabel);
    list_widget = new CustomListWidget(left);
    list_widget->setMaximumHeight(150);
    list_widget->setFont(arial(10));
    list_widget->setAccessibleName(favLabel->text());
    // The list reports a chosen entry through its own signal, so this widget does not handle the
    // list's mouse or key events.
    connect(list_widget, &CustomListWidget::favoriteChosen, this, &applicationProjectWidget::open_favorite);
    v->addWidget(list_widget);

    auto *openRow = new QHBoxLayout;
    hlay_edit = new QLineEdit(left);
    hlay_edit->setStyleSheet(_("editfield_css"));
    hlay_edit->setAccessibleName(QStringLiteral("Project file"));
    auto *openPush = button(QStringLiteral(".A."), 30, arial(10, true), left);
    openPush->setMinimumWidth(30);
    // Runs the same slot as the "Open Project" button below, so a change to pro_open_clicked
    // affects both.
    connect(openPush, &QPushButton::clicked, this, &applicationProjectWidget::pro_open_clicked);
    openRow->addWidget(hlay_edit);
    openRow->addWidget(openPush);
    v->addLayout(openRow);

    auto *favRow = new QHBoxLayout;
    auto *favAdd = button(QStringLiteral("Add Favorite"), 32, arial(10), left);
    auto *favDel = button(QStringLiteral("Remove Favorite"), 32, arial(10), left);
    connect(favAdd, &QPushButton::clicked, this, &applicationProjectWidget::fav_add_clicked);
    connect(favDel, &QPushButton::clicked, this, &applicationProjectWidget::fav_del_clicked);
    favRow->addWidget(favAdd);
    favRow->addWidget(favDel);
    v->addLayout(favRow);

    auto *proRow = new QHBoxLayout;
    auto *proOpen = button(QStringLiteral("Open Project"), 36, arial(10, true), left);
    auto *proClear = button(QStringLiteral("Clear"), 36, arial(10, true), left);
    auto *proNew = button(QStringLiteral("New Project"), 36, arial(10, true), left);
    connect(proOpen, &QPushButton::clicked, this, &applicationProjectWidget::pro_open_clicked);
    connect(proClear, &QPushButton::clicked, this, &applicationProjectWidget::pro_clear_clicked);
    connect(proNew, &QPushButton::clicked, this, &applicationProjectWidget::pro_new_clicked);
    proRow->addWidget(proOpen);
    proRow->addWidget(proClear);
    proRow->addWidget(proNew);
    v->addLayout(proRow);
    return left;
}

QWidget *applicationProjectWidget::buildRightHalf()
{
    auto *right = new QWidget(this);
    auto *v = new QVBoxLayout(right);
    v->setContentsMargins(0, 0, 0, 0);

    list_view = new QTableView(right);
    // setModel does not take ownership of the model, which is why on_item_clicked deletes the old
    // one itself when it puts in another.
    list_view->setModel(new TableModelAll(rows.data_all, list_view));
    list_view->verticalHeader()->hide();
    // Tab leaves the table; the arrow keys move between its cells.
    list_view->setTabKeyNavigation(false);
    list_view->setStyleSheet(QStringLiteral("QHeaderView::section{background-color:lightgreen;color:black;}"));
    list_view->setMinimumWidth(470);
    list_view->setFont(arial(11));
    list_view->setAccessibleName(QStringLiteral("Project contents"));
    v->addWidget(list_view);

    auto *buttons = new QHBoxLayout;
    for (const char *key : {"Add", "Clear All", "Remove"}) {
        auto *b = button(_(key), 36, arial(10, true), right);
        b->setStyleSheet(_("button_style_css"));
        buttons->addWidget(b);
    }
    v->addLayout(buttons);

    tab_widget = new QTabWidget(right);
    m_dbaseTab = new QWidget(tab_widget);
    tab_widget->addTab(m_dbaseTab, QStringLiteral("dBase"));
    tab_widget->addTab(new QWidget(tab_widget), QStringLiteral("SQLite 3"));
    tab_widget->addTab(new QWidget(tab_widget), QStringLiteral("Tab 3"));
    v->addWidget(tab_widget);
    return right;
}

// Clears the list and fills it again from the store. The clearing comes first, so a read that
// fails with KestromError leaves an empty list and a message; other exceptions pass through.
void applicationProjectWidget::readFavorites()
{
    list_widget->clear();
    try {
        for (const QString &path : FavoritesStore(genv.v__app__favorites).read())
            addFavoriteItem(path);
    } catch (const KestromError &) {
        messageBox(QStringLiteral("Error: something went wrong during reading the Project paths.Command aborted."));
    }
}

// Skips a path that is already listed, so one stored twice appears once.
void applicationProjectWidget::addFavoriteItem(const QString &path)
{
    if (!isItemInList(path))
        list_widget->addItem(new QListWidgetItem(picture(QStringLiteral("open-folder-green.png")), path));
}

// Compares whole texts, case included: "A.pro" and "a.pro" count as two entries. The search goes
// through the list from the top and stops at the first match.
bool applicationProjectWidget::isItemInList(const QString &text) const
{
    for (int i = 0; i < list_widget->count(); ++i) {
        if (list_widget->item(i)->text() == text)
            return true;
    }
    return false;
}

// The leading :: in the call selects the free function. Without it the name would find this
// one-argument method, and the call with four arguments would not compile.
void applicationProjectWidget::messageBox(const QString &text)
{
    ::messageBox(this, QMessageBox::Information, QStringLiteral("Information"), text);
}

// Returns the texts of the rows below a kind, in tree order, and an empty list if there are none.
// The result of kindItem is used unchecked, so the kind must have an item in the tree.
QStringList applicationProjectWidget::kindNames(ProjectKind kind) const
{
    QStringList names;
    const QStandardItem *item = kindItem(kind);
    for (int row = 0; row < item->rowCount(); ++row)
        names.append(item->child(row)->text());
    return names;
}

// Returns a reference to the member itself, so a caller can set a folder as well as read it:
// assigning to kindFolder(ProjectKind::Forms) changes dbase_path_forms.
QString &applicationProjectWidget::kindFolder(ProjectKind kind)
{
    switch (kind) {
    case ProjectKind::Forms: return dbase_path_forms;
    case ProjectKind::Reports: return dbase_path_reports;
    case ProjectKind::Programs: return dbase_path_programs;
    case ProjectKind::Tables: return dbase_path_tables;
    case ProjectKind::Queries: return dbase_path_queries;
    case ProjectKind::Images: return dbase_path_images;
    // Leaves the switch for the return below it, which also serves a value outside the enum, so a
    // caller gets a usable reference either way.
    case ProjectKind::Others: break;
    }
    return dbase_path_others;
}

// Compares pointers and not texts, so a file row named like a kind is not taken for one. Null
// gives null, which lets on_item_clicked pass item->parent() unchecked even for the root, whose
// parent is null.
QStandardItem *applicationProjectWidget::kindItemOf(QStandardItem *item) const
{
    return item && m_kindItems.contains(item) ? item : nullptr;
}

void applicationProjectWidget::pro_clear_clicked()
{
    clearChildTreeItems(*this).remove();
    path_edit->clear();
    hlay_edit->clear();
}

// Tells three sorts of row apart. A click on the Forms row shows dbase_path_forms and the table of
// forms; a click on an entry below it shows the same path; a click on the root shows dbase_path
// and the table of all kinds.
void applicationProjectWidget::on_item_clicked(const QModelIndex &index)
{
    // An invalid index gives null here, and the click then changes nothing.
    QStandardItem *item = model->itemFromIndex(index);
    if (!item)
        return;
    selected_item = item;
    if (QStandardItem *kindItem = kindItemOf(item)) {
        const auto kind = static_cast<ProjectKind>(kindItem->data(ProjectKindRole).toInt());
        path_edit->setText(kindFolder(kind));
        // The old model is remembered before the swap and deleted after it, so the view does not
        // point to a deleted model in between. Leaving out the delete would let models pile up
        // with each click.
        QAbstractItemModel *old = list_view->model();
        list_view->setModel(new TableModelKind(kind, rows.rows(kind), list_view));
        delete old;
    } else if (QStandardItem *parentKind = kindItemOf(item->parent())) {
        // Only the path changes for an entry below a kind. The table keeps its model, even if that
        // shows another kind from an earlier click.
        path_edit->setText(kindFolder(static_cast<ProjectKind>(parentKind->data(ProjectKindRole).toInt())));
    } else if (item == m_top) {
        path_edit->setText(dbase_path);
        QAbstractItemModel *old = list_view->model();
        list_view->setModel(new TableModelAll(rows.data_all, list_view));
        delete old;
    }
}
