#pragma once
// The Doxygen mode: interpreter_DoxyGen reads a Doxyfile through the
// genv-bound reports and binds each value to the settings line edits that
// carry its option name; doxygenDSL runs it and, once the whole file has
// been read, starts the help build (createHTMLproject); parserDoxyGen is the
// command line's mode object.
#include "doxyfilereader.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;

// The settings pages' value widgets, registered by the pages as they are
// built, a view of the option store's values: line edits (object name "<option name>:<page>"), combo boxes
// ("<option name>:QComboBox") and spin boxes ("<option name>:QSpinBox") in
// the first list, check boxes ("<option name>:QCheckBox") in the second.
// Empty on the command line. Widgets that are gone are skipped.
extern QList<QPointer<QWidget>> DoxyGenElementLayoutList;
extern QList<QPointer<QCheckBox>> DoxyGenCheckBoxList;

// Puts the value into the option store (doxygenOptions); the widgets bound
// to it follow, and every other registered widget whose object name, cut at
// the first ":", equals key is set as setOptionWidgetValue does. A value the
// option cannot hold is kept out and reported through genv.unexpectedToken
// ("for checkbox", "for combobox", "for spinbox") when a page may show it
// (a parent_gui or a registered widget). Nothing registered is no error. The flag and the two
// texts are carried for callers that verify; they are not used here.
void findWidgetHelper(QWidget *parent_gui, const QString &key, const QString &value, bool verify,
                      const QString &noControlText, const QString &noContentText);

class interpreter_DoxyGen : public DoxyfileReader
{
public:
    // Reads the file (UTF-8, ISO-8859-1 when it is not valid UTF-8); throws
    // OSError when it cannot be read.
    explicit interpreter_DoxyGen(const QString &file_name, QWidget *parent_gui = nullptr);

    QString script_name;
    QWidget *parent_gui = nullptr;

private:
    static QString readSource(const QString &file_name);
};

class doxygenDSL
{
public:
    // Reads the Doxyfile; at its end runs the whole help build. Errors other
    // than the end of the data pass to the caller.
    doxygenDSL(const QString &script_name, QWidget *parent_gui = nullptr);

    QWidget *parent_gui = nullptr;
    interpreter_DoxyGen *parser = nullptr;

    void parse() {}
    void run() {}
};

class parserDoxyGen
{
public:
    explicit parserDoxyGen(const QString &file_name, QWidget *parent = nullptr);
};
