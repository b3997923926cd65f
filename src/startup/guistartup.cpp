/*
 * Runs the graphical mode from its start-up checks to the closing of the main window.
 * registerGuiMode ties "--gui" to EntryPoint, which settles the tool paths, flag list, default
 * Doxyfile, help view and database before runMainWindow builds the window. The window comes from a
 * registered factory that must be set before the mode starts; the help view factory and page
 * selector may be absent. The steps share their results through genv. A batch run shows,
 * optionally captures and closes the window in runOnce, while an interactive run stays in exec.
 */
#include "guistartup.h"

#include "batchseam.h"
#include "catalogue.h"
#include "commandline.h"
#include "defaultdoxyfile.h"
#include "dialogs.h"
#include "guifileopeners.h"
#include "genv.h"
#include "output.h"
#include "pyliteral.h"
#include "safesave.h"
#include "screenshotpng.h"
#include "startupfailure.h"

#include <platform/platform.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTextEdit>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

#include <cstdlib>
#include <optional>

namespace {

constexpr int kExitFailure = 1;

// A function-local static is built on first use, so a setter called during another library's
// static initialisation finds a finished object.
MainWindowFactory &mainWindowFactory()
{
    static MainWindowFactory f;
    return f;
}

HelpViewFactory &helpViewFactory()
{
    static HelpViewFactory f;
    return f;
}

PageSelector &pageSelector()
{
    static PageSelector s;
    return s;
}

// Text as a single-quoted literal of the flag-list language.
QString quotedLiteral(const QString &text)
{
    QString out = QStringLiteral("'");
    for (const QChar c : text) {
        // The backslash is escaped as well as the quote, or a text ending in one would swallow the
        // closing quote. For example, a'b becomes 'a\'b'.
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
            continue;
        }
        out += c;
    }
    return out + QLatin1Char('\'');
}

// Every occurrence of a name replaced in one pass. QString::replace moves
// the rest of the text once per thousand matches when the replacement is
// longer: quadratic in a long table.
QString replacedAll(const QString &text, QLatin1String name, const QString &by)
{
    const QStringView all(text);
    QString out;
    // Here from is the end of the last match. The name must not be empty, because from moves on by
    // its length. In 1ab2ab with the name ab, matches at 1 and 4 give 1, by, 2, by.
    qsizetype from = 0;
    for (qsizetype at = all.indexOf(name); at >= 0; at = all.indexOf(name, from)) {
        out += all.mid(from, at - from);
        out += by;
        from = at + name.size();
    }
    if (from == 0)
        return text;
    out += all.mid(from);
    return out;
}

QByteArray defaultDoxyfileBytes(bool reportWarnTable)
{
    const QVector<DoxyPair> content = parseDoxyTable(_("doxyfile_content"), QStringLiteral("doxyfile_content"));
    QVector<DoxyPair> warn;
    // A malformed warning table leaves warn empty and the file is built from the main table alone.
    // A ValueError from the main table is not caught here.
    try {
        warn = parseDoxyTable(_("doxyfile_content_warn"), QStringLiteral("doxyfile_content_warn"));
    } catch (const ValueError &e) {
        // Only the call that writes the file asks for this message; the comparison in
        // cutDefaultDoxyfile stays silent.
        if (reportWarnTable)
            printLine(e.message());
    }
    return encodeDoxyfile(defaultDoxyfileText(content, warn, guistartup::commentRule()));
}

// An earlier start that was stopped while writing the default Doxyfile left
// its beginning only: ours to write again. Anything else is the user's.
bool cutDefaultDoxyfile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A file that ends a line whole is read by Doxygen as it is; only an
    // empty file or one cut inside a line is worth building the default for,
    // so an ordinary start reads one byte here.
    if (f.size() > 0 && f.seek(f.size() - 1) && f.read(1) == "\n")
        return false;
    f.seek(0);
    const QByteArray bytes = f.readAll();
    try {
        const QByteArray whole = defaultDoxyfileBytes(false);
        // The file must be a shorter, exact beginning of the default. With a default of "A = 1\nB
        // = 2\n", a file holding "A = 1\nB" is written again, but "A = 1\nC" is kept.
        return bytes.size() < whole.size() && whole.startsWith(bytes);
    } catch (const KestromError &) {
        return false;
    }
}

