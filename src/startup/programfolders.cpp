/*
 * Decides where the program's data, settings, state and cache live, publishes the paths in genv
 * and creates the per-user folders. currentFolderFacts gathers the environment,
 * chooseProgramFolders turns it into a layout, applyProgramFolders copies that into genv, and
 * prepareUserFolders makes the folders on disk. The layout is either everything inside _internal
 * beside the program, or separate XDG folders for the user; perUser tells the later steps which
 * one holds.
 */
#include "programfolders.h"

#include "errors.h"
#include "genv.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// XDG base directories ignore relative values.
QString xdgOr(const QString &value, const QString &home, const char *fallback)
{
    // An unset variable takes the fallback too: with home /home/u and ".config" the result is
    // /home/u/.config.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(home + QLatin1Char('/') + QLatin1String(fallback));
}

bool folderIsUsers(const QString &dir)
{
#if defined(_WIN32)
    return QFileInfo(dir).isDir() && QFileInfo(dir).isWritable();
#else
    struct stat st {};
    const QByteArray path = QFile::encodeName(dir);
    // Being able to write is not enough: the folder must belong to the effective user, so a shared
    // one open to a group does not count. Creating files in it needs the execute bit as well.
    return stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid()
           && access(path.constData(), W_OK | X_OK) == 0;
#endif
}

void makeFolder(const QString &dir)
{
    if (QFileInfo(dir).isDir())
        return;
#if !defined(_WIN32)
    // Parents the way XDG asks for them: private to the user.
    const mode_t old = umask(077);
    const bool made = QDir().mkpath(dir);
    // The mask belongs to the whole process, so it is put back at once, before the throw below can
    // leave.
    umask(old);
#else
    const bool made = QDir().mkpath(dir);
#endif
    if (!made || !QFileInfo(dir).isDir())
        throw lastOsError(dir, EACCES);
}

// The shipped help project, copied once into a per-user folder; files the
// user already has there are never replaced.
void seedFolder(const QString &from, const QString &to)
{
    // Made even when the source is missing or empty, so the caller has a folder to move into
    // place.
    makeFolder(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path below the source is kept: from/a/b.html goes to to/a/b.html.
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            makeFolder(target);
        } else if (!QFileInfo::exists(target)) {
            if (!QFile::copy(path, target))
                throw lastOsError(target, EACCES);
            // A copy of a read-only installation would stay read-only.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        }
    }
}

} // namespace

QString installedDataRelative()
{
    return QStringLiteral(KESTROM_INSTALL_DATA_RELATIVE);
}

FolderFacts currentFolderFacts(const QString &programDir)
{
    FolderFacts f;
    f.programDir = programDir;
    f.internalIsUsers = folderIsUsers(programDir + QStringLiteral("/_internal"));
    f.home = QDir::homePath();
    f.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    f.xdgStateHome = qEnvironmentVariable("XDG_STATE_HOME");
    f.xdgCacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    f.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    return f;
}

ProgramFolders chooseProgramFolders(const FolderFacts &facts)
{
    ProgramFolders f;
    // If both places exist, or neither does, _internal is taken; the installed folder is used only
    // when it alone exists.
    const QString internal = facts.programDir + QStringLiteral("/_internal");
    const QString installed = QDir::cleanPath(facts.programDir + QLatin1Char('/') + installedDataRelative());
    // An installation has no _internal/ beside the program.
    f.data = QFileInfo(internal).isDir() || !QFileInfo(installed).isDir() ? internal : installed;
    // An _internal that is not the user's still supplies the data, while everything written goes
    // to the per-user folders.
    if (facts.internalIsUsers && f.data == internal) {
        f.config = f.state = f.userData = internal;
        f.cache = internal + QStringLiteral("/__cache__");
        return f;
    }
    f.perUser = true;
    // Added after the fallback is settled, so a set XDG_CONFIG_HOME of /x gives /x/kestrom and an
    // unset one gives /home/u/.config/kestrom.
    const QString name = QStringLiteral("/kestrom");
    f.config = xdgOr(facts.xdgConfigHome, facts.home, ".config") + name;
    f.state = xdgOr(facts.xdgStateHome, facts.home, ".local/state") + name;
    f.cache = xdgOr(facts.xdgCacheHome, facts.home, ".cache") + name;
    f.userData = xdgOr(facts.xdgDataHome, facts.home, ".local/share") + name;
    return f;
}

void applyProgramFolders(const ProgramFolders &folders)
{
    genv.v__app__internal__ = folders.data;
    genv.v__app__img__int__ = folders.data + QStringLiteral("/img");
    genv.setImageBaseNames();
    genv.v__app__config_ini = folders.config + QStringLiteral("/kestrom.ini");
    genv.v__app__favorites = folders.config + QStringLiteral("/favorites.ini");
    genv.doxyfile = folders.config + QStringLiteral("/Doxyfile");
    genv.doxy_path = folders.data;
    genv.v__app__logfile = folders.state + QStringLiteral("/kestrom.log");
    // In a program folder these follow v__app__internal__ (see genv.h).
    const bool own = folders.perUser;
    genv.v__app__cache__ = own ? folders.cache : QString();
    genv.v__app__temp__ = own ? folders.userData + QStringLiteral("/temp") : QString();
    genv.v__app__database = own ? folders.userData + QStringLiteral("/data.db") : QString();
    // The locales page keeps its own favourites; beside the others here,
    // in the working directory of a program folder.
    genv.v__app__locales_favorites = own ? folders.config + QStringLiteral("/locales/favorites.ini") : QString();
}

void prepareUserFolders(const ProgramFolders &folders, QString *failed)
{
    if (!folders.perUser)
        return;
    const QString temp = folders.userData + QStringLiteral("/temp");
    for (const QString &dir : {folders.config, folders.config + QStringLiteral("/locales"), folders.state,
                               folders.userData}) {
        // Set before each attempt, so when makeFolder throws the caller can still name the folder
        // concerned.
        if (failed)
            *failed = dir;
        makeFolder(dir);
    }
    if (failed)
        *failed = temp;
    // An existing folder is left alone, so files the user has deleted from it do not come back at
    // the next start.
    if (!QFileInfo(temp).isDir()) {
        // Filled beside it and moved in whole: two first starts at the same
        // moment (the menu clicked twice) never meet in half a folder.
        const QString staging = temp + QStringLiteral(".seed-") + QString::number(QCoreApplication::applicationPid());
        // A start that broke off under the same process id may have left a partial folder here.
        QDir(staging).removeRecursively();
        seedFolder(folders.data + QStringLiteral("/temp"), staging);
        // The move can fail because another start got there first; then this copy is dropped and
        // the other one is used. It is an error only if temp is still not there.
        if (!QDir().rename(staging, temp)) {
            QDir(staging).removeRecursively();
            if (!QFileInfo(temp).isDir())
                throw lastOsError(temp, EACCES);
        }
    }
    // Empty means every folder is in place; in a program folder the early return leaves the
    // caller's value as it was.
    if (failed)
        failed->clear();
}
