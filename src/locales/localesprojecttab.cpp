/*
 * Builds the project tab from a top row, a browser and a form, and answers clicks mostly by
 * printing a line. The drive tree steers the folder tree: a click on a drive hands its text to
 * setTreeRoot, which gives the folder model a new root. The country list is filled from the global
 * flags list, and its double click handler goes back to that list by row number. The builder
 * methods fill the public members, so code that uses one must run after its builder.
 */
#include "localesprojecttab.h"

#include "doubleclicklocaleslineedit.h"
#include "drivetree.h"
#include "lazyfoldermodel.h"
#include "localesprojectfile.h"
#include "mycountryproject.h"

#include <startup/batchseam.h>
#include <startup/catalogue.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <widgets/fieldlabel.h>
#include <widgets/mypushbutton.h>

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QScrollArea *scrollOf(QWidget *contents, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    // A resizable widget follows the viewport's size and scrolls only when its minimum size no
    // longer fits. setWidget makes the scroll area the owner of contents, which the callers create
    // without a parent.
    scroll->setWidgetResizable(true);
    scroll->setWidget(contents);
    return scroll;
}
} // namespace

const QVector<QPair<QString, QString>> &LocalesProjectTab::headerFields()
{
    static const QVector<QPair<QString, QString>> fields = {
        {QStringLiteral(" Project-ID-Version:"), QStringLiteral("1.0.0")},
        {QStringLiteral(" POT-Creation-Date:"), QStringLiteral("2024-04-06 20:33+0200")},
        {QStringLiteral(" PO-Revision-Date:"), QStringLiteral("2024-04-06 20:15+0200")},
        {QStringLiteral(" Last-Translator:"), QStringLiteral("Jane Doe <jane.doe@example.com>")},
        {QStringLiteral(" Language-Team:"), QStringLiteral("English <team@example.com>")},
        {QStringLiteral(" MIME-Version:"), QStringLiteral("1.0")},
        {QStringLiteral(" Content-Type:"), QStringLiteral("text/plain; charset=cp1252")},
        {QStringLiteral(" Content-Transfer-Encoding:"), QStringLiteral("8bit")},
    };
    return fields;
}

QString LocalesProjectTab::packedLine(const QString &path)
{
    const QFileInfo info(path);
    // The suffix test is case-sensitive, so "A.PRO" gives an empty string just as a folder does.
    // The file is opened for its signature only after both tests pass.
    if (!info.isFile() || !info.fileName().endsWith(QLatin1String(".pro")))
        return QString();
    return QStringLiteral("file: ") + info.fileName()
           + (isPackedFile(path) ? QStringLiteral(" is packed.") : QStringLiteral(" is not packed."));
}

LocalesProjectTab::LocalesProjectTab(QWidget *parent)
    : QWidget(parent)
{
    setFont(QFont(genv.v__app__font, 10));
    auto *middle = new QHBoxLayout;
    middle->addWidget(buildBrowser());
    middle->addWidget(buildHeaderFields(), 1);

    auto *open = new QPushButton(QStringLiteral("Load"), this);
    auto *save = new QPushButton(QStringLiteral("Save"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {open, save}) {
        b->setFont(QFont(genv.v__app__font, 11));
        b->setMinimumHeight(32);
        buttons->addWidget(b);
    }
    connect(open, &QPushButton::clicked, this, &LocalesProjectTab::btnOpenLocales_clicked);
    connect(save, &QPushButton::clicked, this, &LocalesProjectTab::btnSaveLocales_clicked);

    auto *layout = new QVBoxLayout(this);
    // The order of these calls sets the order on screen, so the top row stands first although it
    // is built last.
    layout->addWidget(buildTopRow());
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
}

QWidget *LocalesProjectTab::buildTopRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Templates:"), row));
    static const char *const captions[] = {"create", "open", "repro", "build"};
    // Modes count from 1 and captions from 0: mode 1 is "create", mode 4 is "build".
    for (int mode = 1; mode <= 4; ++mode)
        layout->addWidget(new MyPushButton(QString::fromLatin1(captions[mode - 1]), mode, row));
    layout->addStretch();

    const QFont editFont(genv.v__app__font_edit, 10);
    projectName = new QLineEdit(row);
    projectName->setPlaceholderText(QStringLiteral("Example Project"));
    projectFile = new doubleClickLocalesLineEdit(row);
    auto *description = new QPlainTextEdit(row);
    description->setMaximumHeight(60);
    for (QLineEdit *e : {projectName, projectFile}) {
        e->setFont(editFont);
        e->setStyleSheet(_("edit_css"));
    }
    auto *fields = new QGridLayout;
    fields->addWidget(fieldLabel(QStringLiteral("Project name:"), projectName, row), 0, 0);
    fields->addWidget(projectName, 0, 1);
    fields->addWidget(fieldLabel(QStringLiteral("Project File:"), projectFile, row), 1, 0);
    fields->addWidget(projectFile, 1, 1);
    fields->addWidget(fieldLabel(QStringLiteral("Description:"), description, row), 2, 0, Qt::AlignTop);
    fields->addWidget(description, 2, 1);
    layout->addLayout(fields, 1);
    return row;
}