void writeDefaultDoxyfileIfMissing()
{
    if (QFileInfo::exists(genv.doxyfile)) {
        if (!cutDefaultDoxyfile(genv.doxyfile))
            return;
        printLine(QStringLiteral("info: config: '") + genv.doxyfile
                  + QStringLiteral("' was left incomplete by an earlier start. I will fix this by writing the default "
                                   "file again."));
    } else {
        printLine(QStringLiteral("info: config: '") + genv.doxyfile
                  + QStringLiteral("' does not exists. I will fix this by create a default file."));
    }
    writeDoxyfile(genv.doxyfile, defaultDoxyfileBytes(true));
}

void createHelpView()
{
    const HelpViewFactory &factory = helpViewFactory();
    QWidget *view = factory ? factory() : new QTextEdit;
    view->setStyleSheet(_("ScrollBarCSS"));
    genv.sv_help = view;
    // The Expert page adopts the view; when it goes, nobody may write to it.
    QObject::connect(view, &QObject::destroyed, [] { genv.sv_help = nullptr; });
}

// Opening with the create flag and closing again tries the path before the main window is built; a
// failure becomes an OSError that names it.
void touchDatabase()
{
    const QString path = genv.databaseFile();
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // The message belongs to the connection, so it is read before the close. When sqlite could
        // not allocate a connection, db is null and the text comes from the result code.
        const QString why = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw OSError(QStringLiteral("%1: '%2'").arg(why, path));
    }
    sqlite3_close(db);
}

