/*
 * Shows three equal columns: a file chooser on the left and two lists of actions beside it. A
 * click in the directory tree re-roots the file list, and a click in the file list writes that
 * file's path into the line edit, which is the same object the FileWatcher was given when it was
 * built. Both action columns come from one builder, which hands its list back through a reference
 * and wires its buttons to the slots it is passed. Those slots touch just their own list, so the
 * two columns share no state.
 */
#include "prepostactionstab.h"

#include "filewatcher.h"

#include <startup/catalogue.h>
#include <startup/genv.h>

#include <widgets/fieldlabel.h>

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeView>
#include <QVBoxLayout>

// The pool holds 36 characters and shrinks by one per draw, so 36 is the longest possible result:
// a length of 40 also gives 36. Zero or a negative length gives an empty string.
QString generate_random_string(int length)
{
    QString pool = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString name;
    // Drawn without repetition: a character leaves the pool once taken.
    for (int i = 0; i < length && !pool.isEmpty(); ++i) {
        // The upper bound is exclusive, so the index fits the pool as it is now. The loop
        // condition keeps that bound at 1 or more.
        const int at = QRandomGenerator::global()->bounded(pool.size());
        name += pool.at(at);
        pool.remove(at, 1);
    }
    return name;
}

QString generate_random_string()
{
    // The 33 is exclusive: lengths run from 8 to 32. That stays below the pool's 36 characters, so
    // the length drawn is also the length returned.
    return generate_random_string(QRandomGenerator::global()->bounded(8, 33));
}

PrePostActionsTab::PrePostActionsTab(QWidget *parent)
    : QWidget(parent)
{
    auto *columns = new QHBoxLayout(this);
    columns->addWidget(buildFilesColumn(), 1);
    // preActions is null until this call, because the builder assigns it through its reference
    // parameter. The button slots use the pointer unchecked and are connected in the same call,
    // after it is set.
    columns->addWidget(buildActionColumn(QStringLiteral("Pre-Actions:"), preActions,
                                         &PrePostActionsTab::button_clicked_preadd,
                                         &PrePostActionsTab::button_clicked_preDel,
                                         &PrePostActionsTab::button_clicked_preClr), 1);
    columns->addWidget(buildActionColumn(QStringLiteral("Post-Actions:"), postActions,
                                         &PrePostActionsTab::button_clicked_postadd,
                                         &PrePostActionsTab::button_clicked_postDel,
                                         &PrePostActionsTab::button_clicked_postClr), 1);
}

QWidget *PrePostActionsTab::buildFilesColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    const QString home = QDir::homePath();
    const QString buttonCss = _(genv.css_button_style);

    const QString dirText = _("Directory:");
    layout->addWidget(new QLabel(dirText, column));
    // Two models over the same disk, one filtered to directories and one to files. An index
    // belongs to the model that made it, so the tree and the list can exchange paths but not
    // indexes.
    tab1_dir_model = new QFileSystemModel(this);
    tab1_dir_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    tab1_dir_model->setRootPath(home);
    tab1_file_tree = new QTreeView(column);
    tab1_file_tree->setModel(tab1_dir_model);
    // setRootPath alone does not confine a view. The root index is what makes the tree start at
    // the home directory instead of the top of the file system.
    tab1_file_tree->setRootIndex(tab1_dir_model->index(home));
    tab1_file_tree->setStyleSheet(_(genv.css_model_header) + _("ScrollBarCSS"));
    tab1_file_tree->setAccessibleName(dirText);
    layout->addWidget(tab1_file_tree, 1);

    tab1_file_list = new QListView(column);
    layout->addWidget(fieldLabel(_("File:"), tab1_file_list, column));
    tab1_file_model = new QFileSystemModel(this);
    tab1_file_model->setFilter(QDir::Files);
    tab1_file_model->setRootPath(home);
    tab1_file_list->setModel(tab1_file_model);
    tab1_file_list->setRootIndex(tab1_file_model->index(home));
    layout->addWidget(tab1_file_list, 1);

    auto *pathRow = new QHBoxLayout;
    tab1_path_lineEdit = new QLineEdit(column);
    tab1_path_lineEdit->setStyleSheet(buttonCss);
    tab1_path_lineEdit->setAccessibleName(QStringLiteral("Path"));
    auto *pick = new QPushButton(QStringLiteral("..."), column);
    pick->setMinimumWidth(28);
    pick->setMaximumSize(32, 28);
    pathRow->addWidget(tab1_path_lineEdit);
    pathRow->addWidget(pick);
    layout->addLayout(pathRow);

    // Must come after the line edit is made, since the watcher takes it. The start and stop
    // buttons, the time box and the countdown are created by the watcher and are only placed in
    // the layout here.
    watcher = new FileWatcher(tab1_path_lineEdit, column);
    auto *controls = new QHBoxLayout;
    controls->addWidget(watcher->tab1_startButton);
    controls->addWidget(watcher->tab1_stopButton);
    controls->addWidget(watcher->tab1_timeComboBox);
    controls->addWidget(watcher->tab1_countdownLabel, 1);
    layout->addLayout(controls);

    connect(tab1_file_tree, &QTreeView::clicked, this, &PrePostActionsTab::tab1_file_tree_clicked);
    connect(tab1_file_list, &QListView::clicked, this, &PrePostActionsTab::tab1_file_list_clicked);
    return column;
}

