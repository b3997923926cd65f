/*
 * Brings the process from launch to loaded settings, a chosen language and an open log, in an
 * order that matters. Folders are chosen and prepared first, then readSettings creates or repairs
 * the settings file and loads it into the shared genv object, where the language lookup finds it.
 * The language tag then selects the catalogue, and the log is opened last of the steps that can
 * throw. One handler catches every KestromError from these steps and reports it with the place and
 * the kind of remedy that were set before the step began.
 */
#include "startupsequence.h"

#include "catalogue.h"
#include "errors.h"
#include "genv.h"
#include "logger.h"
#include "output.h"
#include "programfolders.h"
#include "reports.h"
#include "safesave.h"
#include "startupfailure.h"

#include <platform/platform.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif
#include <sys/utsname.h>
#include <unistd.h>

// Ends without a newline, so firstStartSettingsText can append to it. cutFirstStart compares files
// with these exact bytes, so a change here also changes which files count as cut.
QString defaultSettingsText()
{
    return QStringLiteral("[common]\nlanguage = en_us\n\n[dBaseProject]\n"
                          "Form = Report = Program = Tables = Images = SQL = Other = ");
}

QString firstStartSettingsText(const QString &doxygenFolder, const QString &helpCompilerFolder)
{
    QString text = defaultSettingsText();
    if (doxygenFolder.isEmpty() && helpCompilerFolder.isEmpty())
        return text;
    // The default text has no final newline: the first one here ends its last line, the second
    // leaves a blank line before the section. A tool that was not found gets no key at all.
    text += QStringLiteral("\n\n[doxygen]");
    if (!doxygenFolder.isEmpty())
        text += QStringLiteral("\npath = ") + doxygenFolder;
    if (!helpCompilerFolder.isEmpty())
        text += QStringLiteral("\nhhc = ") + helpCompilerFolder;
    return text;
}

QString operatingSystemName()
{
#if defined(_WIN32)
    return QStringLiteral("Windows");
#else
    struct utsname u {};
    // A failed call gives "unknown", which reportOperatingSystem prints as an unknown system; the
    // start goes on.
    if (uname(&u) != 0)
        return QStringLiteral("unknown");
    return QString::fromLocal8Bit(u.sysname);
#endif
}

namespace {

void detectTerminalAndWindow()
{
    // Only standard input is tested, so a start with redirected output still counts as run in a
    // terminal.
    if (isatty(STDIN_FILENO))
        printLine(QStringLiteral("run in terminal"));
    if (platform::hasForegroundWindow())
        printLine(QStringLiteral("run in gui"));
}

// The toolkit wants a private runtime folder and complains on standard error
// at every start when the session has none (a container, su, a cron job).
void ensureRuntimeDir()
{
#if !defined(_WIN32)
    // A value set by the session is left alone; a variable that is set but empty counts as
    // missing.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray tmp = QFile::encodeName(QDir::tempPath());
    const auto isPrivate = [](const QByteArray &dir) {
        struct stat st {};
        // lstat does not follow links, so a symbolic link of that name fails S_ISDIR. The mask 077
        // rejects any right for group or others: 0700 passes, 0750 leaves 050 and fails.
        return lstat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid()
               && (st.st_mode & 077) == 0;
    };
    // One folder per user, reused by later starts; when that name is taken
    // by someone else or open to others, a fresh one of our own.
    QByteArray dir = tmp + "/kestrom-runtime-" + QByteArray::number(geteuid());
    // EEXIST is no failure here, because an earlier start may have made the folder; isPrivate then
    // decides whether it can be used. Any other error leads to the fresh folder below.
    if (mkdir(dir.constData(), 0700) != 0 && errno != EEXIST)
        dir.clear();
    if (!dir.isEmpty() && !isPrivate(dir))
        dir.clear();
    if (dir.isEmpty()) {
        // mkdtemp writes the unique name over the six X in place, so dir holds the real path
        // afterwards.
        dir = tmp + "/kestrom-runtime-XXXXXX";
        if (!mkdtemp(dir.data()))
            return; // the toolkit's own warning then says what is missing
    }
    // The umask can take bits away from the mode given to mkdir; this sets exactly 0700 before the
    // path is published.
    chmod(dir.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", dir);
#endif
}

QString toolFolder(const QString &program)
{
    // An empty result means not found, which firstStartSettingsText takes as a reason to leave the
    // key out.
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QString() : QFileInfo(found).absolutePath();
}

bool properPrefix(const QByteArray &bytes, const QByteArray &of)
{
    // Strictly shorter: a complete file is not a prefix of itself. Empty bytes are a proper prefix
    // of any text that is not empty, so an empty settings file counts as cut.
    return bytes.size() < of.size() && of.startsWith(bytes);
}

// Only bytes an interrupted first start can have left: the file cut before
// its sections were whole (inside the [doxygen] lines, cut so that it
// cannot be read). A file that holds them all is the user's, whatever it says.
bool cutFirstStart(const QByteArray &bytes, const QByteArray &firstStart)
{
    const QByteArray plain = defaultSettingsText().toUtf8();
    if (properPrefix(bytes, plain))
        return true;
    // A file of exactly the default text is whole, as written when no tool was found. A longer one
    // must match the start of the text built for the tools found now; a single differing byte
    // makes it the user's.
    if (bytes.size() <= plain.size() || !properPrefix(bytes, firstStart))
        return false;
    // The parsed document is thrown away; only whether parsing fails matters.
    try {
        IniDocument::parse(QString::fromUtf8(bytes));
        return false;
    } catch (const ConfigParseError &) {
        return true;
    }
}

// A settings file that cannot be written is a matter of its folder.
void saveSettings(const QString &path, const QByteArray &bytes)
{
    // failStartup does not return, so after this call the caller can count on the file having been
    // written.
    try {
        safeSave(path, bytes);
    } catch (const KestromError &e) {
        failStartup(consoleErrorReport(QStringLiteral("Exception occur at module import:"), e),
                    QFileInfo(path).absolutePath(), StartupFix::Folder);
    }
}

void readSettings()
{
    const QString path = genv.v__app__config_ini;
    const QByteArray firstStart = firstStartSettingsText(toolFolder(QStringLiteral("doxygen")),
                                                         toolFolder(QString::fromStdString(platform::helpCompilerName())))
                                      .toUtf8();
    // A new file is written and then loaded below like any other, so the values in use always come
    // from disk.
    if (!QFileInfo::exists(path)) {
        saveSettings(path, firstStart);
    } else if (QFileInfo(path).size() < firstStart.size()) {
        // Reached only when the file is shorter than the first-start text, since a file of that
        // length or more cannot be a cut copy of it. If it cannot be opened, the repair is skipped
        // and the load below meets the problem.
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.read(firstStart.size());
            if (cutFirstStart(bytes, firstStart)) {
                printLine(QStringLiteral("info: config: '") + path
                          + QStringLiteral("' was left incomplete by an earlier start. I will fix this by "
                                           "writing the default settings again."));
                saveSettings(path, firstStart);
            }
        }
    }
    // Only a parse error is answered here. Another KestromError would pass to the handler in
    // runStartupSequence, where place already names this file.
    try {
        genv.v__app__config = IniDocument::load(path);
    } catch (const ConfigParseError &) {
        failStartup(QStringLiteral("Exception: config error occur.\nabort.\n"), path, StartupFix::Settings);
    }
}

void reportOperatingSystem()
{
    const QString name = operatingSystemName();
    printLine(QStringLiteral("OS:  ") + name);
    if (name == QLatin1String("Windows"))
        printLine(QStringLiteral("The Application runs under Windows."));
    else if (name == QLatin1String("Linux"))
        printLine(QStringLiteral("The Application runs under Linux."));
    else if (name == QLatin1String("Darwin"))
        printLine(QStringLiteral("The Application runs under macOS."));
    else
        printLine(QStringLiteral("Unknown Operating System: ") + name);
}

void openLog()
{
    // Qt takes forward slashes on every platform, so the path is made uniform before the logger
    // receives it.
    genv.v__app__logfile.replace(QLatin1Char('\\'), QLatin1Char('/'));
    genv.v__app__logging = new Logger(genv.v__app__logfile);
    genv.v__app__logging->info(QStringLiteral("init ok: session start..."));
}

void setApplicationId()
{
    // A failure here only prints a line; the start is not ended for it.
    switch (platform::setAppUserModelId("zandor-nonprofit.quillery.kestrom.1")) {
    case platform::AppIdResult::Ok: break;
    case platform::AppIdResult::ShellUnavailable: printLine(_("windll error")); break;
    case platform::AppIdResult::Failed: printLine(QStringLiteral("common exception occur")); break;
    }
}

} // namespace

