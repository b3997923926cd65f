/*
 * Builds the project tab and keeps its folder field, folder tree and file list on one folder. That
 * folder is held in tab0_fold_userd in a slash form without a drive colon, and is turned into a
 * system path just before the file system is asked. The "..." button and the Return key both end
 * in tab0_fold_edit1_return, which checks the folder and has showRoot point both views at it. A
 * click in the tree moves only the file list. The tree's context menu calls the free functions
 * that enter or create a folder; these show their own message boxes and return an outcome.
 */
#include "helpprojecttab.h"

#include "imagetrackers.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <widgets/myellipsebutton.h>
#include <widgets/mylineedit.h>
#include <widgets/mypushbutton.h>
#include <widgets/pagehost.h>

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QTreeView>
#include <QVBoxLayout>

#include <cerrno>

// On Windows, "C:\Users\me" becomes "C/\Users\me", then "C//Users/me", then "C/Users/me" and
// finally "/C/Users/me". Double slashes are merged after both replacements because the drive's
// colon and backslash produce one. Empty input gives "/". Text already in this form comes back
// unchanged, so it can be applied again.
QString directorySlashForm(const QString &stored)
{
    QString s = stored.trimmed();
    s.replace(QLatin1Char(':'), QLatin1Char('/'));
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    s.replace(QStringLiteral("//"), QStringLiteral("/"));
    if (!s.startsWith(QLatin1Char('/')))
        s.prepend(QLatin1Char('/'));
    return s;
}

// Expects the result of directorySlashForm. On Windows the character after the leading slash is
// taken as the drive: "/C/Users/me" becomes "C:\Users\me". Elsewhere the slash form already is the
// system path.
QString directorySystemPath(const QString &slashForm)
{
#ifdef Q_OS_WIN
    QString path = slashForm.mid(1, 1) + QLatin1Char(':') + slashForm.mid(2);
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
#else
    return slashForm;
#endif
}

namespace {
QMessageBox::StandardButton outcomeBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                       const QString &text)
{
    return messageBox(parent, icon, title, text, QMessageBox::Ok);
}

// Qt gives the home path with forward slashes even on Windows, so only the drive needs changing:
// "C:/Users/me" becomes "/C/Users/me". A path without a colon is returned as it is.
QString homeSlashForm()
{
    const QString home = QDir::homePath();
    if (!home.contains(QLatin1Char(':')))
        return home;
    return QLatin1Char('/') + home.left(1) + home.mid(2);
}
} // namespace

// Changes the current directory of the whole process, so relative paths used anywhere afterwards
// resolve against the new folder. A path that is not a folder is reported only through the return
// value, without a message box.
EnterOutcome entersDirectory(const QString &dir, QWidget *parent)
{
    if (!QFileInfo(dir).isDir())
        return EnterOutcome::NotADirectory;
    if (!QDir::setCurrent(dir)) {
        // QDir gives no reason; ask the system for it.
        const QFileInfo info(dir);
        // The likely cause is worked out afterwards: the folder has vanished since the check
        // above, or it lacks the execute permission that entering a folder needs. Anything else is
        // reported as a general input/output error.
        const int err = !info.exists() ? ENOENT : !info.isExecutable() ? EACCES : EIO;
        outcomeBox(parent, QMessageBox::Warning, _("Enter Directory"), osErrorText(err, dir));
        return EnterOutcome::Failed;
    }
    outcomeBox(parent, QMessageBox::Information, _("Enter Directory"), _("Operation successfully !\nNo Error."));
    return EnterOutcome::Entered;
}

