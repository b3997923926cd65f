// `cmake --install` into a prefix that is then made read-only, and the
// installed program started as ordinary users under Xvfb: each user's files
// land in that user's XDG folders and nowhere else, also with two at once.
#include <support/programcopy.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Describes each entry by path, size and modification time in milliseconds, so comparing two
// listings as text reveals an added, removed, resized or newly written file. The lines are sorted
// because the iterator promises no order.
QString prefixListing(const QString &prefix)
{
    QStringList lines;
    QDirIterator it(prefix, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo &f = it.fileInfo();
        lines << QString("%1 %2 %3").arg(f.filePath()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
    }
    lines.sort();
    return lines.join('\n');
}

// A user the test runs the program as: an existing one of that name, or one
// made here (and removed again) when the test runs as root.
struct TestUser
{
    QString name;
    // Stays 0 until the lookup succeeds; usable() therefore also refuses root itself.
    uid_t uid = 0;
    gid_t gid = 0;
    // True after a successful useradd here, so the destructor leaves a user that already existed
    // alone.
    bool made = false;

    // The lookup comes first in the loop condition: an existing user ends the loop before useradd
    // runs, and a new one gets its ids on the check that follows its creation. Twenty failed tries
    // with 250 ms between them take about five seconds, after which the user is left unusable.
    explicit TestUser(const QString &n) : name(n)
    {
        // Tests running side by side may hold the password file's lock a moment.
        for (int tries = 0; !lookUp() && geteuid() == 0 && tries < 20; ++tries) {
            made = QProcess::execute("useradd", {"--system", "--no-create-home", "--shell", "/usr/sbin/nologin", name})
                   == 0;
            if (!made)
                QThread::msleep(250);
        }
    }
    ~TestUser()
    {
        // Retries for the same lock, and gives up after twenty tries rather than hang the test.
        for (int tries = 0; made && tries < 20 && QProcess::execute("userdel", {name}) != 0; ++tries)
            QThread::msleep(250);
    }
    bool lookUp()
    {
        // The result points to storage that the next password lookup may overwrite, so the ids are
        // copied out at once.
        const passwd *pw = getpwnam(name.toLocal8Bit().constData());
        if (!pw)
            return false;
        uid = pw->pw_uid;
        gid = pw->pw_gid;
        return true;
    }
    bool usable() const { return uid != 0; }
};

// Folders of one user: home, runtime folder, and where the XDG folders lie.
struct UserPlace
{
    QString home, runtime, config, state, cache, data;
};

// Creates the home and runtime folders and works out where the XDG folders should lie, without
// creating those. With customXdg the configuration is expected in "home-NAME/xdg/config",
// otherwise in "home-NAME/.config". startAs must get the same flag, because it exports the XDG
// variables that make the first layout true.
UserPlace makePlace(const QString &root, const TestUser &user, bool customXdg)
{
    UserPlace u;
    u.home = root + "/home-" + user.name;
    u.runtime = root + "/run-" + user.name;
    for (const QString &dir : {u.home, u.runtime}) {
        QDir().mkpath(dir);
        // The test creates the folders as root, so they must be handed to the user before mode
        // 0700 shuts everyone else out.
        EXPECT_EQ(chown(QFile::encodeName(dir).constData(), user.uid, user.gid), 0);
        chmod(QFile::encodeName(dir).constData(), 0700);
    }
    const QString base = customXdg ? u.home + "/xdg" : u.home;
    u.config = base + (customXdg ? "/config" : "/.config");
    u.state = base + (customXdg ? "/state" : "/.local/state");
    u.cache = base + (customXdg ? "/cache" : "/.cache");
    u.data = base + (customXdg ? "/data" : "/.local/share");
    return u;
}

// A sanitizer build's settings reach the users' runs too; the suppression
// list is copied where they can read it.
void passSanitizerOptions(QProcessEnvironment &env, const QString &root)
{
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        QString value = qEnvironmentVariable(name);
        if (value.isEmpty())
            continue;
        const QRegularExpression suppressions("suppressions=([^:]+)");
        const QRegularExpressionMatch m = suppressions.match(value);
        if (m.hasMatch()) {
            const QString copy = root + "/" + name + ".supp";
            // QFile::copy does not overwrite, and an earlier start may have left a copy of this
            // name.
            QFile::remove(copy);
            QFile::copy(m.captured(1), copy);
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
            // Replaces just the path: in "a=1:suppressions=/x:b=2" the match ends at the colon,
            // and both other options survive.
            value.replace(m.capturedStart(1), m.capturedLength(1), copy);
        }
        env.insert(name, value);
    }
}

