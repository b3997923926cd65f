/*
 * Lets the user find a .pro file through favourites, drives or the folder tree and edit its
 * properties row by row. The constructor sizes shown_values, has the two build methods create the
 * widgets, and only then loads favourites and drives into trees that must exist. Clicks pass a
 * path to update_file_list, which reads the file into m_values and the rows, or to
 * update_project_files, whose lister hands names back through addProjectFiles. m_shownPath ties
 * the rows to their file: an edit goes there, whatever path_input shows by then.
 */
#include "openprofiledialog.h"

#include "drivetree.h"
#include "lazyfoldermodel.h"
#include "localesprojectfile.h"
#include "profilelister.h"
#include "setlocalesprojectsetting.h"

#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kBlueHeader = QStringLiteral("QHeaderView::section { background-color: lightblue; color: black }");
const QString kGreenHeader = QStringLiteral("QHeaderView::section { background-color: lightgreen; color: black }");

QTreeWidget *twoColumnTree(const QString &a, const QString &b, const QString &headerStyle, QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setHeaderLabels({a, b});
    tree->setRootIsDecorated(false);
    tree->header()->setStyleSheet(headerStyle);
    return tree;
}
} // namespace

QString OpenProFileDialog::favoritesPath()
{
    if (!genv.v__app__locales_favorites.isEmpty())
        return genv.v__app__locales_favorites;
    return QDir::current().filePath(QStringLiteral("favorites.ini"));
}

OpenProFileDialog::OpenProFileDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Open .pro File"));
    setGeometry(300, 300, 750, 450);
    // One entry per row is needed up front, because update_file_list assigns to shown_values by
    // index without growing it.
    for (int i = 0; i < projectRows().size(); ++i)
        shown_values << QStringLiteral("n/a");
    m_lister = new ProFileLister(this);
    connect(m_lister, &ProFileLister::found, this, &OpenProFileDialog::addProjectFiles);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(buildLeft());
    splitter->addWidget(buildRight());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    fillFavorites();
    fillDriveTree(drives_tree);
}

// In favorites_tree column 1 holds the full path of a file, in project_tree just the folder; the
// click handlers depend on this difference.
QWidget *OpenProFileDialog::buildLeft()
{
    auto *left = new QWidget(this);
    auto *layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 0, 0, 0);

    favorites_tree = twoColumnTree(QStringLiteral("Project Name"), QStringLiteral("Path"), kBlueHeader, left);
    favorites_tree->setColumnWidth(0, 150);
    favorites_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    favorites_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    drives_tree = makeDriveTree(QStringLiteral("lightgreen"), left);
    drives_tree->setMaximumHeight(120);
    project_tree = twoColumnTree(QStringLiteral("Name"), QStringLiteral("Path"), kGreenHeader, left);
    project_tree->setMaximumHeight(100);
    for (QWidget *w : {static_cast<QWidget *>(favorites_tree), static_cast<QWidget *>(drives_tree),
                       static_cast<QWidget *>(project_tree)}) {
        w->setMaximumWidth(380);
        layout->addWidget(w);
    }
    // These signals also carry a column number, which Qt drops because the slots take the item
    // alone.
    connect(favorites_tree, &QTreeWidget::itemDoubleClicked, this, &OpenProFileDialog::on_favorite_double_clicked);
    connect(drives_tree, &QTreeWidget::itemClicked, this, &OpenProFileDialog::on_drive_clicked);
    connect(project_tree, &QTreeWidget::itemClicked, this, &OpenProFileDialog::on_project_clicked);
    return left;
}

QWidget *OpenProFileDialog::buildRight()
{
    auto *right = new QWidget(this);
    auto *layout = new QVBoxLayout(right);
    layout->setContentsMargins(0, 0, 0, 0);
    const QFont editFont(genv.v__app__font_edit, 11);
    const QFont mainFont(genv.v__app__font, 10);

    path_input = new QLineEdit(right);
    path_input->setReadOnly(true);
    filter_input = new QLineEdit(right);
    filter_input->setPlaceholderText(QStringLiteral("Filter files..."));
    path_input->setFont(editFont);
    filter_input->setFont(editFont);
    connect(filter_input, &QLineEdit::textChanged, this, &OpenProFileDialog::applyFilter);

    m_dirs = new LazyFolderModel({}, this);
    m_dirs->setRootPath(QString());
    tree_view = new QTreeView(right);
    tree_view->setModel(m_dirs);
    tree_view->setMinimumWidth(300);
    tree_view->header()->setStyleSheet(kBlueHeader);
    for (int column = 1; column < m_dirs->columnCount(); ++column)
        tree_view->hideColumn(column);
    connect(tree_view, &QTreeView::clicked, this, &OpenProFileDialog::on_tree_view_clicked);

    file_list = twoColumnTree(QStringLiteral("Key"), QStringLiteral("Value"), QString(), right);
    file_list->setColumnWidth(0, 140);
    connect(file_list, &QTreeWidget::itemDoubleClicked, this, &OpenProFileDialog::on_file_double_clicked);
    label = new QLabel(QStringLiteral("No file selected."), right);

    add_button = new QPushButton(QStringLiteral("Add to Favorites"), right);
    remove_button = new QPushButton(QStringLiteral("Remove from Favorites"), right);
    open_button = new QPushButton(QStringLiteral("Open"), right);
    save_button = new QPushButton(QStringLiteral("Save"), right);
    cancel_button = new QPushButton(QStringLiteral("Cancel"), right);
    open_button->setEnabled(false);
    auto *favoriteRow = new QHBoxLayout;
    auto *actionRow = new QHBoxLayout;
    for (QPushButton *b : {add_button, remove_button, open_button, save_button, cancel_button}) {
        b->setMinimumHeight(31);
        b->setFont(mainFont);
        (b == add_button || b == remove_button ? favoriteRow : actionRow)->addWidget(b);
    }
    connect(add_button, &QPushButton::clicked, this, &OpenProFileDialog::add_to_favorites);
    connect(remove_button, &QPushButton::clicked, this, &OpenProFileDialog::remove_from_favorites);
    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);

    layout->addWidget(path_input);
    layout->addWidget(filter_input);
    layout->addWidget(tree_view, 1);
    layout->addWidget(file_list, 1);
    layout->addWidget(label);
    layout->addLayout(favoriteRow);
    layout->addLayout(actionRow);
    return right;
}