// Asks for a name and creates that folder inside dir. The checks run from the most specific cause
// to the least, so each failure gets its own message; a dir that is no folder and a cancelled
// prompt return without a further box.
CreateOutcome createDirectory(const QString &dir, QWidget *parent)
{
    if (!QFileInfo(dir).isDir())
        return CreateOutcome::NotADirectory;
    bool ok = false;
    const QString name = getText(parent, _("Create new directory"), _("Type-In the name:"), QString(), &ok);
    if (!ok)
        return CreateOutcome::Cancelled;
    // Native separators: a backslash is an ordinary file-name character on Linux.
    const QString path = QDir::toNativeSeparators(QDir(dir).filePath(name.trimmed()));
    // An empty name would stand for dir itself, so it is treated as already existing. The test
    // must come before mkpath, which also succeeds for a folder that is already there and would
    // then be reported as created.
    if (name.trimmed().isEmpty() || QFileInfo::exists(path)) {
        outcomeBox(parent, QMessageBox::Information, _("Error"), _("The directpry already exists.\nError."));
        return CreateOutcome::Exists;
    }
    if (!QFileInfo(dir).isWritable()) {
        outcomeBox(parent, QMessageBox::Warning, _("Error"), _("No permissions to crrate this directpry !"));
        return CreateOutcome::NoPermission;
    }
    // mkpath also makes missing parents, so the name "a/b" creates both levels.
    if (!QDir().mkpath(path)) {
        // Something else may have created the path since the first test; that case is still
        // reported as existing, not as a general failure.
        if (QFileInfo::exists(path)) {
            outcomeBox(parent, QMessageBox::Warning, _("Warning"),
                       _("A directpry with the same name already exists !\nPlease try again, and giva a unique file name."));
            return CreateOutcome::Exists;
        }
        printLine(QStringLiteral("cannot create ") + path);
        outcomeBox(parent, QMessageBox::Warning, QStringLiteral("Warning"),
                   _("The directpry could not be created !\nPlease try again, with different file name."));
        return CreateOutcome::Failed;
    }
    outcomeBox(parent, QMessageBox::Information, QStringLiteral("Information"),
               _("The directpry was create successfully.\nNo errors."));
    return CreateOutcome::Created;
}

// tab0_fold_userd is set in the initialiser list because buildLeftColumn fills the folder field
// from it.
HelpProjectTab::HelpProjectTab(QWidget *page, PageHost &host, QWidget *parent)
    : QWidget(parent), tab0_fold_userd(homeSlashForm())
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *columns = new QHBoxLayout;
    columns->addWidget(buildLeftColumn(page, host));
    columns->addWidget(buildRightColumn(), 1);
    outer->addLayout(columns, 1);
    // The step hint stands 50 below and 90 right of the Project-Name button
    // (58 high): this lane keeps it off the lists beside the button.
    outer->addSpacing(kStepHintLane);
}

// Stacks the directory row, the scrolling picture boxes and the project-name row. Both rows stay
// outside the scroll area. The page is handed on to the two "..." buttons, which are told apart by
// the numbers 1 and 2.
QWidget *HelpProjectTab::buildLeftColumn(QWidget *page, PageHost &host)
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    const QFont buttonFont(genv.v__app__font, 10);

    auto *dirRow = new QHBoxLayout;
    auto *dirLabel = new QLabel(_("Directory:"), column);
    dirLabel->setMaximumWidth(84);
    dirLabel->setFont(QFont(genv.v__app__font, 11));
    tab0_fold_edit1 = new myLineEdit(tab0_fold_userd, QStringLiteral("tab0_fold_edit1"), column);
    auto *push1 = new MyEllipseButton(page, buttonFont, 1, column);
    push1->setObjectName(QStringLiteral("tab0_fold_push1"));
    dirLabel->setBuddy(tab0_fold_edit1);
    dirRow->addWidget(dirLabel);
    dirRow->addWidget(tab0_fold_edit1);
    dirRow->addWidget(push1);
    layout->addLayout(dirRow);
    connect(push1, &QPushButton::clicked, this, &HelpProjectTab::tab0_fold_push1_clicked);
    connect(tab0_fold_edit1, &QLineEdit::returnPressed, this, [this] { tab0_fold_edit1_return(); });

    // The picture boxes scroll, so a low window keeps both rows in sight.
    // The box is placed before it is filled: each move of a styled widget
    // to a new parent polishes it again and re-reads its pictures.
    auto *scroll = new QScrollArea(column);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *boxes = new QWidget;
    scroll->setWidget(boxes);
    // Called twice, making four new buttons each time. The buttons belong to boxes from the start,
    // while the returned layout has no owner until the caller adds it to a box.
    auto pictureButtons = [boxes] {
        auto *buttons = new QVBoxLayout;
        const char *captions[] = {"Create", "Open", "Repro", "Build"};
        // Modes start at 1 and the captions at 0, hence the - 1: mode 1 is "Create" and mode 4 is
        // "Build".
        for (int mode = 1; mode <= 4; ++mode)
            buttons->addWidget(new MyPushButton(_(captions[mode - 1]), mode, boxes));
        return buttons;
    };
    auto *boxesLayout = new QVBoxLayout(boxes);
    boxesLayout->setContentsMargins(0, 0, 0, 0);
    auto *helpBox = new QHBoxLayout;
    helpBox->addLayout(pictureButtons());
    auto *tools = new QWidget(boxes);
    tools->setFixedWidth(300);
    auto *toolsLayout = new QVBoxLayout(tools);
    toolsLayout->addWidget(new doxygenImageTracker(tools));
    toolsLayout->addWidget(new quilleryImageTracker(tools));
    helpBox->addWidget(tools);
    boxesLayout->addLayout(helpBox);

    auto *langBox = new QHBoxLayout;
    langBox->addLayout(pictureButtons());
    auto *langs = new QWidget(boxes);
    langs->setMaximumWidth(300);
    auto *grid = new QGridLayout(langs);
    grid->addWidget(new ccpplusImageTracker(langs), 0, 0);
    grid->addWidget(new javadocImageTracker(langs), 0, 1);
    grid->addWidget(new freepasImageTracker(langs), 2, 0, 1, 2);
    langBox->addWidget(langs);
    boxesLayout->addLayout(langBox);
    layout->addWidget(scroll, 1);

    auto *nameRow = new QHBoxLayout;
    auto *nameLabel = new QLabel(_("Project-Name:"), column);
    nameLabel->setMaximumWidth(84);
    // Small enough that the label fits its 84 pixels.
    nameLabel->setFont(QFont(genv.v__app__font, 9));
    auto *edit2 = new myLineEdit(QString(), QStringLiteral("tab0_fold_edit2"), column);
    auto *push2 = new MyEllipseButton(page, buttonFont, 2, column);
    push2->setObjectName(QStringLiteral("tab0_fold_push2"));
    // The window keeps this button in a QPointer, so the anchor turns null by itself if the button
    // is destroyed.
    host.setStepHintAnchor(push2);
    nameLabel->setBuddy(edit2);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(edit2);
    nameRow->addWidget(push2);
    layout->addLayout(nameRow);
    return column;
}

