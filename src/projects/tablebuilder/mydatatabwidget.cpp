/*
 * Builds a form around an editable table of fields and keeps the key column's text in step with
 * its check box. The add and remove buttons go through slots to two static helpers, which work on
 * whichever table they are given. Changes to items come back through itemChanged, where the check
 * state is turned into YES or NO. The cells are edited through FieldItemDelegate, whose column
 * numbers must match the headings set here.
 */
#include "mydatatabwidget.h"

#include "fielditemdelegate.h"

#include <startup/genv.h>
#include <widgets/fieldlabel.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Index of the "PrKey" column, the last of the five; it must move if the headings change.
constexpr int KeyColumn = 4;

// Returns a button without a parent; the layout it is added to provides one.
QPushButton *button(const QString &text)
{
    auto *b = new QPushButton(text);
    b->setMinimumHeight(29);
    return b;
}

} // namespace

myDataTabWidget::myDataTabWidget(QWidget *parent)
    : QWidget(parent)
{
    setFont(QFont(QStringLiteral("Arial"), 11));
    auto *layout = new QVBoxLayout(this);

    auto *strip = new QWidget;
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(QStringLiteral("background-color: gray; color: black;"));
    strip->setFixedHeight(62);
    layout->addWidget(strip);

    auto *buttons = new QHBoxLayout;
    auto *add = button(QStringLiteral("Add Table Field"));
    auto *remove = button(QStringLiteral("Remove Field"));
    auto *clear = button(QStringLiteral("Clear Table Dash"));
    for (QPushButton *b : {add, remove, clear}) {
        // Only these three buttons take their font family from the global settings.
        b->setFont(QFont(genv.v__app__font, 11));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &myDataTabWidget::table_btn_add_clicked);
    connect(remove, &QPushButton::clicked, this, &myDataTabWidget::table_btn_remove_clicked);
    connect(clear, &QPushButton::clicked, this, &myDataTabWidget::table_btn_clearall_clicked);

    // Starts with no rows; the five columns match the five headings below.
    table_widget = new QTableWidget(0, 5);
    // Tab leaves the table; the arrow keys move between its cells.
    table_widget->setTabKeyNavigation(false);
    table_widget->setAccessibleName(QStringLiteral("Fields"));
    table_widget->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Len"), QStringLiteral("Prec"),
         QStringLiteral("PrKey")});
    table_widget->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: lightgreen; color: black; font-weight: bold; }"));
    table_widget->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: lightblue; color: black; font-weight: bold; }"));
    // The view does not take ownership of a delegate, so making it a child of the table is what
    // frees it.
    table_widget->setItemDelegate(new FieldItemDelegate(table_widget));
    // This reports changes in every column, so the slot has to filter for the key column itself.
    connect(table_widget, &QTableWidget::itemChanged, this, &myDataTabWidget::check_if_checkbox_clicked);
    // With stretch 1 the table receives the spare height before the rows below it.
    layout->addWidget(table_widget, 1);

    auto *nameRow = new QHBoxLayout;
    // The field is created before its label, because fieldLabel takes the field as an argument.
    table_name = new QLineEdit(QStringLiteral("session"));
    nameRow->addWidget(fieldLabel(QStringLiteral("Data Table Name:"), table_name, nullptr));
    nameRow->addWidget(table_name, 1);
    nameRow->addWidget(button(QStringLiteral("Save Data Informations")));
    layout->addLayout(nameRow);

    auto *sourceRow = new QHBoxLayout;
    // Each pair of backslashes in the literal is one in the field, which shows a dot, two
    // backslashes and server1.
    data_source = new QLineEdit(QStringLiteral(".\\\\server1"));
    sourceRow->addWidget(fieldLabel(QStringLiteral("Data Source:"), data_source, nullptr));
    sourceRow->addWidget(data_source, 1);
    layout->addLayout(sourceRow);

    sql_query = new QPlainTextEdit;
    layout->addWidget(fieldLabel(QStringLiteral("SQL Query:"), sql_query, nullptr));
    // The height limit keeps the query editor from taking room from the field table.
    sql_query->setMaximumHeight(90);
    layout->addWidget(sql_query);
    auto *run = button(QStringLiteral("Execute SQL Query Text"));
    layout->addWidget(run, 0, Qt::AlignLeft);
    layout->addStretch();
}

void myDataTabWidget::add_row(QTableWidget *table)
{
    const int row = table->rowCount();
    table->insertRow(row);
    // Counted after the insertion, so the first row of an empty table is FIELD_1. The number is a
    // row count, not a unique id: with three rows, removing one and adding another gives FIELD_3.
    const int n = table->rowCount();
    table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("FIELD_%1").arg(n)));
    // Must be one of the delegate's list entries, or the list would open on its first entry
    // instead.
    table->setItem(row, 1, new QTableWidgetItem(QStringLiteral("Option 1")));
    table->setItem(row, 2, new QTableWidgetItem(QStringLiteral("10")));
    table->setItem(row, 3, new QTableWidgetItem(QStringLiteral("0")));
    auto *key = new QTableWidgetItem(QStringLiteral("NO"));
    // Leaving out the editable flag means the text cannot be typed over; the user changes it only
    // through the check box.
    key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    key->setCheckState(Qt::Unchecked);
    // The key item joins the table last, once its text NO and its unchecked state agree, so the
    // slot finds nothing to correct.
    table->setItem(row, KeyColumn, key);
}

void myDataTabWidget::del_row(QTableWidget *table)
{
    // The current row is -1 when no cell is current, which the next test catches.
    const int row = table->currentRow();
    if (row >= 0)
        table->removeRow(row);
}

void myDataTabWidget::table_btn_add_clicked()
{
    add_row(table_widget);
}

void myDataTabWidget::table_btn_remove_clicked()
{
    del_row(table_widget);
}

void myDataTabWidget::table_btn_clearall_clicked()
{
}

void myDataTabWidget::check_if_checkbox_clicked(QTableWidgetItem *item)
{
    // Edits to names, types and lengths arrive here as well and are ignored.
    if (!item || item->column() != KeyColumn)
        return;
    // Ticking the box gives YES, which differs from NO and is written. That write calls this slot
    // again, where both texts are YES and it stops.
    const QString text = item->checkState() == Qt::Checked ? QStringLiteral("YES") : QStringLiteral("NO");
    // Setting the text changes the item again; only a real change goes on.
    if (item->text() != text)
        item->setText(text);
}
