#include "sourcerun.h"

#include "sourcefile.h"

#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <translators/emptytranslators.h>
#include <translators/interpreterdbase.h>
#include <translators/interpreterlisp.h>
#include <translators/interpreterpascal.h>

#include <QCheckBox>
#include <QPlainTextEdit>

std::unique_ptr<interpreter_base> makeTranslator(const QString &key, const QString &path)
{
    if (key == QLatin1String("dbase"))
        return std::make_unique<interpreter_dBase>(path);
    if (key == QLatin1String("pascal"))
        return std::make_unique<interpreter_Pascal>(path);
    if (key == QLatin1String("java"))
        return std::make_unique<interpreter_Java>(path);
    if (key == QLatin1String("isoc"))
        return std::make_unique<interpreter_ISOC>(path);
    if (key == QLatin1String("python"))
        return std::make_unique<interpreter_Python>(path);
    if (key == QLatin1String("javascript"))
        return std::make_unique<interpreter_JavaScript>(path);
    if (key == QLatin1String("lisp"))
        return std::make_unique<interpreter_Lisp>(path);
    if (key == QLatin1String("c64"))
        return std::make_unique<interpreter_C64>(path);
    return nullptr;
}

bool saveOpenFileBeforeRun()
{
    auto *editor = qobject_cast<QPlainTextEdit *>(genv.editor.obj_1.data());
    if (!editor || !genv.editor_saveb || !genv.editor_saveb->isChecked())
        return true;
    // An unchanged text is not written: a Latin-1 source or a database file
    // opened as text would come back re-encoded.
    if (!editor->document()->isModified())
        return true;
    try {
        writeSourceFile(editor->objectName(), editor->toPlainText());
    } catch (const KestromError &e) {
        showException(e.typeName() + QStringLiteral(": ") + e.message());
        return false;
    }
    editor->document()->setModified(false);
    return true;
}

void translateOpenFile(const QString &editType)
{
    if (!genv.editor.obj_1)
        return;
    const QString path = genv.editor.obj_1->objectName();
    if (!saveOpenFileBeforeRun())
        return;
    const bool dbase = editType == QLatin1String("dbase");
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