// Uses two file system models because a filter applies to a whole model: one lists only folders,
// the other only project files. Both belong to the tab rather than to the column.
QWidget *HelpProjectTab::buildRightColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    const QString home = QDir::homePath();

    tab0_dir_model = new QFileSystemModel(this);
    tab0_dir_model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    tab0_dir_model->setRootPath(home);
    tab0_file_tree = new QTreeView(column);
    tab0_file_tree->setModel(tab0_dir_model);
    // Setting the model's root path starts its loading and watching but does not move a view, so
    // the view's root index has to be set as well.
    tab0_file_tree->setRootIndex(tab0_dir_model->index(home));
    tab0_file_tree->setStyleSheet(_(genv.css_model_header) + _("ScrollBarCSS"));
    tab0_file_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tab0_file_tree->setAccessibleName(QStringLiteral("Folders"));
    layout->addWidget(tab0_file_tree, 1);
    const QString fileText = _("File:");
    layout->addWidget(new QLabel(fileText, column));

    tab0_file_model = new QFileSystemModel(this);
    tab0_file_model->setFilter(QDir::Files);
    tab0_file_model->setNameFilters({QStringLiteral("*.pro")});
    // Hides files that do not match the filter; by default they would be listed but greyed out.
    tab0_file_model->setNameFilterDisables(false);
    tab0_file_model->setRootPath(home);
    tab0_file_list = new QListView(column);
    tab0_file_list->setModel(tab0_file_model);
    tab0_file_list->setRootIndex(tab0_file_model->index(home));
    tab0_file_list->setAccessibleName(fileText);

    auto *templates = new QListWidget(column);
    templates->setMinimumWidth(260);
    templates->setAccessibleName(QStringLiteral("Project templates"));
    templates->setIconSize(QSize(34, 34));
    templates->setFont(QFont(genv.v__app__font, 12));
    const QDir img(genv.v__app__img__int__);
    const char *entries[][2] = {{"Empty Project", "emptyproject.png"}, {"Recipe", "recipe.png"},
                                {"API Project", "api.png"}, {"Software Documentation", "software.png"}};
    for (const auto &entry : entries)
        new QListWidgetItem(QIcon(img.filePath(QString::fromLatin1(entry[1]))), _(entry[0]), templates);

    auto *files = new QHBoxLayout;
    files->addWidget(tab0_file_list, 1);
    files->addWidget(templates);
    layout->addLayout(files, 1);

    connect(tab0_file_tree, &QTreeView::clicked, this, &HelpProjectTab::tab0_file_tree_clicked);
    connect(tab0_file_list, &QListView::clicked, this, &HelpProjectTab::tab0_file_list_clicked);
    connect(tab0_file_tree, &QTreeView::customContextMenuRequested, this, &HelpProjectTab::openContextMenuTreeView);
    return column;
}