// KESTROM_PAGE of a scripted run: "mode[/tab[/sub-page]]", or several
// separated by blanks, visited in order (the last one shows).
QStringList requestedPages()
{
    return qEnvironmentVariable("KESTROM_PAGE").split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void selectRequestedPage(QDialog *window, const QString &address)
{
    if (!pageSelector())
        return;
    const QString missing = pageSelector()(window, address);
    if (!missing.isEmpty())
        printErrLine(QStringLiteral("KESTROM_PAGE: ") + missing);
}

// Lets the deferred layout work (zero-delay timers, polish, paint) happen.
void settle(int ms)
{
    // A nested event loop keeps events running for ms milliseconds, where a sleep would block the
    // very painting that is waited for.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Scripted run: show, paint once (into the screenshot when asked), then close
// the way a user does, through the window's own confirmation.
void runOnce(QPointer<QDialog> window, const QStringList &laterPages)
{
    // The QPointer turns null when the window is deleted, which can happen while events run below;
    // hence the repeated tests.
    window->show();
    settle(50);
    // Each page is shown and painted once, as a user's visit would.
    for (const QString &address : laterPages) {
        if (!window)
            break;
        selectRequestedPage(window, address);
        settle(50);
    }
    if (!window)
        return; // it closed itself while settling
    const QString file = qEnvironmentVariable("KESTROM_SCREENSHOT");
    QString whyNotSaved;
    if (!file.isEmpty()) {
        const QByteArray png = screenshotPng(window->grab().toImage());
        try {
            if (png.isEmpty())
                throw OSError(QStringLiteral("the window could not be drawn"));
            safeSave(file, png);
            printErrLine(QStringLiteral("[screenshot] ") + file);
        } catch (const OSError &e) {
            // A failed save is remembered rather than thrown at once, so that the window is still
            // closed before the error leaves this function.
            whyNotSaved = e.message();
        }
    }
    // A "No" keeps the window open; the script's answers run out into "Yes".
    for (int tries = 0; window && window->isVisible(); ++tries) {
        // After 100 closes that left the window visible, the run fails instead of hanging the
        // script.
        if (tries == 100)
            throw RuntimeError(QStringLiteral("the main window does not close"));
        window->close();
        QCoreApplication::processEvents();
    }
    if (!whyNotSaved.isEmpty())
        throw OSError(QStringLiteral("the screenshot could not be written: '%1': %2").arg(file, whyNotSaved));
}

void runMainWindow()
{
    const MainWindowFactory &factory = mainWindowFactory();
    if (!factory)
        throw RuntimeError(QStringLiteral("the main window is not part of this build"));
    QPointer<QDialog> window = factory();
    // Stored before files are opened or pages chosen, because reportUnbound picks a message box or
    // plain lines by this pointer.
    genv.v__app_win = window;
    window->move(100, 100);
    openGuiFiles(window, guiFiles());
    const QStringList pages = requestedPages();
    // The first page is chosen before the window is shown in both kinds of run. A batch run then
    // shows and paints the others one by one, while an interactive run passes through them before
    // exec.
    if (!pages.isEmpty())
        selectRequestedPage(window, pages.first());
    if (seam::isBatch()) {
        runOnce(window, pages.mid(1));
        return;
    }
    for (const QString &address : pages.mid(1))
        selectRequestedPage(window, address);
    window->exec();
}

void reportUnbound(const QStringList &lines)
{
    if (!genv.v__app_win) {
        for (const QString &l : lines)
            printLine(l);
        return;
    }
    messageBox(genv.v__app_win, QMessageBox::Warning, QStringLiteral("Warning"), lines.join(QLatin1Char('\n')),
               QMessageBox::Ok);
}

} // namespace

void setMainWindowFactory(MainWindowFactory factory)
{
    mainWindowFactory() = std::move(factory);
}

void setHelpViewFactory(HelpViewFactory factory)
{
    helpViewFactory() = std::move(factory);
}

void setPageSelector(PageSelector selector)
{
    pageSelector() = std::move(selector);
}

QString selectPage(QDialog *window, const QString &address)
{
    if (!pageSelector())
        return address;
    return pageSelector()(window, address);
}

void ApplicationAtExit()
{
    printLine(QStringLiteral("Thank's for using."));
}

namespace guistartup {

QString commentRule()
{
    // The rule is 2 + 78 = 80 characters long. It also goes into building the default Doxyfile, so
    // changing it can change the text that cutDefaultDoxyfile compares with.
    return QStringLiteral("# ") + QString(78, QLatin1Char('-'));
}

QString toolPathHint(const QString &variable, const QString &key)
{
    const QString tool = key == QLatin1String("path")
        ? QStringLiteral("Doxygen")
        : QStringLiteral("the help compiler (%1)").arg(QString::fromStdString(platform::helpCompilerName()));
    // The four-argument arg fills all places in one pass, so a percent sign in the ini path is not
    // taken for another place.
    return QStringLiteral("Write the folder of %1 as\n[doxygen]\n%2 = <folder>\ninto %3\nor set the variable %4 "
                          "to that folder.")
        .arg(tool, key, QDir::toNativeSeparators(genv.v__app__config_ini), variable);
}

QString checkToolPath(const QString &variable, const QString &key, bool waitBeforeMissingBox)
{
    // A variable that is set wins even when it is empty: the settings are not read and no box
    // appears.
    if (qEnvironmentVariableIsSet(variable.toLocal8Bit().constData()))
        return qEnvironmentVariable(variable.toLocal8Bit().constData());
    const QString section = QStringLiteral("doxygen");
    if (!genv.v__app__config || !genv.v__app__config->hasOption(section, key)) {
        if (waitBeforeMissingBox)
            QThread::sleep(1);
        showStartupBox(QStringLiteral("Error: no section: 'doxygen' or option: '") + key
                       + QStringLiteral("'\n(missing) in kestrom.ini\n\n") + toolPathHint(variable, key)
                       + QStringLiteral("\n\nApplication is shuting down..."));
        // The code below relies on requestExit not returning, since it reads through the config
        // pointer that may be null here.
        requestExit(kExitFailure);
    }
    const QString value = genv.v__app__config->value(section, key);
    if (value.isEmpty()) {
        showStartupBox(QStringLiteral("Error: ") + variable + QStringLiteral(" is not set in your system settings.\n\n")
                       + toolPathHint(variable, key));
        requestExit(kExitFailure);
    }
    // Exported, so the programs started later (Doxygen, the help compiler) inherit it.
    qputenv(variable.toLocal8Bit().constData(), value.toLocal8Bit());
    return value;
}

QVector<QStringList> parseFlagList(const QString &text, const QString &cdnHost)
{
    // Both bare names become quoted strings before parsing. With h as cdnHost, cdn_host turns into
    // 'h/kestrom/img/flags/' and cdn_suff into '.gif'. The escaping in quotedLiteral keeps a quote
    // in the host from ending the string early.
    const QString source = replacedAll(
        replacedAll(text, QLatin1String("cdn_host"), quotedLiteral(cdnHost + QStringLiteral("/kestrom/img/flags/"))),
        QLatin1String("cdn_suff"), QStringLiteral("'.gif'"));
    const PyLiteral list = parsePyLiteral(source);
    if (!list.isList)
        throw ValueError(QStringLiteral("moped_list: a list of [name, address] entries expected"));
    QVector<QStringList> flags;
    for (int i = 0; i < list.items.size(); ++i) {
        const PyLiteral &entry = list.items.at(i);
        QStringList strings;
        for (const PyLiteral &item : entry.items) {
            // Stopping at a nested list leaves strings shorter than the entry, which the size test
            // below refuses: ['de', ['x']] yields 1 string for 2 items.
            if (item.isList)
                break;
            strings << item.text;
        }
        // A bare string in the outer list fails the isList test. Entries of more than two strings
        // pass and are kept whole.
        if (!entry.isList || strings.size() != entry.items.size() || strings.size() < 2)
            throw ValueError(QStringLiteral("moped_list: entry %1 is not a list of a name and an address").arg(i + 1));
        flags.append(strings);
    }
    return flags;
}

ErrorSurface startupErrorSurface(bool batch, bool nativeBoxIsWindow, const QString &platformName)
{
    // The order of the tests decides: a batch run goes to the script even when there is a display.
    // With batch and nativeBoxIsWindow both false, "xcb" gives the toolkit box, while "offscreen"
    // or an empty name gives the native one.
    if (batch)
        return ErrorSurface::Script;
    static const QStringList screenless = {QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                           QStringLiteral("minimalegl")};
    if (nativeBoxIsWindow || platformName.isEmpty() || screenless.contains(platformName))
        return ErrorSurface::NativeBox;
    return ErrorSurface::ToolkitBox;
}

QStringList unboundReport(const QString &message, const QString &file, const QString &function, int line)
{
    QString lineText;
    QFile source(file);
    if (line > 0 && source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&source);
        for (int n = 1; !in.atEnd(); ++n) {
            const QString l = in.readLine();
            if (n == line) {
                lineText = l.trimmed();
                break;
            }
        }
    }
    return {QStringLiteral("Exception: ") + message, QStringLiteral("Error occurred in file: ") + file,
            QStringLiteral("Function: ") + function, QStringLiteral("Line number: ") + QString::number(line),
            QStringLiteral("Line text: ") + lineText};
}

} // namespace guistartup