QWidget *PrePostActionsTab::buildActionColumn(const QString &title, QListWidget *&list,
                                              void (PrePostActionsTab::*add)(), void (PrePostActionsTab::*del)(),
                                              void (PrePostActionsTab::*clear)())
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    const QString buttonCss = _(genv.css_button_style);
    list = new QListWidget(column);
    layout->addWidget(fieldLabel(title, list, column));
    list->setStyleSheet(_("ScrollBarCSS"));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(list, 1);
    auto *content = new QPlainTextEdit(column);
    layout->addWidget(fieldLabel(_("Content:"), content, column));
    content->setStyleSheet(_("ScrollBarCSS"));
    layout->addWidget(content, 1);
    auto *kind = new QComboBox(column);
    kind->addItems({_(" Message"), _(" Script"), QStringLiteral(" URL"), QStringLiteral(" FTP")});
    kind->setStyleSheet(_("combo_actn"));
    layout->addWidget(kind);
    auto *text = new QLineEdit(column);
    layout->addWidget(fieldLabel(QStringLiteral("Text / File:"), text, column));
    text->setStyleSheet(buttonCss);
    layout->addWidget(text);
    auto *buttons = new QHBoxLayout;
    // Each pair ties a catalogue key to the slot of this column. All slots have the same
    // signature, so one loop can connect them for either list; the checked flag that clicked sends
    // is dropped.
    const std::pair<const char *, void (PrePostActionsTab::*)()> actions[] = {
        {"Add", add}, {"Delete", del}, {"Clear All", clear}};
    for (const auto &[key, slot] : actions) {
        auto *button = new QPushButton(_(key), column);
        button->setStyleSheet(buttonCss);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    return column;
}

// Takes the path from the directory model and looks it up again in the file model. Without the new
// root index the list would go on showing the previous directory.
void PrePostActionsTab::tab1_file_tree_clicked(const QModelIndex &index)
{
    tab1_path = tab1_dir_model->filePath(index);
    tab1_file_model->setRootPath(tab1_path);
    tab1_file_list->setRootIndex(tab1_file_model->index(tab1_path));
}

void PrePostActionsTab::tab1_file_list_clicked(const QModelIndex &index)
{
    tab1_path_lineEdit->setText(tab1_file_model->filePath(index));
}

namespace {
void deleteSelected(QListWidget *list)
{
    // selectedItems returns a separate list of pointers, and deleting an item also takes it out of
    // its widget, so the loop is not disturbed by the shrinking list. With nothing selected
    // nothing happens.
    qDeleteAll(list->selectedItems());
}
} // namespace

void PrePostActionsTab::button_clicked_preadd() { preActions->addItem(generate_random_string()); }
void PrePostActionsTab::button_clicked_preDel() { deleteSelected(preActions); }
void PrePostActionsTab::button_clicked_preClr() { preActions->clear(); }
void PrePostActionsTab::button_clicked_postadd() { postActions->addItem(generate_random_string()); }
void PrePostActionsTab::button_clicked_postDel() { deleteSelected(postActions); }
void PrePostActionsTab::button_clicked_postClr() { postActions->clear(); }
