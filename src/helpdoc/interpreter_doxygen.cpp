/*
 * Feeds a Doxyfile into the option store and brings the settings widgets that do not follow the
 * store into line with it. doxygenDSL builds the reader, whose base class gets the decoded text
 * and a set of hooks, and parse() then hands values back through those hooks to findWidgetHelper
 * or setItems. The parser reports the end of the data by throwing ENoParserError, and catching it
 * is what starts the help build. Messages go through the shared genv, so readSource has to name
 * the script there before parsing begins.
 */
#include "interpreter_doxygen.h"

#include "createhtmlproject.h"
#include "optionwidgetvalue.h"
#include "settings/optionbinding.h"
#include "settings/optionstore.h"

#include <startup/errors.h>
#include <startup/excerpt.h>
#include <startup/genv.h>
#include <startup/logger.h>
#include <startup/output.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>

// QPointer turns null when its widget is destroyed, so entries may be null and have to be tested
// before use.
QList<QPointer<QWidget>> DoxyGenElementLayoutList;
QList<QPointer<QCheckBox>> DoxyGenCheckBoxList;

namespace {
void setRegistered(QWidget *w, const QString &key, const QString &value)
{
    // The report names the option and the value it cannot take.
    const QString report = setOptionWidgetValue(w, value);
    if (!report.isEmpty())
        genv.unexpectedToken(report + QStringLiteral(": ") + key + QStringLiteral(" = ") + excerpt(value));
}
} // namespace

namespace {
// Widgets of the list that show the option; bound ones follow the store.
QList<QWidget *> registeredFor(const QString &key)
{
    QList<QWidget *> out;
    const auto take = [&](QWidget *w) {
        // The option name is the part before the first colon: "INPUT:QComboBox" is found under the
        // key "INPUT".
        if (w && w->objectName().section(QLatin1Char(':'), 0, 0) == key)
            out << w;
    };
    for (const QPointer<QWidget> &w : DoxyGenElementLayoutList)
        take(w.data());
    for (const QPointer<QCheckBox> &box : DoxyGenCheckBoxList)
        take(box.data());
    return out;
}
} // namespace

void findWidgetHelper(QWidget *parent_gui, const QString &key, const QString &value, bool verify,
                      const QString &noControlText, const QString &noContentText)
{
    Q_UNUSED(verify);
    Q_UNUSED(noControlText);
    Q_UNUSED(noContentText);
    // Exceptions are printed and end here, so a failure on one option does not unwind through the
    // parser that called the hook.
    try {
        // The store takes the value; the pages built so far show it.
        const QList<QWidget *> widgets = registeredFor(key);
        // An empty report means the store accepted the value. Otherwise the function returns
        // before the loop below, so no unbound widget shows a value the store does not hold.
        const QString report = doxygenOptions().setValue(key, value);
        if (!report.isEmpty()) {
            // Where no page can show the option (the command line) nobody is told.
            if (parent_gui || !widgets.isEmpty())
                genv.unexpectedToken(report + QStringLiteral(": ") + key + QStringLiteral(" = ") + excerpt(value));
            return;
        }
        for (QWidget *w : widgets) {
            if (!isBoundToOption(w))
                setRegistered(w, key, value);
        }
    } catch (const KestromError &e) {
        printLine(e.message());
    } catch (const std::exception &e) {
        printLine(QString::fromLocal8Bit(e.what()));
    }
}

namespace {
DoxyfileReaderHooks genvHooks(QWidget *parent_gui)
{
    DoxyfileReaderHooks hooks;
    hooks.isAccepted = isAcceptedDoxygenKey;
    // parent_gui is captured by value because the hooks are called long after this function has
    // returned.
    hooks.apply = [parent_gui](const QString &key, const QString &value) {
        findWidgetHelper(parent_gui, key, value, false,
                         QStringLiteral("Error: no control for: ") + key + QLatin1Char('.'),
                         QStringLiteral("Error: no content given for: ") + key + QLatin1Char('.'));
    };
    // The list boxes are bound to the store and follow it.
    hooks.applyItems = [](const QString &key, const QStringList &items) { doxygenOptions().setItems(key, items); };
    hooks.unexpectedToken = [](const QString &t) { genv.unexpectedToken(t); };
    hooks.unexpectedChar = [](const QString &c) { genv.unexpectedChar(c); };
    hooks.trace = [](const QString &line) { printLine(line); };
    // Reports name the file the line is in, an included one too.
    hooks.enterFile = [](const QString &path) { genv.v__app__scriptname__ = path; };
    return hooks;
}
} // namespace

QString interpreter_DoxyGen::readSource(const QString &file_name)
{
    // The translators' common start: name the script, reset their state.
    genv.startTranslation(file_name);

    QFile f(file_name);
    if (!f.open(QIODevice::ReadOnly)) {
        const QFileInfo info(file_name);
        // The system's error code is worked out from the path: missing gives ENOENT, a directory
        // EISDIR, and whatever else could not be opened EACCES.
        const int err = !info.exists() ? ENOENT : info.isDir() ? EISDIR : EACCES;
        throw OSError(osErrorText(err, file_name));
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw OSError(osErrorText(EIO, file_name));
    const QString text = decodeDoxyfile(bytes);
    printLine(QStringLiteral("source:  ") + text);
    return text;
}

// readSource runs while the base class is being initialised, before script_name and parent_gui
// exist. That is why it is static and works from its argument alone.
interpreter_DoxyGen::interpreter_DoxyGen(const QString &file_name, QWidget *parent)
    : DoxyfileReader(readSource(file_name), genvHooks(parent)), script_name(file_name), parent_gui(parent)
{
    setSourcePath(file_name);
}

doxygenDSL::doxygenDSL(const QString &script_name, QWidget *parent)
    : parent_gui(parent)
{
    auto reader = std::make_unique<interpreter_DoxyGen>(script_name, parent);
    parser = reader.get();
    try {
        parser->parse();
    } catch (const ENoParserError &) {
        // The pointer is cleared before the reader it refers to is destroyed, and the reader is
        // gone before the build starts.
        parser = nullptr;
        reader.reset();
        printLine();
        printLine(QStringLiteral("end of data"));
        createHTMLproject build;
        return;
    }
    // When parse() returns without throwing, no build is started. The reader dies with this scope,
    // so the pointer must not outlive it.
    parser = nullptr;
}

parserDoxyGen::parserDoxyGen(const QString &file_name, QWidget *parent)
{
    doxygenDSL dsl(file_name, parent);
}
