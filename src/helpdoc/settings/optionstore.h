#pragma once
// The values of the Doxygen options, by option name: each with its kind and
// default from the option table (the element tables of the Expert pages),
// whether it still holds its default, and a change signal. The Doxyfile
// reader writes here; the pages' widgets bind to it when they are built, so a
// page built later, or never, loses nothing. Holds no widgets.
#include "elementtable.h"

#include <QHash>
#include <QObject>
#include <QStringList>

struct DoxygenOption
{
    QString name;
    int page = 0;           // Expert page showing it; 0: on none
    ElementRow row;         // kind, items, range and default
    QString value;          // as a Doxyfile writes it
    QStringList items;      // the items of a list option
    bool defined = false;   // kind known (from the table or a page)
};

class DoxygenOptionStore : public QObject
{
    Q_OBJECT
public:
    // Every option of the option table, in its order; the table is read on
    // first use.
    QStringList names();
    bool contains(const QString &name);
    const DoxygenOption *option(const QString &name);
    // Options whose name holds the text (any letter case), in table order.
    QStringList search(const QString &text);

    // Adds an option a page shows, unless the table has it already.
    void define(const QString &name, const ElementRow &row, int page);

    QString value(const QString &name);
    QStringList items(const QString &name);
    QString defaultValue(const QString &name);
    bool isDefault(const QString &name);

    // Takes a value as Doxygen does (see setOptionWidgetValue); an empty text
    // or, for a value the option cannot hold, the parse-error report's text
    // ("for checkbox", "for combobox", "for spinbox"), the value kept.
    // An option not in the table is taken as text.
    QString setValue(const QString &name, const QString &value);
    void setItems(const QString &name, const QStringList &items);
    void reset(const QString &name);
    void resetAll();

    // Every option as a Doxyfile: "NAME = value", list items one a line.
    QByteArray toDoxyfile();

    // Forgets the table and every value; the table is read again on next use.
    void clear();

signals:
    void valueChanged(const QString &name);

private:
    void ensureTable();
    DoxygenOption &entry(const QString &name);
    static DoxygenOption fromRow(const QString &name, const ElementRow &row, int page);

    bool m_tableRead = false;
    QStringList m_order;
    QHash<QString, DoxygenOption> m_options;
};

DoxygenOptionStore &doxygenOptions();

// An option's row as Doxygen text: the check box as YES or NO, a combo or
// spin box its start value, a line edit its text.
QString rowDefault(const ElementRow &row);
