#pragma once
// The base of the 22 Doxygen settings pages: a scrolled column with a title
// label and factory operations for every kind of input a page holds. Expert
// pages build their option rows from an element table (addElements); the
// value widgets are registered for the Doxyfile reader: line edits, combo
// and spin boxes in DoxyGenElementLayoutList, check boxes in
// DoxyGenCheckBoxList; the list boxes of list options follow the option store.
#include "elementtable.h"

#include <QFont>
#include <QScrollArea>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QFrame;
class QVBoxLayout;
class myCustomLabel;

class myCustomScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    myCustomScrollArea(QWidget *parent, int number, const QString &name = QString());

    int number = 0;
    QString name;
    QFont font;
    QFont font_a;
    QWidget *content_widget = nullptr;
    QVBoxLayout *layout = nullptr;
    QLabel *label_1 = nullptr;

    void setName(const QString &name);
    void setElementBold(QWidget *w);
    QPushButton *addPushButton(const QString &text, QBoxLayout *row = nullptr);
    QCheckBox *addCheckBox(const QString &object_name = QString(), const QString &text = QString(),
                           bool bold = false);
    QRadioButton *addRadioButton(const QString &text);
    QFrame *addFrame(QBoxLayout *row = nullptr);
    myCustomLabel *addHelpLabel(const QString &text, int helpID, const QString &helpText,
                                QBoxLayout *row = nullptr);
    QLabel *addLabel(const QString &text, bool bold = false, QBoxLayout *row = nullptr);
    QComboBox *addComboBox(const QString &object_name = QString());
    QLineEdit *addLineEdit(const QString &object_name = QString(), const QString &text = QString(),
                           QBoxLayout *row = nullptr);
    // One option row per element; help IDs run from hid + 1.
    void addElements(int number, const ElementTable &elements, int hid);

    // The flag picture of an output language: only the file name is lower-cased.
    static QString flagPath(const QString &language);

private:
    void placeLabel(QLabel *label, QBoxLayout *row);
    void addEditElement(const ElementRow &row, const QString &option, QHBoxLayout *line, QVBoxLayout *block);
    void addComboElement(const ElementRow &row, const QString &option, QHBoxLayout *line);
    void addSpinElement(const ElementRow &row, const QString &option, QHBoxLayout *line);
};