void OpenProFileDialog::fillFavorites()
{
    try {
        m_favorites = Favorites::load(favoritesPath());
    } catch (const KestromError &e) {
        warn(QStringLiteral("The favourites could not be read:\n") + e.message());
    }
    showFavorites();
}

// Rows are added in the order of m_favorites, so a row number is also an index into it.
// remove_from_favorites depends on that, and sorting the tree would break it.
void OpenProFileDialog::showFavorites()
{
    favorites_tree->clear();
    for (const Favorite &f : m_favorites.items())
        favorites_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{f.name, f.path}));
}

void OpenProFileDialog::saveFavorites()
{
    try {
        m_favorites.save(favoritesPath());
    } catch (const KestromError &e) {
        warn(QStringLiteral("The favourites could not be saved:\n") + e.message());
    }
}

void OpenProFileDialog::warn(const QString &text)
{
    messageBox(this, QMessageBox::Warning, QStringLiteral("Warning"), text);
}

// A length of 0 or less means no limit. With length 5, "abcdefg" brings up the message and comes
// back as "abcde", while exactly five characters pass without one.
QString OpenProFileDialog::maxLength(const QString &text, int length)
{
    if (length <= 0 || text.size() <= length)
        return text;
    messageBox(this, QMessageBox::Information, QStringLiteral("Information"),
               QStringLiteral("The maximal string exceeds valid length:\nmaximum is: ") + QString::number(length)
                   + QStringLiteral("\nResult string will is truncated !"));
    return text.left(length);
}

// Path and values go together with the rows, so that a later double click cannot reach a file
// whose rows are gone.
void OpenProFileDialog::clearRows()
{
    file_list->clear();
    m_shownPath.clear();
    m_values.clear();
}

// A path that does not end in ".pro" is ignored and the rows of the file before it stay; the test
// is case-sensitive, so "X.PRO" is ignored too. readProjectValues has to give one value per
// project row, in the same order.
void OpenProFileDialog::update_file_list(const QString &path)
{
    if (!path.endsWith(QLatin1String(".pro")))
        return;
    clearRows();
    m_shownPath = path;
    const QVector<ProjectValue> values = readProjectValues(path);
    const QVector<ProjectRow> &rows = projectRows();
    for (int i = 0; i < rows.size(); ++i) {
        // m_values keeps the full text and shown_values the cut one, so that editing a long value
        // starts from all of it and does not save the shortened form.
        m_values << (values.at(i).present ? values.at(i).value : QString());
        shown_values[i] = values.at(i).present ? maxLength(values.at(i).value, rows.at(i).limit) : values.at(i).value;
    }
    for (int i = 0; i < rows.size(); ++i)
        file_list->addTopLevelItem(new QTreeWidgetItem(QStringList{rows.at(i).label, shown_values.at(i)}));
}

void OpenProFileDialog::update_project_files(const QString &path)
{
    project_tree->clear();
    // The folder must be set before start(), since addProjectFiles writes it into each row it
    // adds.
    m_listedFolder = path;
    m_lister->start(path);
}

void OpenProFileDialog::addProjectFiles(const QStringList &names)
{
    const QString filter = filter_input->text();
    for (const QString &name : names) {
        // Kept in name order as they come.
        int low = 0;
        int high = project_tree->topLevelItemCount();
        // Halving finds the first row that is not less than the name: with rows a.pro and c.pro,
        // b.pro is compared with row 1, then with row 0, and goes in at 1. Comparison is by
        // character code, so Z.pro comes before a.pro.
        while (low < high) {
            const int mid = (low + high) / 2;
            if (project_tree->topLevelItem(mid)->text(0) < name)
                low = mid + 1;
            else
                high = mid;
        }
        auto *item = new QTreeWidgetItem(QStringList{name, m_listedFolder});
        project_tree->insertTopLevelItem(low, item);
        // The item must already be in the tree, as Qt ignores setHidden on one without a view. The
        // test is the one in applyFilter, so names that arrive after typing are filtered alike.
        item->setHidden(!name.contains(filter, Qt::CaseInsensitive));
    }
}