QWidget *LocalesProjectTab::buildBrowser()
{
    auto *group = new QGroupBox(this);
    group->setMinimumWidth(360);
    auto *contents = new QWidget;
    auto *layout = new QVBoxLayout(contents);

    countryList = new QListWidget(contents);
    countryList->setMinimumHeight(212);
    countryList->setAccessibleName(QStringLiteral("Countries"));
    fillCountryList();
    connect(countryList, &QListWidget::itemDoubleClicked, this, &LocalesProjectTab::on_item_double_clicked);

    drives_treeLocales = makeDriveTree(QStringLiteral("lightgreen"), contents);
    drives_treeLocales->setMinimumHeight(120);
    drives_treeLocales->setAccessibleName(QStringLiteral("Drives"));
    fillDriveTree(drives_treeLocales);
    connect(drives_treeLocales, &QTreeWidget::itemClicked, this, &LocalesProjectTab::on_driveLocales_clicked);

    // The tab is the model's parent because a view does not take ownership of its model. The model
    // must exist before setTreeRoot is called, below or from a drive click.
    modelLocales = new LazyFolderModel({QStringLiteral(".pro")}, this);
    treeLocales = new QTreeView(contents);
    treeLocales->setModel(modelLocales);
    treeLocales->setMinimumHeight(200);
    treeLocales->setAccessibleName(QStringLiteral("Project files"));
    treeLocales->setColumnWidth(0, 250);
    treeLocales->setAlternatingRowColors(true);
    // Turning sorting on sorts at once by the header's current indicator; the next call sets that
    // to the first column, ascending.
    treeLocales->setSortingEnabled(true);
    treeLocales->sortByColumn(0, Qt::AscendingOrder);
    treeLocales->setContextMenuPolicy(Qt::CustomContextMenu);
    setTreeRoot(QDir::homePath());
    // A single click is enough to run this handler, in spite of its name.
    connect(treeLocales, &QTreeView::clicked, this, &LocalesProjectTab::on_treeLocales_double_clicked);
    connect(treeLocales, &QTreeView::customContextMenuRequested, this,
            &LocalesProjectTab::openContextMenuLocales);

    layout->addWidget(countryList);
    layout->addWidget(drives_treeLocales);
    layout->addWidget(treeLocales, 1);
    auto *outer = new QVBoxLayout(group);
    outer->addWidget(scrollOf(contents, group));
    return group;
}

