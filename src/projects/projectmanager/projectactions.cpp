// The project widget's file work: loading a project, opening, favourites,
// a kind's folder and the tree's context menu.
#include "applicationprojectwidget.h"

#include "clearchildtreeitems.h"
#include "customlistwidget.h"
#include "favoritesstore.h"
#include "mycustomcontextmenu.h"
#include "myprojectlineedit.h"
#include "newprojectdialog.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/safesave.h>

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>

namespace {
// The first filter shows all files, so a file with another suffix can be picked and
// pro_open_clicked has to check the name itself.
const QString projectFilter = QStringLiteral("All Files (*);;Project Files (*.pro)");
const QString commandAborted = QStringLiteral("\nCommand aborted.");

// The system's reason under a refusal ("[Errno 28] No space left on device: ...").
QString reasonLine(const KestromError &e)
{
    return QLatin1Char('\n') + e.message();
}
} // namespace

// Loads a project file into m_store, copies its folders to the widget's fields and appends its
// file names to the kind items. Opening, favourites and the "New Project..." dialog all end here.
// A missing file is first created from the template, so a path that does not exist yet becomes a
// new project.
void applicationProjectWidget::setup_favorites(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        try {
            safeSave(path, ProjectStore::templateBytes());
        } catch (const KestromError &e) {
            messageBox(QStringLiteral("Error: file could not be open in write mode.\n") + path
                       + QStringLiteral("\nCommand aborted") + reasonLine(e));
            return;
        }
    }
    // exists() is also true for a folder, so this test is still needed after the one above.
    if (!QFileInfo(path).isFile()) {
        messageBox(QStringLiteral("Error: You choose a file that is not a Project file.\n") + path + commandAborted);
        return;
    }
    try {
        // If load throws, nothing is assigned and m_store keeps the project loaded before.
        m_store = ProjectStore::load(path);
    } catch (const KestromError &e) {
        messageBox(QStringLiteral("Error: ") + e.message());
        return;
    }
    try {
        // Reading the folders and names can still report a missing section or key after a
        // successful load, hence the second try block with its own message.
        dbase_path = m_store->baseFolder();
        for (ProjectKind kind : {ProjectKind::Forms, ProjectKind::Reports, ProjectKind::Programs, ProjectKind::Images,
                                 ProjectKind::Tables, ProjectKind::Queries, ProjectKind::Others})
            kindFolder(kind) = m_store->folder(kind);
        for (ProjectKind kind : {ProjectKind::Forms, ProjectKind::Reports, ProjectKind::Programs, ProjectKind::Tables,
                                 ProjectKind::Images, ProjectKind::Queries, ProjectKind::Others}) {
            // appendRow hands the new item to the kind item, which deletes it when the row is
            // removed.
            for (const QString &name : m_store->names(kind))
                kindItem(kind)->appendRow(new QStandardItem(name));
        }
    } catch (const SettingsKeyError &) {
        messageBox(QStringLiteral("Error: .pro file have not the needed format.\n") + path + commandAborted);
        // With this field empty, path_push_clicked refuses to change a folder.
        hlay_edit->clear();
    }
    // An invalid index stands for the root of the model, so the whole tree is meant. This also
    // runs after a format error.
    expand_all_items(tree_view, QModelIndex());
}

void applicationProjectWidget::pro_open_clicked()
{
    const QString path = getOpenFileName(this, QStringLiteral("Open File"), QString(), projectFilter,
                                         QFileDialog::DontUseNativeDialog);
    // A cancelled chooser returns an empty path and ends up here too.
    if (path.trimmed().isEmpty()) {
        messageBox(QStringLiteral("No Project file selected."));
        return;
    }
    // Refusing a missing file here keeps setup_favorites from creating one when the user meant to
    // open.
    if (!QFileInfo(path).isFile()) {
        messageBox(QStringLiteral("Selection is not a Project file."));
        return;
    }
    // The comparison is case-sensitive: "demo.pro" passes and "demo.PRO" is refused.
    if (!path.endsWith(QStringLiteral(".pro"))) {
        messageBox(QStringLiteral("Project files must have a postfix with .pro at end of name\nCommand aborted."));
        return;
    }
    hlay_edit->setText(path);
    setup_favorites(path);
}

