/*
 * Saves the open editor's text if needed, then builds a translator for its path, parses and runs
 * it. F2 and the run button share the save step and the translator lookup, but differ in where
 * errors go: the first shows a dialog, the second prints them to the output.
 */
#include "sourcerun.h"

#include "editortextedit.h"
#include "languages.h"

#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <translators/interpreterbase.h>

#include <QCheckBox>

std::unique_ptr<interpreter_base> makeTranslator(const QString &key, const QString &path)
{
    const Language *language = languageByKey(key);
    return language && language->translator ? language->translator(path) : nullptr;
}

// True means the caller may go on, also when there was nothing to save. A declined save gives
// false without a message from here.
bool saveOpenFileBeforeRun()
{
    auto *editor = qobject_cast<EditorTextEdit *>(genv.editor.obj_1.data());
    if (!editor || !genv.editor_saveb || !genv.editor_saveb->isChecked())
        return true;
    // An unchanged text is not written: the file stays byte for byte.
    if (!editor->document()->isModified())
        return true;
    try {
        return editor->saveToFile() != EditorTextEdit::SaveResult::Declined;
    } catch (const KestromError &e) {
        showException(e.typeName() + QStringLiteral(": ") + e.message());
        return false;
    }
}

void translateOpenFile(const QString &editType)
{
    if (!genv.editor.obj_1)
        return;
    const QString path = genv.editor.obj_1->objectName();
    if (!saveOpenFileBeforeRun())
        return;
    const bool dbase = editType == QLatin1String("dbase");
    // Tested after the save, so F2 in an editor of another type still writes the file.
    if (!dbase && editType != QLatin1String("pascal"))
        return;
    showInfo(dbase ? QStringLiteral("dbase <---") : QStringLiteral("pascal <---"));
    try {
        const auto translator = makeTranslator(editType, path);
        translator->parse();
        translator->run();
    } catch (const KestromError &e) {
        showException(e.typeName() + QStringLiteral(": ") + e.message());
    }
}

// The result tells only whether an editor was open: a failed save, a key without a translator and
// a translation error all give true.
bool runOpenFile(const QString &pageKey)
{
    if (!genv.editor.obj_1)
        return false;
    const QString path = genv.editor.obj_1->objectName();
    if (!saveOpenFileBeforeRun())
        return true;
    try {
        const auto translator = makeTranslator(pageKey, path);
        if (!translator)
            return true;
        translator->parse();
        printText(QStringLiteral("\nend of data\n") + genv.text_code);
        translator->run();
    } catch (const KestromError &e) {
        printLine(e.typeName() + QStringLiteral(": ") + e.message());
    }
    return true;
}