QWidget *LocalesProjectTab::buildHeaderFields()
{
    auto *group = new QGroupBox(this);
    group->setMinimumWidth(400);
    auto *contents = new QWidget;
    auto *grid = new QGridLayout(contents);
    const QFont editFont(genv.v__app__font_edit, 10);
    const auto &fields = headerFields();
    for (int i = 0; i < fields.size(); ++i) {
        auto *edit = new QLineEdit(contents);
        edit->setObjectName(QStringLiteral("e%1Locales").arg(i + 1));
        edit->setPlaceholderText(fields.at(i).second);
        edit->setFont(editFont);
        edit->setStyleSheet(_("edit_css"));
        grid->addWidget(fieldLabel(fields.at(i).first, edit, contents), i, 0);
        grid->addWidget(edit, i, 1);
        localeliste.append(edit);
    }
    // This needs a second loop, because a field's successor does not exist yet while the fields
    // are being made. The remainder closes the ring: with eight fields, index 7 goes to (7 + 1) %
    // 8 = 0. With next as the context object, the connection ends when that field is destroyed.
    for (int i = 0; i < localeliste.size(); ++i) {
        QLineEdit *next = localeliste.at((i + 1) % localeliste.size());
        connect(localeliste.at(i), &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }
    // The fields take rows 0 to 7; the empty row 8 takes up spare height and keeps them together
    // at the top.
    grid->setRowStretch(fields.size(), 1);
    auto *outer = new QVBoxLayout(group);
    outer->addWidget(scrollOf(contents, group));
    return group;
}

void LocalesProjectTab::fillCountryList()
{
    const QVector<QStringList> &flags = genv.v__app__cdn_flags;
    const bool hasSource = std::any_of(flags.begin(), flags.end(),
                                       [](const QStringList &e) { return e.value(0) == QLatin1String("USA"); });
    // The items pair each entry with "USA", so without that entry the list stays empty.
    if (!hasSource)
        return;
    // Items are made in the order of flags, because on_item_double_clicked takes the list row as
    // the index into flags.
    for (const QStringList &entry : flags)
        new MyCountryProject(countryList, countryList, QStringLiteral("USA"), entry.value(0));
}

void LocalesProjectTab::setTreeRoot(const QString &path)
{
    modelLocales->setRootPath(path);
}

void LocalesProjectTab::on_item_double_clicked(QListWidgetItem *item)
{
    const int row = countryList->row(item);
    // row() gives -1 for an item that is not in the list. value(1) is an empty string when an
    // entry has no second part.
    if (row >= 0 && row < genv.v__app__cdn_flags.size())
        printLine(flagCode(genv.v__app__cdn_flags.at(row).value(1)));
}

void LocalesProjectTab::on_treeLocales_double_clicked(const QModelIndex &index)
{
    const QString line = packedLine(modelLocales->filePath(index));
    if (!line.isEmpty())
        printLine(line);
}

void LocalesProjectTab::on_driveLocales_clicked(QTreeWidgetItem *item)
{
    if (item)
        setTreeRoot(item->text(0));
}

void LocalesProjectTab::openContextMenuLocales(const QPoint &position)
{
    // The menu acts on the selected row, not on the one under position; with nothing selected no
    // menu opens.
    const QModelIndexList selected = treeLocales->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const QString path = modelLocales->filePath(selected.first());
    static const char *const entries[] = {"New Project ...", "Open", "Rename", "Template"};
    if (seam::isBatch()) {
        // A menu would wait for a pointer that never comes.
        seam::announce(QStringLiteral("menu"), path);
        return;
    }
    QMenu menu(this);
    QFont font(genv.v__app__font, 11);
    font.setBold(true);
    menu.setFont(font);
    menu.setStyleSheet(_("menu_css"));
    // Each entry prints the path, captured by value. exec() blocks until the menu closes, so the
    // menu can live on the stack.
    for (const char *text : entries)
        menu.addAction(QString::fromLatin1(text), this, [path] { printLine(path); });
    // position is in viewport coordinates, so the viewport does the mapping; the tree's own origin
    // lies above its header.
    menu.exec(treeLocales->viewport()->mapToGlobal(position));
}

void LocalesProjectTab::btnOpenLocales_clicked()
{
    printLine(QStringLiteral("open locales"));
}

void LocalesProjectTab::btnSaveLocales_clicked()
{
    printLine(QStringLiteral("save locales"));
}