void applicationProjectWidget::open_favorite(const QString &path)
{
    // setup_favorites only appends rows, so the names of the project shown before must go first.
    clearChildTreeItems(*this).remove();
    hlay_edit->setText(path);
    setup_favorites(path);
}

void applicationProjectWidget::pro_new_clicked()
{
    // The dialog is created on first use and then reused. The connections belong inside this
    // block: repeated on each click, they would load a chosen project several times.
    if (!m_newDialog) {
        m_newDialog = new NewProjectDialog(this);
        connect(m_newDialog, &NewProjectDialog::projectChosen, this, &applicationProjectWidget::setup_favorites);
        connect(m_newDialog, &NewProjectDialog::message, this, &applicationProjectWidget::messageBox);
    }
    execDialog(*m_newDialog);
}

void applicationProjectWidget::fav_add_clicked()
{
    // The text is trimmed for the empty test alone and used as typed after that, so "demo.pro "
    // with a trailing space fails the suffix check below.
    const QString path = hlay_edit->text();
    if (path.trimmed().isEmpty()) {
        messageBox(QStringLiteral("No text available for adding into the Favorite list.") + commandAborted);
        return;
    }
    if (isItemInList(path)) {
        messageBox(QStringLiteral("No item is already in the Favorite list.") + commandAborted);
        return;
    }
    if (!path.endsWith(QStringLiteral(".pro"))) {
        messageBox(QStringLiteral("Project files must be end with .pro extension.") + commandAborted);
        return;
    }
    if (!QFileInfo::exists(path)) {
        messageBox(QStringLiteral("File can not add to Favorite list.\nEither, you have no access permission's. "
                                  "Or it was deleted.")
                   + commandAborted);
        return;
    }
    const FavoritesStore favorites(genv.v__app__favorites);
    // This is just a notice; add() creates the file with its section and a first entry under key
    // 1.
    if (!favorites.exists())
        messageBox(QStringLiteral("Info: favorite.ini file does not exists - I will fix this."));
    try {
        favorites.add(path);
    } catch (const KestromError &e) {
        messageBox(QStringLiteral("Error: favorite.ini file could not be open in write mode.\nmaybe you don't have "
                                  "access permission's to this file.\n\nCommand aborted.")
                   + reasonLine(e));
        return;
    }
    // Comes after the write, so a failed add leaves the list as it was.
    readFavorites();
}

void applicationProjectWidget::fav_del_clicked()
{
    const QList<QListWidgetItem *> selected = list_widget->selectedItems();
    if (selected.isEmpty()) {
        messageBox(QStringLiteral("No item is selected in the Favorite list.") + commandAborted);
        return;
    }
    // One entry is removed per click, the first of the selection.
    QListWidgetItem *item = selected.first();
    const FavoritesStore favorites(genv.v__app__favorites);
    // Without a favourites file there is nothing to rewrite, and the entry just leaves the list.
    if (favorites.exists()) {
        try {
            // Matches by the entry's text and drops each key holding that path, so duplicates in
            // the file go together.
            favorites.remove(item->text());
        } catch (const KestromError &e) {
            messageBox(QStringLiteral("Error: favorite.ini file could not be open in write mode.\nmaybe you don't "
                                      "have access permission's to this file.\n\nCommand aborted.")
                       + reasonLine(e));
            return;
        }
    }
    // Deleting a QListWidgetItem also takes it out of its list. It has to follow the file write,
    // so that an entry which could not be removed from the file stays visible.
    delete item;
}

