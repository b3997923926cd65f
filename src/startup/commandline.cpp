/*
 * Turns the program's arguments into one run of a registered mode and an exit code.
 * dispatchCommandLine() chooses the branch by the mode word and hands a closure to
 * handleExceptionApplication(), which runs it through runModeWrapped() and ends the process with
 * the result. The closure finds the work in the table behind modes(), so registerMode() has to be
 * called earlier with the same word, dashes included.
 */
#include "commandline.h"

#include "errors.h"
#include "genv.h"
#include "guifileopeners.h"
#include "output.h"
#include "reports.h"

#include <QHash>

#include <cstdlib>
#include <typeinfo>

namespace {

// As a function-local static the table is built on first use, so a registration made during static
// initialisation in another source file finds it ready.
QHash<QString, ModeFunction> &modes()
{
    static QHash<QString, ModeFunction> m;
    return m;
}

void runMode(const QString &word, const QString &file)
{
    const auto it = modes().constFind(word);
    // The lookup runs inside the wrapper, so a word without registered work is handled there like
    // a failure of the mode itself.
    if (it == modes().constEnd())
        throw RuntimeError(QStringLiteral("the mode %1 is not available in this build").arg(word));
    it.value()(file);
}

void printOtherError(const QString &type, const QString &text, const QString &file, int line)
{
    printText(consoleErrorReport(QStringLiteral("Exception occur:"), type, text, file, line));
    printLine(StringRepeat(QStringLiteral("-"), 40));
    printLine(text);
}

} // namespace

void registerMode(const QString &word, ModeFunction fn)
{
    // A second registration of the same word replaces the first.
    modes().insert(word, std::move(fn));
}

void clearModes()
{
    modes().clear();
}

QString usageText()
{
    const QString prog = QStringLiteral("kestrom --");
    const QString file = QStringLiteral("file.");
    // Seven blanks match the length of "Usage: ", so the program names line up below each other.
    const QString indent(7, QLatin1Char(' '));
    return QStringLiteral("Usage: ") + prog + QStringLiteral("dbase   ") + file + QStringLiteral("prg\n")
        + indent + prog + QStringLiteral("pascal  ") + file + QStringLiteral("pas\n")
        + indent + prog + QStringLiteral("doxygen ") + file + QStringLiteral("dox\n")
        + indent + prog + QStringLiteral("exec    ") + file + QStringLiteral("bin\n")
        + indent + prog + QStringLiteral("gui\n");
}

QString helpText()
{
    return usageText()
        + QStringLiteral("       kestrom --gui FILE...\n"
                         "       kestrom --help | --version\n"
                         "\n"
                         "  --dbase    translate a dBase program and run it\n"
                         "  --pascal   check a Pascal skeleton\n"
                         "  --doxygen  read a Doxyfile and build the help file\n"
                         "  --exec     run a cached program image\n"
                         "  --gui      the graphical workbench, with each FILE open in the editor of its language\n"
                         "  --help     show this text\n"
                         "  --version  show the version\n");
}

QString versionText()
{
    // KESTROM_VERSION has to be a macro for a string literal, as it is joined to its neighbours at
    // compile time.
    return QStringLiteral("kestrom " KESTROM_VERSION "\n");
}

bool answerInformationRequest(const QStringList &arguments)
{
    // Only a lone argument counts: `--help` is answered here, while `--help x` returns false and
    // prints nothing.
    if (arguments.size() != 1)
        return false;
    if (arguments.first() == QLatin1String("--help"))
        printText(helpText());
    else if (arguments.first() == QLatin1String("--version"))
        printText(versionText());
    else
        return false;
    return true;
}