// An empty result means nothing was chosen: the stored folder is kept and the field is set back to
// it. Either way the check that follows refreshes both views, and it also brings a native path
// such as "C:\work" into slash form.
void HelpProjectTab::tab0_fold_push1_clicked()
{
    const QString chosen = getExistingDirectory(this, QStringLiteral("Select Directory"));
    if (chosen.trimmed().isEmpty())
        tab0_fold_edit1->setText(tab0_fold_userd);
    else
        tab0_fold_userd = chosen;
    tab0_fold_edit1_return();
}

// Expects a system path, not the slash form. Each model gets its root path before its view asks it
// for the matching index.
void HelpProjectTab::showRoot(const QString &systemPath)
{
    tab0_dir_model->setRootPath(systemPath);
    tab0_file_model->setRootPath(systemPath);
    tab0_file_tree->setRootIndex(tab0_dir_model->index(systemPath));
    tab0_file_list->setRootIndex(tab0_file_model->index(systemPath));
}

// Checks the folder held in tab0_fold_userd and returns whether it exists. On success the stored
// text, both views and the field all get the same folder, with the field showing the slash form.
bool HelpProjectTab::tab0_fold_edit1_return()
{
    const QString old = tab0_fold_userd.trimmed();
    const QString slash = directorySlashForm(tab0_fold_userd);
    const QString path = directorySystemPath(slash);
    if (QFileInfo(path).isDir()) {
        tab0_fold_userd = slash;
        showRoot(path);
        tab0_fold_edit1->setText(slash);
        return true;
    }
    tab0_fold_userd = old;
    showRoot(directorySystemPath(directorySlashForm(old)));
    tab0_fold_edit1->setText(old);
    return false;
}

// Moves only the file list; the tree keeps its root, and the folder field and tab0_fold_userd stay
// as they are. The clicked folder is kept in tab0_path.
void HelpProjectTab::tab0_file_tree_clicked(const QModelIndex &index)
{
    tab0_path = tab0_dir_model->filePath(index);
    tab0_file_model->setRootPath(tab0_path);
    tab0_file_list->setRootIndex(tab0_file_model->index(tab0_path));
}

void HelpProjectTab::tab0_file_list_clicked(const QModelIndex &index)
{
    printLine(QStringLiteral("---> ") + tab0_file_model->filePath(index));
}

void HelpProjectTab::openContextMenuTreeView(const QPoint &position)
{
    // The menu acts on the selection, so without one no menu opens. A selected row yields one
    // index per column; the first is enough, as they all name the same folder.
    const QModelIndexList selected = tab0_file_tree->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const QString dir = tab0_dir_model->filePath(selected.first());
    QMenu menu(this);
    QFont font(genv.v__app__font, 11);
    font.setBold(true);
    menu.setFont(font);
    menu.setStyleSheet(_("menu_css"));
    QAction *enter = menu.addAction(_("Enter Directory"));
    QAction *create = menu.addAction(_("Create"));
    QAction *remove = menu.addAction(_("Delete"));
    QAction *rename = menu.addAction(_("Rename"));
    // The tree reports the position in its viewport's coordinates, so the viewport does the
    // mapping; using the tree itself would shift the menu by the header's height. Dismissing the
    // menu returns null, which matches none of the branches.
    QAction *chosen = menu.exec(tab0_file_tree->viewport()->mapToGlobal(position));
    if (chosen == enter) {
        // The branch is expanded only once the folder has really become the current directory;
        // failures have already been handled inside the call.
        if (entersDirectory(dir, this) == EnterOutcome::Entered)
            tab0_file_tree->expand(tab0_dir_model->index(dir));
    } else if (chosen == create) {
        // The outcome can be ignored here because createDirectory tells the user itself, and the
        // model watches the folders it has loaded, so a new one appears without a refresh.
        createDirectory(dir, this);
    } else if (chosen == remove) {
        printLine(QStringLiteral("Löschen: ") + dir);
    } else if (chosen == rename) {
        printLine(QStringLiteral("Umbenennen: ") + dir);
    }
}
