/*
 * Builds a dialog with two lists side by side and fills the left one while it is constructed. The
 * tables are read once at that point, so later changes in the folder do not show. Headings and
 * tables are items of the same list, told apart by colours and flags. The buttons at the bottom
 * lead to the three slots.
 */
#include "myaddtabledialog.h"

#include "adddatasourcedialog.h"
#include "localtables.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/output.h>

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

myAddTableDialog::myAddTableDialog(QWidget *parent, const QString &directory)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Add Table"));
    setMinimumWidth(400);
    setMaximumWidth(600);
    setMaximumHeight(400);
    setFont(QFont(QStringLiteral("Arial"), 10));

    // The widgets below are created without a parent; joining this layout makes them children of
    // the dialog, which then deletes them.
    auto *layout = new QVBoxLayout(this);
    auto *labels = new QHBoxLayout;
    labels->addWidget(new QLabel(QStringLiteral("Available Tables:")));
    labels->addWidget(new QLabel(QStringLiteral("Open Tables:")));
    layout->addLayout(labels);

    auto *lists = new QHBoxLayout;
    available = new QListWidget;
    opened = new QListWidget;
    auto *middle = new QVBoxLayout;
    for (const QString &text : {QStringLiteral(">>"), QStringLiteral("<<"), _("Add"), _("Remove"), _("Clear")})
        middle->addWidget(new QPushButton(text));
    // The stretch takes the spare height and keeps the buttons at the top of their column.
    middle->addStretch();
    // Both lists have stretch 1 and share the spare width equally, while the buttons between them
    // stay narrow.
    lists->addWidget(available, 1);
    lists->addLayout(middle);
    lists->addWidget(opened, 1);
    layout->addLayout(lists, 1);

    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Add Table"));
    auto *addSource = new QPushButton(QStringLiteral("Add Data Source"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    for (QPushButton *button : {add, addSource, close}) {
        button->setMinimumHeight(31);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &myAddTableDialog::btn_add_clicked);
    connect(addSource, &QPushButton::clicked, this, &myAddTableDialog::btn_addsrc_clicked);
    connect(close, &QPushButton::clicked, this, &myAddTableDialog::btn_close_clicked);

    // Items appear in the order they are created, so each heading must be added before the entries
    // that belong under it.
    addHeading(QStringLiteral("Local Data Files:"));
    const QFont plain(QStringLiteral("Arial"), 10);
    for (const QString &entry : tablesWithRows(directory.isEmpty() ? QDir::currentPath() : directory)) {
        // Constructing an item with the list appends it and gives the list ownership, so no
        // separate add call is needed.
        auto *item = new QListWidgetItem(entry, available);
        item->setFont(plain);
    }
    addHeading(QStringLiteral("Local Data Sources:"));
    addHeading(QStringLiteral("Remote Data Sources:"));
}

void myAddTableDialog::addHeading(const QString &text)
{
    auto *item = new QListWidgetItem(text, available);
    QFont bold(QStringLiteral("Arial"), 10);
    bold.setBold(true);
    item->setFont(bold);
    item->setForeground(Qt::white);
    item->setBackground(Qt::blue);
    // Clearing only this flag leaves the heading enabled but keeps it from being selected like a
    // table.
    item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
}

void myAddTableDialog::btn_add_clicked()
{
    printLine(QStringLiteral("add"));
}

void myAddTableDialog::btn_addsrc_clicked()
{
    // The dialog lives on the stack and is destroyed when the slot returns.
    addDataSourceDialog dialog(this);
    execDialog(dialog);
}

void myAddTableDialog::btn_close_clicked()
{
    // Closing ends the dialog with the Rejected result.
    reject();
}