// Starts the program as the given user and returns without waiting, so that several runs can
// overlap. The caller owns the returned process and must delete it.
QProcess *startAs(const TestUser &user, const UserPlace &u, bool customXdg, const QString &display,
                  const QString &program, const QStringList &args, const QString &screenshot = QString())
{
    auto *p = new QProcess;
    // Starts out empty instead of copying the tester's environment, so personal settings cannot
    // decide where files go.
    QProcessEnvironment env;
    passSanitizerOptions(env, QFileInfo(u.home).path());
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("HOME", u.home);
    env.insert("DISPLAY", display);
    env.insert("XDG_RUNTIME_DIR", u.runtime);
    env.insert("KESTROM_BATCH", "1");
    if (!screenshot.isEmpty())
        env.insert("KESTROM_SCREENSHOT", screenshot);
    if (customXdg) {
        env.insert("XDG_CONFIG_HOME", u.config);
        env.insert("XDG_STATE_HOME", u.state);
        env.insert("XDG_CACHE_HOME", u.cache);
        env.insert("XDG_DATA_HOME", u.data);
    }
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(u.home);
    // setpriv changes user and group, drops root's supplementary groups and then becomes the
    // program, so the exit code seen later is the program's own.
    QStringList all = {QString("--reuid=%1").arg(user.uid), QString("--regid=%1").arg(user.gid), "--clear-groups",
                       program};
    p->start("setpriv", all + args);
    return p;
}

// Every file or folder of the user in the places an ordinary user can write.
QStringList filesOf(uid_t uid, const QStringList &roots)
{
    QStringList found;
    for (const QString &root : roots) {
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat st {};
            // lstat looks at a link itself and not at its target. An entry that vanished since it
            // was listed fails here and is skipped.
            if (lstat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid == uid)
                found << path;
        }
    }
    found.removeDuplicates(); // the test's own folder may lie below another root
    return found;
}

