/*
 * Turns the Doxyfile named by a help project into a help build, and writes the option store back
 * out as a Doxyfile. The conversion checks its inputs in turn and returns a distinct outcome at
 * the first one that fails. Once all pass, it resets the shared option store and starts
 * parserDoxyGen. Exceptions on the way end in a dialog and the outcome Failed.
 */
#include "convert.h"

#include "optionstore.h"
#include "settingspages.h"

#include <helpdoc/interpreter_doxygen.h>
#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/inidocument.h>
#include <startup/reports.h>
#include <startup/safesave.h>

#include <QDir>
#include <QFileInfo>

namespace {
void warn(QWidget *parent, const QString &title, const QString &text)
{
    messageBox(parent, QMessageBox::Warning, title, text, QMessageBox::Ok);
}
} // namespace

QString configuredDoxyfile(const QString &projectFile)
{
    const IniDocument project = IniDocument::load(projectFile);
    if (!project.hasSection(QStringLiteral("doxygen")))
        return QString();
    const QString config = project.value(QStringLiteral("doxygen"), QStringLiteral("config"), QString()).trimmed();
    // An empty name stops here, because joined to the folder it would give the folder itself. For
    // /work/help/a.ini the value ../Doxyfile gives /work/Doxyfile; an absolute value is kept.
    if (config.isEmpty())
        return QString();
    // Relative to the project file, not to wherever the workbench was started.
    return QDir::cleanPath(QFileInfo(projectFile).absoluteDir().filePath(config));
}

ConvertOutcome convertHelpProject(QWidget *parent)
{
    if (genv.HelpAuthoringConverterMode == 0) {
        warn(parent, _("Error"), _("no project type given.\ncurrently only DOXYGEN and QUILLERY"));
        return ConvertOutcome::NoProjectType;
    }
    // A name of one character after trimming counts as blank too.
    if (doxygen_project_file.trimmed().size() < 2) {
        warn(parent, QStringLiteral("Error"), _("no project file given."));
        return ConvertOutcome::NoProjectFile;
    }
    try {
        const IniDocument project = IniDocument::load(doxygen_project_file);
        if (!project.hasSection(QStringLiteral("doxygen")))
            return ConvertOutcome::NoDoxygenSection;
        const QString doxyfile = configuredDoxyfile(doxygen_project_file);
        if (doxyfile.isEmpty() || !QFileInfo(doxyfile).isFile()) {
            warn(parent, _("Error"), _("Error: Doxyfile configuration does not exists.\nCommand aborted."));
            return ConvertOutcome::NoDoxyfile;
        }
        // The values go to the option store; pages not built yet show them
        // when they are. What the file leaves out is at its default.
        doxygenOptions().resetAll();
        // No method is called on the object: creating it does the run, so Built means only that no
        // exception came out.
        parserDoxyGen run(doxyfile, parent);
        return ConvertOutcome::Built;
    } catch (const KestromError &e) {
        showException(consoleErrorReport(QStringLiteral("Convert"), e));
    } catch (const std::exception &e) {
        showException(QString::fromLocal8Bit(e.what()));
    }
    return ConvertOutcome::Failed;
}

void saveDoxyfile(const QString &path)
{
    // The whole text is built before safeSave is called, so an error while building it leaves the
    // file untouched.
    safeSave(path, doxygenOptions().toDoxyfile());
}
