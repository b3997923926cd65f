/*
 * Stacks the SQL builder from top to bottom: a styled strip, a row of buttons, the dotted surface
 * with two table windows, and the join table. The "Add Table" and "Add Data Source" buttons are
 * connected to the functions that open their dialogs. These take the page host by reference and
 * use its window as the dialog's parent, so the host must outlive the builder.
 */
#include "dbasesqlbuilder.h"

#include <projects/designer/mygridvieweroverlay.h>
#include <projects/tablebuilder/adddatasourcedialog.h>
#include <projects/tablebuilder/myaddtabledialog.h>
#include <projects/tablebuilder/mysqldialog.h>
#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/genv.h>
#include <widgets/pagehost.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidget *joinTable()
{
    auto *table = new QTableWidget(4, 4);
    // Tab leaves the table; the arrow keys move between its cells.
    table->setTabKeyNavigation(false);
    table->setAccessibleName(QStringLiteral("Joins"));
    table->setStyleSheet(_("join_build"));
    table->setFixedHeight(180);
    // Shares the table's width evenly among the four columns; in this mode the user cannot resize
    // them.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Table 1"), QStringLiteral("Table2"), QStringLiteral("TableA"), QStringLiteral("TableB")});
    table->setVerticalHeaderLabels(
        {QStringLiteral(" ID  "), QStringLiteral(" ROW1  "), QStringLiteral(" NAME  "), QStringLiteral(" TEXT  ")});
    return table;
}

QWidget *dashboard(QWidget *parent)
{
    auto *surface = new myGridViewerOverlay(parent);
    auto *layout = new QVBoxLayout(surface);
    layout->addWidget(new MySQLDialog(QStringLiteral("Table A")));
    layout->addWidget(new MySQLDialog(QStringLiteral("Table B")));
    return surface;
}

} // namespace

QWidget *buildSqlBuilder(QWidget *parent, PageHost &host)
{
    auto *builder = new QWidget(parent);
    auto *layout = new QVBoxLayout(builder);
    layout->setContentsMargins(2, 2, 2, 2);

    auto *strip = new QWidget;
    // Makes Qt draw the widget's background from its style sheet.
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(_("bggy"));
    strip->setMaximumHeight(56);
    strip->setMinimumHeight(56);
    layout->addWidget(strip);

    auto *row = new QHBoxLayout;
    auto *addTable = new QPushButton(QStringLiteral("Add Table"));
    auto *addSource = new QPushButton(QStringLiteral("Add Data Source"));
    auto *clear = new QPushButton(QStringLiteral("Clear Dashboard"));
    for (QPushButton *b : {addTable, addSource, clear}) {
        b->setFont(QFont(genv.v__app__font, 11));
        b->setMinimumHeight(29);
        row->addWidget(b);
    }
    // builder is the context object, so the connection ends when the builder is destroyed. The
    // lambda holds only a reference to the host.
    QObject::connect(addTable, &QPushButton::clicked, builder, [&host] { dbase_builder_btn1_clicked(host); });
    QObject::connect(addSource, &QPushButton::clicked, builder, [&host] { dbase_builder_btn2_clicked(host); });
    layout->addLayout(row);

    // The stretch factor gives the surface the spare height, while the strip stays at 56 pixels
    // and the join table at 180.
    layout->addWidget(dashboard(builder), 1);
    layout->addWidget(joinTable());
    return builder;
}

void dbase_builder_btn1_clicked(PageHost &host)
{
    // The dialog lives on the stack and is destroyed on return, so no pointer to it or to its list
    // may be kept.
    myAddTableDialog dialog(host.hostWindow());
    QStringList entries;
    // Gathers the list's texts in display order. Two entries A and B reach execDialog as one
    // string with a line break between them, and an empty list gives an empty string.
    for (int i = 0; i < dialog.available->count(); ++i)
        entries.append(dialog.available->item(i)->text());
    execDialog(dialog, entries.join(QLatin1Char('\n')));
}

void dbase_builder_btn2_clicked(PageHost &host)
{
    addDataSourceDialog dialog(host.hostWindow());
    execDialog(dialog);
}
