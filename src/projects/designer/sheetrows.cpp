/*
 * Builds the rows of the object tree, the property sheet and the event sheet, and appends them to
 * the viewer's public members. Those must have been created before, since they are used without a
 * null check. Property and event rows have the same structure: newRow gives the row and its
 * layout, nameLabel the fixed-width label, and the editor that follows is tied to the label as its
 * buddy.
 */
#include "sheetrows.h"

#include "mygridviewer.h"

#include <startup/catalogue.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QFont arial(int points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    return font;
}

QLabel *nameLabel(const QString &text, int width)
{
    auto *label = new QLabel(text);
    label->setFixedWidth(width);
    label->setFont(arial(10, true));
    label->setStyleSheet(QStringLiteral("margin:0px;border: 1px solid black;"));
    return label;
}

// Gives back two things: the row as the result, and its layout through the pointer, which must not
// be null. The row has no parent until the caller adds it to a sheet.
QWidget *newRow(QHBoxLayout **layout)
{
    auto *row = new QWidget;
    *layout = new QHBoxLayout(row);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(1);
    return row;
}

QPushButton *editButton()
{
    auto *button = new QPushButton(QStringLiteral("E"));
    button->setFixedWidth(15);
    button->setMaximumHeight(15);
    return button;
}

// Adds the editor for the kind to the row and returns it. A text property also gets an "E" button,
// which is not part of the result. An unknown kind adds nothing and returns null.
QWidget *propertyEditor(int kind, QHBoxLayout *row)
{
    QWidget *editor = nullptr;
    // Holds a catalogue key, not the style sheet itself; the lookup is done once, after the
    // switch, for all kinds.
    QString style;
    switch (kind) {
    case NumberProperty:
        editor = new QSpinBox;
        style = QStringLiteral("spin_css");
        break;
    case TextProperty:
        editor = new QLineEdit;
        style = QStringLiteral("edit_css");
        break;
    case FlagProperty: {
        // A new box is unchecked, and stateChanged comes only when that changes, so the first text
        // has to be set here.
        auto *box = new QCheckBox(checkBoxText(false));
        // Each row answers only to its own box.
        QObject::connect(box, &QCheckBox::stateChanged, box,
                         [box](int state) { box->setText(checkBoxText(state == Qt::Checked)); });
        editor = box;
        style = QStringLiteral("check_css");
        break;
    }
    case ColourProperty: {
        auto *list = new QComboBox;
        list->addItems({QStringLiteral("black"), QStringLiteral("white"), QStringLiteral("red"),
                        QStringLiteral("green"), QStringLiteral("yellow"), QStringLiteral("blue")});
        editor = list;
        style = QStringLiteral("combo_css");
        break;
    }
    default:
        return nullptr;
    }
    editor->setMaximumWidth(100);
    editor->setFont(arial(10));
    editor->setStyleSheet(_(style));
    row->addWidget(editor);
    if (kind == TextProperty)
        row->addWidget(editButton());
    return editor;
}

} // namespace

QString checkBoxText(bool checked)
{
    // The padding differs because the words do: TRUE with 15 spaces is 19 characters long, FALSE
    // with 9 is 14.
    return checked ? QStringLiteral("TRUE") + QString(15, QLatin1Char(' '))
                   : QStringLiteral("FALSE") + QString(9, QLatin1Char(' '));
}

void addInspectorItem(myGridViewer &viewer, const QString &text, int value)
{
    // Passing the parent to the constructor both inserts the item and gives it an owner, so the
    // pointers need not be kept. The children fill only the first column.
    auto *item = new QTreeWidgetItem(viewer.object_inspector, {text, QString::number(value)});
    new QTreeWidgetItem(item, {QStringLiteral("TEST_A")});
    new QTreeWidgetItem(item, {QStringLiteral("TEST_B")});
}

QWidget *addPropertyCat(myGridViewer &viewer, const QString &text)
{
    auto *heading = new QLabel(text);
    heading->setFont(arial(12, true));
    heading->setStyleSheet(QStringLiteral("background-color:gray;color:white"));
    heading->setContentsMargins(2, 0, 0, 2);
    heading->setMinimumHeight(16);
    heading->setFixedHeight(22);
    viewer.property_list->addWidget(heading);
    return heading;
}

QWidget *addProperty(myGridViewer &viewer, int kind, const QString &text)
{
    QHBoxLayout *layout = nullptr;
    QWidget *row = newRow(&layout);
    QLabel *name = nameLabel(text, 102);
    layout->addWidget(name);
    // propertyEditor appends to the same layout, so the label has to be added first to stand on
    // the left. With an unknown kind the buddy is null, which QLabel takes as having none.
    name->setBuddy(propertyEditor(kind, layout));
    layout->addStretch();
    viewer.property_list->addWidget(row);
    return row;
}

QWidget *addEventField(myGridViewer &viewer, const QString &text)
{
    QHBoxLayout *layout = nullptr;
    QWidget *row = newRow(&layout);
    QLabel *name = nameLabel(text, 112);
    layout->addWidget(name);
    auto *field = new QLineEdit;
    // Qt's accessibility support uses the buddy label's text as the name of a field that has none
    // of its own, so a screen reader can say "OnKeyDown" here.
    name->setBuddy(field);
    field->setStyleSheet(_("edit_css"));
    field->setMaximumWidth(102);
    field->setFont(arial(10));
    layout->addWidget(field);
    layout->addWidget(editButton());
    // Takes the width that is left over, so the label, field and button stay together on the left.
    layout->addStretch();
    viewer.event_list->addWidget(row);
    return row;
}
