#include "translatormodes.h"

#include "interpreterpascal.h"
#include "programimage.h"
#include "scriptrunner.h"

#include <startup/catalogue.h>
#include <startup/commandline.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <startup/reports.h>

namespace {

// A mode whose work failed after its report was shown ends with 1, not as
// a success.
void endFailed()
{
    printLine(QStringLiteral("abort."));
    requestExit(1);
}

} // namespace

dBaseDSL::dBaseDSL(const QString &file_name)
    : parser(std::make_unique<interpreter_dBase>(file_name))
{
}

parserDBasePoint::parserDBasePoint(const QString &file_name)
{
    try {
        dBaseDSL dsl(file_name);
        // As the editors do with their box checked: a form program runs as a
        // form, a program without header falls back to the plain shape.
        dsl.parser->setHeaderMode(true);
        dsl.parser->parse();
        m_ok = dsl.parser->run();
    } catch (const KestromError &e) {
        showException(consoleErrorReport(_("Exception occur at module import:"), e));
    }
}

parserPascalPoint::parserPascalPoint(const QString &file_name)
{
    interpreter_Pascal pascal(file_name);
    pascal.parse();
    m_ok = !genv.have_errors;
}

parserBinary::parserBinary(const QString &file_name)
{
    const QByteArray image = loadProgramImage(file_name);
    isApplicationInit();
    const ScriptReport report = scriptrunner::executeImage(image);
    switch (report.kind) {
    case ScriptReport::Kind::None:
        return;
    case ScriptReport::Kind::BadImage:
        throw ValueError(QStringLiteral("'%1' is not a compiled program image: %2").arg(file_name, report.message));
    default:
        if (!report.traceback.isEmpty())
            printErrLine(report.traceback.trimmed());
        // The wrapper tells these kinds apart, as for the other modes.
        switch (report.family) {
        case ScriptReport::Family::ZeroDivision: throw ZeroDivisionError(report.message);
        case ScriptReport::Family::OS: throw OSError(report.message);
        case ScriptReport::Family::Value: throw ValueError(report.message);
        case ScriptReport::Family::Other: break;
        }
        throw ScriptError(report.type, report.message, report.traceback);
    }
}

void registerTranslatorModes()
{
    registerMode(QStringLiteral("--dbase"), [](const QString &file) {
        if (!parserDBasePoint(file).succeeded())
            endFailed();
    });
    registerMode(QStringLiteral("--pascal"), [](const QString &file) {
        if (!parserPascalPoint(file).succeeded())
            endFailed();
    });
    registerMode(QStringLiteral("--exec"), [](const QString &file) { parserBinary{file}; });
}
