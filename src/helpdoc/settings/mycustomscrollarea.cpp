/*
 * Builds the inputs of a settings page and connects them with the option store. For each table row
 * addElements looks up the option's name and help, defines the option in the store, and for the
 * value types creates an input, registers it in a shared list and binds it to the option. Several
 * factories also take a row layout; without one they place the widget in the page's column. The
 * inputs are children of content_widget, so they are deleted with the page.
 */
#include "mycustomscrollarea.h"

#include "mycustomlabel.h"
#include "optionbinding.h"
#include "optionstore.h"

#include <helpdoc/interpreter_doxygen.h>
#include <startup/catalogue.h>
#include <startup/genv.h>
#include <widgets/mylineedit.h>
#include <widgets/mytextedit.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

myCustomScrollArea::myCustomScrollArea(QWidget *parent, int pageNumber, const QString &pageName)
    : QScrollArea(parent), number(pageNumber)
{
    // The fields font and layout hide QWidget::font() and QWidget::layout() inside this class. The
    // factories read them, so they are set before any factory runs.
    font = QFont(genv.v__app__font, 10);
    const QString editFamily = genv.v__app__font_edit;
    // Qt would silently substitute another family for an absent one, so the edit font is looked up
    // first.
    font_a = QFontDatabase().families().contains(editFamily) ? QFont(editFamily, 11)
                                                              : QFont(QStringLiteral("Courier New"), 11);

    content_widget = new QWidget;
    content_widget->setFont(font);
    layout = new QVBoxLayout(content_widget);
    layout->setAlignment(Qt::AlignTop);
    label_1 = new QLabel(content_widget);
    layout->addWidget(label_1);
    // Qt wants the content's layout in place before setWidget; set later, the content would stay
    // invisible. The scroll area takes ownership of the content.
    setWidget(content_widget);
    setWidgetResizable(true);
    // Comes last because it writes into label_1.
    setName(pageName);
}

void myCustomScrollArea::setName(const QString &text)
{
    name = text;
    label_1->setText(text);
}

void myCustomScrollArea::setElementBold(QWidget *w)
{
    QFont bold = font;
    bold.setBold(true);
    w->setFont(bold);
}

QPushButton *myCustomScrollArea::addPushButton(const QString &text, QBoxLayout *row)
{
    auto *button = new QPushButton(text, content_widget);
    button->setFont(font_a);
    button->setMinimumSize(32, 32);
    (row ? row : static_cast<QBoxLayout *>(layout))->addWidget(button);
    return button;
}

QCheckBox *myCustomScrollArea::addCheckBox(const QString &object_name, const QString &text, bool bold)
{
    auto *box = new QCheckBox(text, content_widget);
    // The name is the option plus the widget's class: option X gives X:QCheckBox.
    box->setObjectName(object_name + QStringLiteral(":QCheckBox"));
    box->setFont(font);
    if (bold)
        setElementBold(box);
    layout->addWidget(box);
    return box;
}

QRadioButton *myCustomScrollArea::addRadioButton(const QString &text)
{
    // Same parent for all: the radio buttons of one page exclude one another.
    auto *button = new QRadioButton(text, content_widget);
    button->setFont(font);
    layout->addWidget(button);
    return button;
}

QFrame *myCustomScrollArea::addFrame(QBoxLayout *row)
{
    auto *line = new QFrame(content_widget);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    (row ? row : static_cast<QBoxLayout *>(layout))->addWidget(line);
    return line;
}

myCustomLabel *myCustomScrollArea::addHelpLabel(const QString &text, int helpID, const QString &helpText,
                                                QBoxLayout *row)
{
    auto *label = new myCustomLabel(text, helpID, helpText, content_widget);
    placeLabel(label, row);
    return label;
}

QLabel *myCustomScrollArea::addLabel(const QString &text, bool bold, QBoxLayout *row)
{
    auto *label = new QLabel(text, content_widget);
    label->setFont(font);
    if (bold)
        setElementBold(label);
    placeLabel(label, row);
    return label;
}

void myCustomScrollArea::placeLabel(QLabel *label, QBoxLayout *row)
{
    // In a row a label takes the row font; alone it keeps its own.
    if (row) {
        label->setFont(font_a);
        row->addWidget(label);
    } else {
        layout->addWidget(label);
    }
}

QComboBox *myCustomScrollArea::addComboBox(const QString &object_name)
{
    auto *box = new QComboBox(content_widget);
    box->setObjectName(object_name + QStringLiteral(":QComboBox"));
    layout->addWidget(box);
    return box;
}

QLineEdit *myCustomScrollArea::addLineEdit(const QString &object_name, const QString &text, QBoxLayout *row)
{
    auto *edit = new myLineEdit(text, object_name, content_widget);
    edit->setMaximumWidth(250);
    edit->setStyleSheet(_("edit_css"));
    edit->setMinimumHeight(21);
    edit->setFont(font_a);
    (row ? row : static_cast<QBoxLayout *>(layout))->addWidget(edit);
    return edit;
}

QString myCustomScrollArea::flagPath(const QString &language)
{
    // German gives flag_german.png in the image folder.
    return QDir(genv.v__app__img__int__).filePath(QStringLiteral("flag_") + language.toLower()
                                                  + QStringLiteral(".png"));
}

