#include "startupsequence.h"

#include "catalogue.h"
#include "errors.h"
#include "genv.h"
#include "logger.h"
#include "output.h"
#include "reports.h"

#include <platform/platform.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif
#include <sys/utsname.h>
#include <unistd.h>

QString defaultSettingsText()
{
    return QStringLiteral("[common]\nlanguage = en_us\n\n[dBaseProject]\n"
                          "Form = Report = Program = Tables = Images = SQL = Other = ");
}

QString operatingSystemName()
{
#if defined(_WIN32)
    return QStringLiteral("Windows");
#else
    struct utsname u {};
    if (uname(&u) != 0)
        return QStringLiteral("unknown");
    return QString::fromLocal8Bit(u.sysname);
#endif
}

namespace {

void detectTerminalAndWindow()
{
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
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray tmp = QFile::encodeName(QDir::tempPath());
    const auto isPrivate = [](const QByteArray &dir) {
        struct stat st {};
        return lstat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid()
               && (st.st_mode & 077) == 0;
    };
    // One folder per user, reused by later starts; when that name is taken
    // by someone else or open to others, a fresh one of our own.
    QByteArray dir = tmp + "/kestrom-runtime-" + QByteArray::number(geteuid());
    if (mkdir(dir.constData(), 0700) != 0 && errno != EEXIST)
        dir.clear();
    if (!dir.isEmpty() && !isPrivate(dir))
        dir.clear();
    if (dir.isEmpty()) {
        dir = tmp + "/kestrom-runtime-XXXXXX";
        if (!mkdtemp(dir.data()))
            return; // the toolkit's own warning then says what is missing
    }
    chmod(dir.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", dir);
#endif
}

void readSettings()
{
    const QString path = genv.v__app__config_ini;
    if (!QFileInfo::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(defaultSettingsText().toUtf8()) < 0)
            throw OSError(osErrorText(EACCES, path));
    }
    try {
        genv.v__app__config = IniDocument::load(path);
    } catch (const ConfigParseError &) {
        printLine(QStringLiteral("Exception: config error occur."));
        printLine(QStringLiteral("abort."));
        exitProcess(1);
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
    genv.v__app__logfile.replace(QLatin1Char('\\'), QLatin1Char('/'));
    genv.v__app__logging = new Logger(genv.v__app__logfile);
    genv.v__app__logging->info(QStringLiteral("init ok: session start..."));
}

void setApplicationId()
{
    switch (platform::setAppUserModelId("zandor-nonprofit.quillery.kestrom.1")) {
    case platform::AppIdResult::Ok: break;
    case platform::AppIdResult::ShellUnavailable: printLine(_("windll error")); break;
    case platform::AppIdResult::Failed: printLine(QStringLiteral("common exception occur")); break;
    }
}

} // namespace

void runStartupSequence()
{
    qunsetenv("PYTHONHOME");
    qunsetenv("PYTHONPATH");
    ensureRuntimeDir();
    detectTerminalAndWindow();
    try {
        readSettings();
        // Read leniently first; the second read below must find the key.
        const QString language = genv.config(QStringLiteral("common"), QStringLiteral("language"),
                                              QStringLiteral("en_us"));
        Q_UNUSED(language);
        if (!QFileInfo(genv.v__app__internal__ + QStringLiteral("/locales")).isDir()) {
            printLine(QStringLiteral("Error: loacles directory not found."));
            printLine(QStringLiteral("abort."));
            exitProcess(1);
        }
        const QString tag = genv.v__app__config->value(QStringLiteral("common"), QStringLiteral("language"));
        printLine(tag);
        if (!isLanguageTag(tag))
            exitCatalogueMissing();
        genv.v__app__locales = QDir::toNativeSeparators(genv.v__app__internal__ + QStringLiteral("/locales/") + tag
                                                        + QStringLiteral("/LC_MESSAGES/") + genv.v__app__name_mo
                                                        + QStringLiteral(".gz"));
        handle_language(tag);
        reportOperatingSystem();
        openLog();
    } catch (const KestromError &e) {
        printText(consoleErrorReport(QStringLiteral("Exception occur at module import:"), e));
        exitProcess(EXIT_FAILURE);
    }
    setApplicationId();
}