// Rows are hidden, not deleted, so shortening the filter brings them back without a new listing;
// an empty filter matches every name.
void OpenProFileDialog::applyFilter(const QString &text)
{
    for (int i = 0; i < project_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = project_tree->topLevelItem(i);
        item->setHidden(!item->text(0).contains(text, Qt::CaseInsensitive));
    }
}

void OpenProFileDialog::setDirectoryRoot(const QString &path)
{
    m_dirs->setRootPath(path);
}

void OpenProFileDialog::on_favorite_double_clicked(QTreeWidgetItem *item)
{
    const QString path = item->text(1);
    const QString dir = QFileInfo(path).absolutePath();
    path_input->setText(path);
    update_file_list(path);
    update_project_files(dir);
    setDirectoryRoot(dir);
}

void OpenProFileDialog::on_drive_clicked(QTreeWidgetItem *item)
{
    path_input->setText(item->text(0));
    // The lister is stopped before the tree is cleared, or names still to come from the former
    // folder could land in the empty tree.
    m_lister->stop();
    project_tree->clear();
    clearRows();
    setDirectoryRoot(item->text(0));
}

// The folder tree keeps its root here, unlike in the handlers for favourites, drives and projects,
// so browsing goes on from the same place. A folder not ending in ".pro" leaves the property rows
// of the last file standing, and an edit still goes to that file.
void OpenProFileDialog::on_tree_view_clicked(const QModelIndex &index)
{
    const QString path = m_dirs->filePath(index);
    path_input->setText(path);
    update_file_list(path);
    update_project_files(path);
}

void OpenProFileDialog::on_project_clicked(QTreeWidgetItem *item)
{
    const QString path = QDir(item->text(1)).filePath(item->text(0));
    path_input->setText(path);
    label->setText(QStringLiteral("Selected file: ") + item->text(0));
    update_file_list(path);
    setDirectoryRoot(item->text(1));
}

void OpenProFileDialog::on_file_double_clicked(QTreeWidgetItem *item)
{
    const QString key = item->text(0);
    if (key.compare(QLatin1String("File"), Qt::CaseInsensitive) == 0) {
        messageBox(this, QMessageBox::Information, QStringLiteral("Information"),
                   QStringLiteral("The locales project file name for the Application\nCan't be changed/rename !"));
        return;
    }
    const int row = file_list->indexOfTopLevelItem(item);
    if (m_shownPath.isEmpty() || row < 0 || row >= m_values.size())
        return;
    const QString old = m_values.at(row);
    setLocalesProjectSetting editor(this, &property_name, &property_value, key, old);
    // Comparing with old also covers a missing key: its old value is empty, so an empty answer
    // adds no key to the file.
    if (!editor.run() || property_value == old)
        return; // nothing changed: the file stays untouched
    // A copy is needed: update_file_list takes a reference, and clearRows empties m_shownPath
    // before the file is read, so passing the member itself would lose the path.
    const QString path = m_shownPath;
    try {
        if (writeProjectValue(path, projectKeyForLabel(property_name), property_value) == WriteResult::NotRead) {
            warn(QStringLiteral("The locales project file for the Application\nCould not be read !"));
            return;
        }
    } catch (const KestromError &e) {
        warn(QStringLiteral("The locales project file for the Application\nCould not be saved !\n") + e.message());
        return;
    }
    // The rows are read anew from the file, and only after a successful write; after a failure the
    // old rows stay.
    update_file_list(path);
}

void OpenProFileDialog::add_to_favorites()
{
    // The current item can be one that is no longer selected, so both states are checked before it
    // is used.
    QTreeWidgetItem *item = project_tree->currentItem();
    if (!item || !item->isSelected()) {
        add_button->setEnabled(false);
        remove_button->setEnabled(false);
        return;
    }
    const QString path = QDir(item->text(1)).filePath(item->text(0));
    try {
        m_favorites.add(item->text(0), path);
    } catch (const KestromError &e) {
        warn(e.message());
        return;
    }
    showFavorites();
    saveFavorites();
}

void OpenProFileDialog::remove_from_favorites()
{
    QList<int> rows;
    for (QTreeWidgetItem *item : favorites_tree->selectedItems())
        rows << favorites_tree->indexOfTopLevelItem(item);
    // Rows go from the bottom up: with rows 1 and 3 chosen, removing 1 first would turn 3 into 2
    // and the wrong favourite would follow.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        m_favorites.removeAt(row);
        // takeTopLevelItem gives up ownership, so the item is deleted here. Taking the same row
        // from tree and m_favorites keeps the two in step without a refill.
        delete favorites_tree->takeTopLevelItem(row);
    }
    saveFavorites();
}