void myCustomScrollArea::addEditElement(const ElementRow &row, const QString &option, QHBoxLayout *line,
                                        QVBoxLayout *block)
{
    // A list option's items show in its list box; its line edit takes a new one.
    QLineEdit *edit = addLineEdit(option + QLatin1Char(':') + QString::number(number),
                                  row.subKind == settings::EditList ? QString() : row.defaultValue, line);
    DoxyGenElementLayoutList.append(edit);
    // A list option's line edit takes a new item; its list box shows the value.
    if (row.subKind != settings::EditList)
        bindOptionWidget(edit, option);
    if (row.subKind == settings::EditPick || row.subKind == settings::EditList)
        addPushButton(QStringLiteral("+"), line);
    if (row.subKind != settings::EditList)
        return;
    addPushButton(QStringLiteral("-"), line);
    addPushButton(QStringLiteral("R"), line);
    auto *list = new myTextEdit(QString(), content_widget);
    list->setObjectName(option + QStringLiteral(":QTextEdit"));
    // One item per line: the items a and b become two lines.
    list->setPlainText(row.defaultItems.join(QLatin1Char('\n')));
    list->setFont(font_a);
    list->setFixedHeight(96);
    bindOptionList(list, option);
    // The label's buddy is the line edit, so the list box needs a name of its own for screen
    // readers.
    list->setAccessibleName(option);
    block->addWidget(list);
}

void myCustomScrollArea::addComboElement(const ElementRow &row, const QString &option, QHBoxLayout *line)
{
    QComboBox *box = addComboBox(option);
    box->setMinimumHeight(26);
    box->setFont(font);
    if (row.subKind == settings::ComboLanguages) {
        // The store read the catalogue's language list for the option.
        const DoxygenOption *o = doxygenOptions().option(option);
        // An option the store does not know leaves the box empty.
        for (const QString &language : o ? o->row.items : QStringList())
            box->addItem(QIcon(flagPath(language)), language);
    } else if (row.subKind == settings::ComboItems) {
        box->addItems(row.items);
    }
    // The match is exact, letter case included. A default that is not among the items is skipped,
    // and the box stays on its first item.
    if (!row.defaultValue.isEmpty() && box->findText(row.defaultValue) >= 0)
        box->setCurrentText(row.defaultValue);
    // addComboBox has already put the box in the page's column; adding it here moves it into the
    // option's line.
    line->addWidget(box);
    DoxyGenElementLayoutList.append(box);
    bindOptionWidget(box, option);
}

void myCustomScrollArea::addSpinElement(const ElementRow &row, const QString &option, QHBoxLayout *line)
{
    auto *spin = new QSpinBox(content_widget);
    // Named like the check and combo boxes, so the Doxyfile reader finds it.
    spin->setObjectName(option + QStringLiteral(":QSpinBox"));
    spin->setFont(font_a);
    spin->setMinimumHeight(21);
    // The range goes first: a new spin box holds 0 to 99, so a default of 200 set earlier would be
    // cut to 99.
    spin->setRange(row.minimum, row.maximum);
    // Without a default the box shows 0, or the nearest limit when 0 lies outside the range.
    if (!row.defaultValue.isEmpty())
        spin->setValue(row.defaultValue.toInt());
    line->addWidget(spin);
    DoxyGenElementLayoutList.append(spin);
    bindOptionWidget(spin, option);
}

void myCustomScrollArea::addElements(int, const ElementTable &elements, int hid)
{
    for (int i = 0; i < elements.size(); ++i) {
        const ElementRow &row = elements.at(i);
        // The ID follows from the row's position, not from row.number. With hid 0x0600 the second
        // row gets 0x0602, so its name is looked up under A0602 and its help under h0602.
        // Inserting a row shifts these keys for all rows after it.
        const int helpID = hid + i + 1;
        const QString option = _(helpKey(QStringLiteral("A"), helpID));
        // The line holds label, input and buttons side by side; the block lets a list box stand
        // below them.
        auto *block = new QVBoxLayout;
        auto *line = new QHBoxLayout;
        block->addLayout(line);
        myCustomLabel *label = addHelpLabel(option, helpID, _(helpKey(QStringLiteral("h"), helpID)), line);
        label->setMinimumHeight(14);
        label->setMinimumWidth(200);
        // Has to precede the inputs, because addComboElement reads the language list back from the
        // store.
        doxygenOptions().define(option, row, number);
        // Types 2 to 5 carry a value. Labels, push buttons and radio buttons fall to the default
        // case below: they show only the option's name, yet still use up a help ID.
        if (row.type >= settings::type_edit && row.type <= settings::type_check_box)
            bindOptionLabel(label, option);
        switch (row.type) {
        case settings::type_edit:
            addEditElement(row, option, line, block);
            break;
        case settings::type_check_box: {
            QCheckBox *box = addCheckBox(option);
            box->setMinimumHeight(21);
            box->setFont(font_a);
            box->setChecked(row.checked);
            // Moves the check box out of the page's column, where addCheckBox put it, to the place
            // beside its label.
            line->addWidget(box);
            DoxyGenCheckBoxList.append(box);
            bindOptionWidget(box, option);
            break;
        }
        case settings::type_combo_box:
            addComboElement(row, option, line);
            break;
        case settings::type_spin:
            addSpinElement(row, option, line);
            break;
        default:
            break;
        }
        // Item 0 is the label, so the input has to be the first thing added after it; in an edit
        // line the buttons follow from item 2. A row without an input holds only the label and
        // gets no buddy.
        label->setBuddy(line->count() > 1 ? line->itemAt(1)->widget() : nullptr); // the option's name for its input
        line->addStretch(1);
        layout->addLayout(block);
    }
}
