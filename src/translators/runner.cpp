// The runner: completes the generated text, compiles it into the cache and
// runs it; failures are shown in the exception dialog.
#include "interpreterbase.h"
#include "scriptrunner.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/genv.h>

#include <QFileInfo>

namespace {

QString programEnding(const QString &call)
{
    return QStringLiteral("\n\nif __name__ == '__main__':\n")
        + QStringLiteral("\tglobal console\n")
        + QStringLiteral("\tconsole = DOSConsole()\n")
        + QLatin1Char('\t') + call + QLatin1Char('\n')
        + QStringLiteral("\tconsole.exec_()\n");
}

// The source's file name without directory and extension (a leading dot
// is part of the name).
QString baseName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    int lead = 0;
    while (lead < name.size() && name.at(lead) == QLatin1Char('.'))
        ++lead;
    return dot > lead ? name.left(dot) : name;
}

} // namespace

QString cacheFileFor(const QString &sourcePath)
{
    return genv.cacheFolder() + QLatin1Char('/') + baseName(sourcePath) + QStringLiteral(".bin");
}

bool interpreter_base::run()
{
    finalize();
    if (genv.have_errors) {
        showError(_("source code has errors."));
        return false;
    }
    if (headerMode())
        genv.text_code += programEnding(QStringLiteral("pre_EntryPoint(True)"));
    else
        genv.text_code = QStringLiteral("def pre_EntryPoint():\n") + genv.text_code
            + programEnding(QStringLiteral("pre_EntryPoint()"));

    isApplicationInit();
    const ScriptReport report = scriptrunner::compileCacheAndRun(genv.text_code, cacheFileFor(script_name));
    genv.class_code.clear();
    genv.header_code.clear();
    if (!report.ok()) {
        showException(report.text());
        return false;
    }
    return true;
}