void EntryPoint(const QString &)
{
    // Should EntryPoint run again in the same process, this flag keeps the exit handler from being
    // registered, and its text printed, twice.
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        std::atexit(ApplicationAtExit);
        atExitRegistered = true;
    }
    genv.v__app__comment_hdr = guistartup::commentRule() + QLatin1Char('\n');
    isApplicationInit();

    // Either check may end the run, so both come before the Doxyfile, the help view and the
    // database are touched.
    genv.doxy_path = guistartup::checkToolPath(genv.doxy_env, QStringLiteral("path"), true);
    genv.hhc__path = guistartup::checkToolPath(genv.doxy_hhc, QStringLiteral("hhc"), false);

    genv.v__app__cdn_flags = guistartup::parseFlagList(_("moped_list"), genv.v__app__cdn_host);
    writeDefaultDoxyfileIfMissing();
    createHelpView();
    touchDatabase();

    try {
        // Only the two error kinds below become a report, after which EntryPoint returns normally.
        // Other errors, and those of the preparing steps above, pass to the caller.
        runMainWindow();
    } catch (const UnboundLocalError &e) {
        reportUnbound(guistartup::unboundReport(e.message(), e.file(), QString::fromUtf8(e.where().function_name()),
                                                e.line()));
    } catch (const std::bad_optional_access &e) {
        reportUnbound(guistartup::unboundReport(QString::fromUtf8(e.what()), QString(), QString(), 0));
    }
}

void registerGuiMode()
{
    registerMode(QStringLiteral("--gui"), EntryPoint);
}
