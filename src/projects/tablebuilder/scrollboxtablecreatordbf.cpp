/*
 * Builds the grid from six vertical layouts side by side inside a scroll area; appendRow() puts
 * one new cell at the end of each. The cell vectors grow together, so index n in every one of them
 * belongs to row n, and rowCount() can rely on the name cells alone. The constructor has to fill
 * m_columns before its first appendRow().
 */
#include "scrollboxtablecreatordbf.h"

#include <startup/catalogue.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// These values index m_columns, headings and cells alike, so a new or moved column needs the same
// change of position in all three. ColumnCount has to stay last to be the count.
enum Column { NameCol, TypeCol, LengthCol, PrecCol, KeyCol, DelCol, ColumnCount };

} // namespace

const QStringList &scrollBoxTableCreatorDBF::fieldTypes()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const QStringList types = {
        QStringLiteral("C CHAR"),    QStringLiteral("N NUMERIK"), QStringLiteral("F FLOAT"),
        QStringLiteral("D DATE"),    QStringLiteral("L LOGICAL"), QStringLiteral("M MEMO"),
        QStringLiteral("B BINARY"),  QStringLiteral("G GENERAL"), QStringLiteral("P PICTURE"),
        QStringLiteral("I INTEGER"), QStringLiteral("Y CURRENCY")};
    return types;
}

scrollBoxTableCreatorDBF::scrollBoxTableCreatorDBF(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);

    auto *content = new QWidget;
    auto *columns = new QHBoxLayout(content);
    const char *const headings[] = {"Name:", "Type:", "Length:", "Prec:", "Pry.Key:"};
    for (int i = 0; i < ColumnCount; ++i) {
        auto *col = new QVBoxLayout;
        // headings holds five texts for six columns: DelCol has to be tested first, as headings[5]
        // would lie past the end.
        if (i == DelCol)
            col->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        else
            col->addWidget(new QLabel(_(headings[i])));
        columns->addLayout(col);
        m_columns.append(col);
    }
    // Rows stay at the top; the room below the last one goes here.
    for (QVBoxLayout *col : m_columns)
        col->setAlignment(Qt::AlignTop);
    scroll->setWidget(content);
    appendRow();
}

void scrollBoxTableCreatorDBF::appendRow()
{
    auto *name = new QLineEdit;
    auto *type = new QComboBox;
    // The box shows the translated text but keeps the order of fieldTypes(), so the index
    // identifies the type in any language.
    for (const QString &key : fieldTypes())
        type->addItem(_(key));
    auto *length = new QLineEdit;
    auto *prec = new QLineEdit;
    auto *key = new QComboBox;
    key->addItems({_("TRUE"), _("FALSE")});
    auto *del = new QPushButton(_("DEL"));
    // One row of cells under the column headings: each cell says its column.
    name->setAccessibleName(QStringLiteral("Name"));
    type->setAccessibleName(QStringLiteral("Type"));
    length->setAccessibleName(QStringLiteral("Length"));
    prec->setAccessibleName(QStringLiteral("Prec"));
    key->setAccessibleName(QStringLiteral("Pry.Key"));
    del->setMinimumSize(32, 18);

    const QVector<QPair<QVector<QWidget *> *, QWidget *>> cells = {
        {&f_edit, name}, {&t_edit, type}, {&l_edit, length}, {&p_edit, prec}, {&k_edit, key}, {&d_push, del}};
    for (int i = 0; i < ColumnCount; ++i) {
        cells[i].first->append(cells[i].second);
        // The layout already belongs to the content widget, so adding a cell also gives it its
        // parent. The vectors hold plain pointers and own nothing.
        column(i)->addWidget(cells[i].second);
    }
}