// The first matching handler wins, so the special kinds have to stand before KestromError and
// std::exception. Each handler prints its own lines, and errorResult alone decides between
// "abort." with 1 and "Done." with 0.
int runModeWrapped(const ModeFunction &fn, const QString &arg)
{
    int errorResult = 0;
    bool failed = false;
    try {
        fn(arg);
    } catch (const ExitRequest &) {
        // Passed on before either closing line is printed; handleExceptionApplication() takes the
        // exit code from it.
        throw;
    } catch (const SettingsKeyError &) {
        // errorResult stays 0 here, so the output goes on with "Done." and the exit code is 0.
        printLine(QStringLiteral("----"));
    } catch (const ZeroDivisionError &e) {
        printLine(QStringLiteral("Handling run-time error: ") + e.message());
        errorResult = 1;
    } catch (const OSError &e) {
        printLine(QStringLiteral("OS error: ") + e.message());
        errorResult = 1;
    } catch (const ValueError &e) {
        printLine(QStringLiteral("Could not convert data: ") + e.message());
        errorResult = 1;
    } catch (const KestromError &e) {
        printOtherError(e.typeName(), e.message(), e.file(), e.line());
        errorResult = 1;
        failed = true;
    } catch (const std::exception &e) {
        printOtherError(QString::fromLatin1(typeid(e).name()), QString::fromLocal8Bit(e.what()),
                        QStringLiteral(__FILE__), __LINE__);
        errorResult = 1;
        failed = true;
    }
    Q_UNUSED(failed);
    if (errorResult > 0) {
        printLine(QStringLiteral("abort."));
        return errorResult;
    }
    printLine(QStringLiteral("Done."));
    return 0;
}

void handleExceptionApplication(const ModeFunction &fn, const QString &arg)
{
    int code = 0;
    try {
        code = runModeWrapped(fn, arg);
    } catch (const ExitRequest &r) {
        code = r.code();
    }
    exitProcess(code);
}

void dispatchCommandLine(const QStringList &arguments)
{
    // Set before the first check, because the error exits below print it.
    genv.v__app__parameter = usageText();
    if (arguments.isEmpty()) {
        printLine(QStringLiteral("no arguments given."));
        printText(genv.v__app__parameter + QLatin1Char('\n'));
        exitProcess(1);
    }
    const QString mode = arguments.at(0);
    // value(1) gives an empty string when there is no second argument, where at(1) would be out of
    // range; needFile and the Doxyfile default build on that.
    const QString file = arguments.value(1);
    // Does not come back when the file is missing, so a branch that calls it can go on with a name
    // that is not empty.
    const auto needFile = [&]() {
        if (file.isEmpty()) {
            printLine(QStringLiteral("no file given for ") + mode + QLatin1Char('.'));
            printText(genv.v__app__parameter + QLatin1Char('\n'));
            exitProcess(1);
        }
    };
    const auto wrapped = [mode](const QString &f) { runMode(mode, f); };

    if (mode == QLatin1String("--gui")) {
        // A ModeFunction takes a single string, so the list of files travels by setGuiFiles(),
        // which has to come before the run. With `--gui a.prg b.pas` the list holds both names and
        // the mode itself gets an empty string.
        setGuiFiles(arguments.mid(1));
        handleExceptionApplication(wrapped, QString());
    } else if (mode == QLatin1String("--doxygen")) {
        // This mode has a default name and therefore skips needFile.
        const QString dox = file.isEmpty() ? QStringLiteral("Doxyfile") : file;
        genv.v__app__scriptname__ = dox;
        handleExceptionApplication(wrapped, dox);
    } else if (mode == QLatin1String("--exec")) {
        needFile();
        genv.v__app__scriptname__ = file;
        handleExceptionApplication(wrapped, file);
    } else if (mode == QLatin1String("--dbase")) {
        needFile();
        printLine(QStringLiteral("parse..."));
        handleExceptionApplication(wrapped, file);
    } else if (mode == QLatin1String("--pascal")) {
        needFile();
        printLine(QStringLiteral("parse..."));
        genv.v__app__scriptname__ = file;
        handleExceptionApplication(wrapped, file);
    }
    // The branches above end the process, so only an unknown mode word gets here.
    printLine(QStringLiteral("parameter unknown."));
    printText(genv.v__app__parameter + QLatin1Char('\n'));
    exitProcess(1);
}