// Changes the folder of the selected kind and saves it to the project file. The checks run before
// the chooser where they can, so the user is not asked for a folder that could not be stored.
void applicationProjectWidget::path_push_clicked()
{
    const QString old = path_edit->text();
    // Shows the reason and puts the old folder back, which matters once the field has been changed
    // further down.
    const auto refuse = [&](const QString &text) {
        messageBox(text);
        path_edit->setText(old);
    };
    const QString projectPath = hlay_edit->text().trimmed();
    // The store, not the editable field, names the file that is written.
    if (projectPath.isEmpty() || !m_store) {
        refuse(QStringLiteral("You must open a Project before you can add Element's") + commandAborted);
        return;
    }
    if (!selected_item) {
        refuse(QStringLiteral("No project file section selected.") + commandAborted);
        return;
    }
    const QString folder = getExistingDirectory(this, QStringLiteral("Select Folder:"));
    // Cancelling the chooser returns an empty string and counts as a refusal.
    if (folder.isEmpty()) {
        refuse(QStringLiteral("Something went wrong during selecting folder.\nset old value...") + commandAborted);
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        refuse(QStringLiteral("Not a directory.\naborted."));
        return;
    }
    if (!m_store->path().endsWith(QStringLiteral(".pro"))) {
        refuse(QStringLiteral("Project files must be post fixed with .pro") + commandAborted);
        return;
    }
    path_edit->setText(folder);
    // The selection may be a file name below a kind, while the folder belongs to the kind. A null
    // result means no kind applies, and nothing is saved.
    QStandardItem *item = kindItemOf(selected_item);
    if (!item)
        return;
    // The store takes the folder only once the file holds it too.
    ProjectStore updated = *m_store;
    // The kind item carries its ProjectKind as an int under ProjectKindRole, so its visible text
    // plays no part here.
    updated.setKindFolder(static_cast<ProjectKind>(item->data(ProjectKindRole).toInt()), folder);
    try {
        updated.save();
    } catch (const KestromError &e) {
        // The field already shows the new folder at this point; refuse sets it back, and m_store
        // was never touched.
        refuse(_("config file could not be write.") + reasonLine(e));
        return;
    }
    m_store = updated;
}

// The position is relative to the tree's viewport, as indexAt expects, while exec needs screen
// coordinates. exec returns when the menu closes, and the unique_ptr then deletes it.
void applicationProjectWidget::open_context_menu(const QPoint &position)
{
    const std::unique_ptr<QMenu> menu = context_menu(position);
    menu->exec(tree_view->viewport()->mapToGlobal(position));
}

// Builds the menu without showing it: a short plain one for empty space, and the styled one with
// the item's text for a tree item. The caller owns the result, although this widget is also its
// parent; deleting the menu detaches it from the parent.
std::unique_ptr<QMenu> applicationProjectWidget::context_menu(const QPoint &position)
{
    const QModelIndex index = tree_view->indexAt(position);
    if (!index.isValid()) {
        auto menu = std::make_unique<QMenu>(this);
        menu->setStyleSheet(_("css_menu_button"));
        menu->addAction(_("Add"));
        menu->addSeparator();
        menu->addAction(_("Clear"));
        menu->addAction(_("Clear All"));
        return menu;
    }
    auto menu = std::make_unique<myCustomContextMenu>(this, model->itemFromIndex(index)->text());
    struct Entry
    {
        // A catalogue key, looked up each time a menu is built because the table itself is static;
        // null marks a separator.
        const char *key;
        bool checked;
        bool enabled;
        const char *shortcut;
    };
    // The order here is the order on screen. A false enabled value, as for "Run", gives the grey
    // look, and "Delete" is the one row that starts checked.
    static const Entry entries[] = {
        {"Run", false, false, "F2"}, {"Open in Designer", false, false, ""},
        {"Open in Source Editor", false, true, ""}, {nullptr, false, true, ""},
        {"New", false, true, ""}, {"Add Files to Project...", false, true, ""},
        {"Delete", true, true, "Del"}, {nullptr, false, true, ""},
        {"New Folder", false, true, ""}, {nullptr, false, true, ""},
        {"Set as Main", false, true, ""}, {"Exclude from Build", false, true, ""},
        {"Include in Target Image", false, true, ""}, {nullptr, false, true, ""},
        {"Project Properties", false, true, ""}, {"File Properties", false, true, ""},
        {"Folder Properties", false, true, ""}, {nullptr, false, true, ""},
        {"Clear", false, true, ""}, {"Clear Items", false, true, ""},
    };
    for (const Entry &e : entries) {
        if (!e.key) {
            menu->addMenuSeparator();
            continue;
        }
        // The menu is the action's parent, so the actions are destroyed along with it.
        auto *action = new QAction(_(e.key), menu.get());
        // An empty shortcut starts with the terminating zero and is passed as an empty QString,
        // for which addMenuAction adds a blank cell. "F2" goes through the catalogue like the row
        // texts.
        menu->addMenuAction(action, e.checked, e.enabled, *e.shortcut ? _(e.shortcut) : QString());
    }
    return menu;
}

NewProjectDialog *applicationProjectWidget::newProjectDialog() const
{
    // The QPointer turns null by itself if the dialog is destroyed, so no dangling pointer is
    // returned.
    return m_newDialog;
}