void runStartupSequence()
{
    // Removed from this process's own environment, so programs started from it later do not
    // inherit them.
    qunsetenv("PYTHONHOME");
    qunsetenv("PYTHONPATH");
    ensureRuntimeDir();
    detectTerminalAndWindow();
    const ProgramFolders folders = chooseProgramFolders(currentFolderFacts(genv.v__app__app_dir__));
    // The place a failure names: the folder the step at hand works in.
    QString place = folders.config;
    // fix and place describe the step in progress, and the handler below reads whatever they hold.
    // A new step must set both before it can throw; an error in openLog, for example, is reported
    // with folders.state and Folder.
    StartupFix fix = StartupFix::Folder;
    try {
        applyProgramFolders(folders);
        // Receives the address of place, so that a failure can name the particular folder being
        // prepared.
        prepareUserFolders(folders, &place);
        fix = StartupFix::Settings;
        place = genv.v__app__config_ini;
        readSettings();
        // Read leniently first; the second read below must find the key.
        const QString language = genv.config(QStringLiteral("common"), QStringLiteral("language"),
                                              QStringLiteral("en_us"));
        Q_UNUSED(language);
        // Names its place and remedy directly, because the two variables still point at the
        // settings file here.
        if (!QFileInfo(genv.v__app__internal__ + QStringLiteral("/locales")).isDir())
            failStartup(QStringLiteral("Error: loacles directory not found.\nabort.\n"), folders.data,
                        StartupFix::Installation);
        const QString tag = genv.v__app__config->value(QStringLiteral("common"), QStringLiteral("language"));
        printLine(tag);
        fix = StartupFix::Installation;
        place = folders.data;
        // The tag comes from the settings file and becomes part of a path just below, so its form
        // is checked first.
        if (!isLanguageTag(tag))
            exitCatalogueMissing();
        // With the tag en_us this gives locales/en_us/LC_MESSAGES/ under the internal folder, then
        // the catalogue name with .gz, in the platform's own separators.
        genv.v__app__locales = QDir::toNativeSeparators(genv.v__app__internal__ + QStringLiteral("/locales/") + tag
                                                        + QStringLiteral("/LC_MESSAGES/") + genv.v__app__name_mo
                                                        + QStringLiteral(".gz"));
        handle_language(tag);
        reportOperatingSystem();
        fix = StartupFix::Folder;
        place = folders.state;
        openLog();
    } catch (const KestromError &e) {
        failStartup(consoleErrorReport(QStringLiteral("Exception occur at module import:"), e), place, fix);
    }
    setApplicationId();
}