// Gives each test its own installation and X server. SetUp installs, removes the write
// permissions, records the listing and starts Xvfb; runUsers starts the programs and compares the
// prefix with that listing at the end. The users belong to the test body, so they are removed
// before TearDown runs.
class Installed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "running the program as other users needs root (useradd, setpriv)";
        // The administration tools may lie in /usr/sbin without that folder being on PATH.
        for (const char *tool : {"setpriv", "Xvfb", "useradd"})
            if (QStandardPaths::findExecutable(tool).isEmpty() && !QFileInfo::exists(QString("/usr/sbin/") + tool))
                GTEST_SKIP() << tool << " is missing";
        // Others must reach the prefix and their homes below the test folder.
        chmod(QFile::encodeName(root.path()).constData(), 0755);
        prefix = root.path() + "/prefix";
        QProcess install;
        install.start(KESTROM_CMAKE, {"--install", KESTROM_BUILD_DIR, "--prefix", prefix});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
        ASSERT_EQ(QProcess::execute("chmod", {"-R", "a-w", prefix}), 0);
        // Must be taken before the first program run, since runUsers treats it as the untouched
        // state.
        listing = prefixListing(prefix);
        startXvfb();
    }
    void TearDown() override
    {
        if (xvfb.state() != QProcess::NotRunning) {
            xvfb.terminate();
            xvfb.waitForFinished(5000);
        }
        QProcess::execute("chmod", {"-R", "u+w", prefix});
    }
    void startXvfb()
    {
        // With -displayfd, Xvfb picks a free display itself and prints its number on standard
        // output, so parallel tests do not collide. -ac switches off access control, which lets
        // the other users connect.
        xvfb.start("Xvfb", {"-displayfd", "1", "-ac", "-nolisten", "tcp", "-screen", "0", "1600x1000x24"});
        ASSERT_TRUE(xvfb.waitForStarted(10000));
        // Waits in steps of 100 ms, ten seconds at most, for the complete line; "99" then becomes
        // the display ":99".
        for (int i = 0; i < 100 && !xvfb.canReadLine(); ++i)
            xvfb.waitForReadyRead(100);
        const QByteArray number = xvfb.readLine().trimmed();
        ASSERT_FALSE(number.isEmpty()) << "Xvfb gave no display";
        display = ":" + QString::fromLatin1(number);
    }
    QString program() const { return prefix + "/bin/kestrom"; }
    QString sample() const { return prefix + "/share/kestrom/samples/demo.prg"; }

    // Runs the graphical mode and the dBase mode of every user at once and
    // checks what each wrote.
    void runUsers(const QVector<const TestUser *> &users)
    {
        QVector<UserPlace> places;
        QVector<QProcess *> running;
        for (int i = 0; i < users.size(); ++i) {
            // Users at odd positions get custom XDG folders, so a run with two users covers both
            // layouts. The loop that starts the programs repeats this rule and must agree with it.
            const bool custom = i % 2 == 1;
            places << makePlace(root.path(), *users[i], custom);
        }
        for (int i = 0; i < users.size(); ++i) {
            const bool custom = i % 2 == 1;
            // Both modes of every user are started before the first wait, so they really run side
            // by side.
            running << startAs(*users[i], places[i], custom, display, program(), {"--gui"},
                               places[i].home + "/shot.png");
            running << startAs(*users[i], places[i], custom, display, program(), {"--dbase", sample()});
        }
        for (QProcess *p : running) {
            EXPECT_TRUE(p->waitForFinished(180000));
            const QString out = utf8Text(p->readAllStandardOutput()), err = utf8Text(p->readAllStandardError());
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0) << out.toStdString() << err.toStdString();
            EXPECT_TRUE(out.contains("\nDone.\n")) << out.toStdString();
            EXPECT_FALSE(err.contains("[Error")) << err.toStdString();
            delete p;
        }
        for (int i = 0; i < users.size(); ++i) {
            const UserPlace &u = places[i];
            const QImage shot(u.home + "/shot.png");
            // A missing or unreadable screenshot loads as a null image of width 0 and fails here
            // too.
            EXPECT_GE(shot.width(), 1200) << users[i]->name.toStdString();
            // Each of the program's files where its user's XDG folders say.
            for (const QString &f : {u.config + "/kestrom/kestrom.ini", u.config + "/kestrom/Doxyfile",
                                     u.state + "/kestrom/kestrom.log", u.cache + "/kestrom/demo.bin",
                                     u.data + "/kestrom/data.db", u.data + "/kestrom/temp/test.html"})
                EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
            const QStringList allowed = {u.config, u.state, u.cache, u.data, u.runtime, u.home + "/shot.png"};
            // The shared temporary folders are searched as well, so a file left outside the test's
            // own folder is noticed.
            const QStringList roots = {"/tmp", "/var/tmp", "/dev/shm", root.path()};
            for (const QString &f : filesOf(users[i]->uid, roots)) {
                // These parent folders are accepted as exact paths; a stray file directly inside
                // one of them still fails.
                bool inside = f == u.home || f == u.home + "/.local" || f == u.home + "/xdg";
                // The added "/" keeps a neighbour such as ".config2" from passing as part of
                // ".config".
                for (const QString &a : allowed)
                    inside = inside || f == a || f.startsWith(a + "/");
                EXPECT_TRUE(inside) << users[i]->name.toStdString() << " wrote " << f.toStdString();
            }
        }
        // Compared once all programs have ended, so it covers the writes of every run.
        EXPECT_EQ(prefixListing(prefix), listing);
    }

    // Declared first and therefore destroyed last, after the server process that may still use the
    // folder.
    QTemporaryDir root;
    QString prefix, listing, display;
    QProcess xvfb;
};

TEST_F(Installed, ReadOnlyInstallationRunsForAUserWritingOnlyIntoItsXdgFolders)
{
    // What a desktop needs to offer the program.
    for (const char *f : {"/share/applications/kestrom.desktop", "/share/icons/hicolor/scalable/apps/kestrom.svg",
                          "/share/metainfo/zandor_nonprofit.quillery.kestrom.metainfo.xml",
                          "/share/man/man1/kestrom.1", "/share/kestrom/locales/en_us/LC_MESSAGES/kestrom.mo.gz",
                          "/share/kestrom/topics.txt", "/share/kestrom/img/help1.png"})
        EXPECT_TRUE(QFileInfo(prefix + f).isFile()) << f;
    EXPECT_FALSE(QFileInfo::exists(prefix + "/bin/_internal"));
    const TestUser user("kestromtest1");
    ASSERT_TRUE(user.usable());
    runUsers({&user});
}

TEST_F(Installed, TwoUsersAtOnceShareNoWritableFile)
{
    // The names differ from the other test's user, so tests running side by side do not remove
    // each other's accounts.
    const TestUser first("kestromtest2"), second("kestromtest3");
    ASSERT_TRUE(first.usable() && second.usable());
    runUsers({&first, &second});
}

} // namespace
