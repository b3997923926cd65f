// Where the program reads its data and keeps its files: in _internal/ of a
// program folder that is the user's, in the user's XDG folders otherwise.
#include <startup/genv.h>
#include <startup/programfolders.h>
#include <startup/errors.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Makes the parent folders too and cuts an existing file down to the new bytes, so a test can also
// use it to overwrite. A failed ASSERT leaves only this helper; the calling test goes on.
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct FolderCase
{
    const char *name;
    bool internalExists;  // _internal/ beside the program
    bool installedExists; // ../share/kestrom beside the program
    // Handed to chooseProgramFolders() as a fact, so a row can speak of another user's folder
    // without any change of permissions.
    bool internalIsUsers;
    const char *xdgConfig; // XDG_CONFIG_HOME as set; "" unset
    bool perUser;
    const char *data;   // relative to the root
    const char *config; // relative to the root, or absolute
    const char *state;
    const char *cache;
    const char *userData;
};

void PrintTo(const FolderCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChooseFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ChooseFolders, ByWhoOwnsTheProgramFolder)
{
    const FolderCase &c = GetParam();
    QTemporaryDir root;
    // The program sits in prefix/bin so that ../share/kestrom falls inside the temporary root as
    // well. Which of the two folders exist is not among the facts below; it has to be found on the
    // disk, so they are really made.
    const QString bin = root.filePath("prefix/bin");
    QDir().mkpath(bin);
    if (c.internalExists)
        QDir().mkpath(bin + "/_internal");
    if (c.installedExists)
        QDir().mkpath(root.filePath("prefix/share/kestrom"));
    // The home folder and the XDG value are passed in, so the expected paths do not depend on who
    // runs the test. Only XDG_CONFIG_HOME is varied; state, cache and user data stay below home in
    // the per-user rows.
    FolderFacts facts;
    facts.programDir = bin;
    facts.internalIsUsers = c.internalIsUsers;
    facts.home = root.filePath("home");
    facts.xdgConfigHome = QString::fromUtf8(c.xdgConfig);
    const ProgramFolders f = chooseProgramFolders(facts);
    // Row paths are relative to the temporary root, whose name differs from run to run; an
    // absolute one such as /cfg/kestrom is compared as it stands.
    const auto at = [&](const char *rel) {
        return QDir::isAbsolutePath(QString::fromUtf8(rel)) ? QString::fromUtf8(rel) : root.filePath(rel);
    };
    EXPECT_EQ(f.perUser, c.perUser);
    EXPECT_EQ(f.data, at(c.data));
    EXPECT_EQ(f.config, at(c.config));
    EXPECT_EQ(f.state, at(c.state));
    EXPECT_EQ(f.cache, at(c.cache));
    EXPECT_EQ(f.userData, at(c.userData));
}

// Only the first row keeps everything with the program: _internal/ must both exist and be the
// user's. OwnInstallation has internalIsUsers set but no _internal/, and so still goes per user.
// Data comes from share/kestrom in the rows where that exists and from _internal/ in the others,
// even when neither is there. An absolute XDG value gets kestrom appended, as in /cfg/kestrom; a
// relative one gives way to home/.config.
const FolderCase kFolders[] = {
    {"BuildTreeOrCopyOfTheUser", true, false, true, "", false, "prefix/bin/_internal", "prefix/bin/_internal",
     "prefix/bin/_internal", "prefix/bin/_internal/__cache__", "prefix/bin/_internal"},
    {"ProgramFolderOfAnotherUser", true, false, false, "", true, "prefix/bin/_internal", "home/.config/kestrom",
     "home/.local/state/kestrom", "home/.cache/kestrom", "home/.local/share/kestrom"},
    {"Installation", false, true, false, "", true, "prefix/share/kestrom", "home/.config/kestrom",
     "home/.local/state/kestrom", "home/.cache/kestrom", "home/.local/share/kestrom"},
    // Even a user's own installation keeps nothing in share/.
    {"OwnInstallation", false, true, true, "/cfg", true, "prefix/share/kestrom", "/cfg/kestrom",
     "home/.local/state/kestrom", "home/.cache/kestrom", "home/.local/share/kestrom"},
    {"RelativeXdgValueIsIgnored", false, true, false, "rel/cfg", true, "prefix/share/kestrom",
     "home/.config/kestrom", "home/.local/state/kestrom", "home/.cache/kestrom", "home/.local/share/kestrom"},
    {"NeitherLayoutStaysWithTheProgramFolder", false, false, false, "", true, "prefix/bin/_internal",
     "home/.config/kestrom", "home/.local/state/kestrom", "home/.cache/kestrom", "home/.local/share/kestrom"},
};

INSTANTIATE_TEST_SUITE_P(Table, ChooseFolders, ::testing::ValuesIn(kFolders),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CurrentFolderFacts, AProgramFolderIsTheUsersOnlyWhenItsInternalFolderIsWritable)
{
    QTemporaryDir root;
    EXPECT_FALSE(currentFolderFacts(root.path()).internalIsUsers); // none there
    QDir().mkpath(root.filePath("_internal"));
    EXPECT_TRUE(currentFolderFacts(root.path()).internalIsUsers);
    QFile::remove(root.filePath("_internal"));
    // The folder has to be gone before touch() can make a file of the same name.
    QDir(root.filePath("_internal")).removeRecursively();
    touch(root.filePath("_internal")); // a file of that name is no folder
    EXPECT_FALSE(currentFolderFacts(root.path()).internalIsUsers);
}

// applyProgramFolders() writes its paths into the global genv, which outlives the test. SetUp()
// copies the fields into saved and TearDown() puts them back; otherwise later tests would work
// with paths into a temporary folder that has been deleted. A further path that
// applyProgramFolders() comes to set needs a place in Saved, in its operator= and in restore().
class ApplyFolders : public ::testing::Test
{
protected:
    void SetUp() override { saved = genv; }
    void TearDown() override { restore(); }
    void restore()
    {
        genv.v__app__internal__ = saved.v__app__internal__;
        genv.v__app__img__int__ = saved.v__app__img__int__;
        genv.setImageBaseNames();
        genv.v__app__config_ini = saved.v__app__config_ini;
        genv.v__app__favorites = saved.v__app__favorites;
        genv.doxyfile = saved.doxyfile;
        genv.doxy_path = saved.doxy_path;
        genv.v__app__logfile = saved.v__app__logfile;
        genv.v__app__cache__ = saved.v__app__cache__;
        genv.v__app__temp__ = saved.v__app__temp__;
        genv.v__app__database = saved.v__app__database;
        genv.v__app__locales_favorites = saved.v__app__locales_favorites;
    }
    struct Saved
    {
        QString v__app__internal__, v__app__img__int__, v__app__config_ini, v__app__favorites, doxyfile, doxy_path,
            v__app__logfile, v__app__cache__, v__app__temp__, v__app__database, v__app__locales_favorites;
        // Taking a globalEnv on the right lets SetUp() write saved = genv and copy just these
        // strings.
        Saved &operator=(const globalEnv &g)
        {
            v__app__internal__ = g.v__app__internal__;
            v__app__img__int__ = g.v__app__img__int__;
            v__app__config_ini = g.v__app__config_ini;
            v__app__favorites = g.v__app__favorites;
            doxyfile = g.doxyfile;
            doxy_path = g.doxy_path;
            v__app__logfile = g.v__app__logfile;
            v__app__cache__ = g.v__app__cache__;
            v__app__temp__ = g.v__app__temp__;
            v__app__database = g.v__app__database;
            v__app__locales_favorites = g.v__app__locales_favorites;
            return *this;
        }
    } saved;
    QTemporaryDir root;

    // Names folders below root without making them, and gives the same paths on each call within
    // one test.
    ProgramFolders perUser()
    {
        ProgramFolders f;
        f.perUser = true;
        f.data = root.filePath("share");
        f.config = root.filePath("home/.config/kestrom");
        f.state = root.filePath("home/.local/state/kestrom");
        f.cache = root.filePath("home/.cache/kestrom");
        f.userData = root.filePath("home/.local/share/kestrom");
        return f;
    }
};

TEST_F(ApplyFolders, PerUserFoldersAreMadePrivateAndTheHelpProjectIsSeededOnce)
{
    touch(root.filePath("share/temp/test.html"), "<html>shipped</html>");
    touch(root.filePath("share/temp/formate.css"), "p {}");
    // The shipped page is made read-only, as it may be in an installation. The user's copy must be
    // writable all the same, which is checked further down.
    QFile::setPermissions(root.filePath("share/temp/test.html"), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    const ProgramFolders f = perUser();
    // The first call sets the paths in genv; the second makes the folders and copies the shipped
    // help project.
    applyProgramFolders(f);
    prepareUserFolders(f);
    EXPECT_EQ(genv.v__app__config_ini, f.config + "/kestrom.ini");
    EXPECT_EQ(genv.v__app__favorites, f.config + "/favorites.ini");
    EXPECT_EQ(genv.doxyfile, f.config + "/Doxyfile");
    EXPECT_EQ(genv.v__app__logfile, f.state + "/kestrom.log");
    EXPECT_EQ(genv.cacheFolder(), f.cache);
    EXPECT_EQ(genv.helpProjectFolder(), f.userData + "/temp");
    EXPECT_EQ(genv.databaseFile(), f.userData + "/data.db");
    EXPECT_EQ(genv.v__app__locales_favorites, f.config + "/locales/favorites.ini");
    EXPECT_EQ(genv.v__app__helpdev__, f.data + "/img/help");
    for (const QString &dir : {f.config, f.state, f.userData, QFileInfo(genv.v__app__locales_favorites).path()})
        EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
    // Folders made here are the user's alone, parents included.
    for (const QString &dir : {f.config, root.filePath("home/.config"), root.filePath("home/.local")})
        EXPECT_EQ(QFile::permissions(dir) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0) << dir.toStdString();
    // The length of the shipped page: 6 + 7 + 7 bytes.
    EXPECT_EQ(QFile(f.userData + "/temp/test.html").size(), 20);
    EXPECT_TRUE(QFileInfo(f.userData + "/temp/test.html").isWritable());
    // The user's help project is theirs: a later start replaces nothing.
    touch(f.userData + "/temp/test.html", "mine");
    QFile::remove(f.userData + "/temp/formate.css");
    // With the project already there, an edited file must keep its text and a deleted one must
    // stay away, so seeding goes by the project as a whole and not file by file.
    prepareUserFolders(f);
    QFile mine(f.userData + "/temp/test.html");
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("mine"));
    EXPECT_FALSE(QFile::exists(f.userData + "/temp/formate.css"));
}

TEST_F(ApplyFolders, AFolderThatCannotBeMadeIsAnOsErrorNamingIt)
{
    // A plain file named state makes it impossible to create state/kestrom below it. Both the
    // message and failed must name the folder that was wanted, not the file in its way.
    touch(root.filePath("home/.local/state"), "a file where a folder belongs");
    QString failed;
    try {
        prepareUserFolders(perUser(), &failed);
        FAIL() << "no error";
    } catch (const OSError &e) {
        EXPECT_TRUE(e.message().contains(root.filePath("home/.local/state/kestrom"))) << e.message().toStdString();
    }
    EXPECT_EQ(failed, root.filePath("home/.local/state/kestrom"));
}

TEST_F(ApplyFolders, ProgramFolderKeepsEverythingInInternal)
{
    ProgramFolders f;
    // Data, config, state and user data are one folder here, so their files end up side by side.
    // The test does not make that folder, which lets the last check show that the two calls above
    // did not either.
    f.data = f.config = f.state = f.userData = root.filePath("_internal");
    f.cache = root.filePath("_internal/__cache__");
    applyProgramFolders(f);
    prepareUserFolders(f);
    EXPECT_EQ(genv.v__app__config_ini, root.filePath("_internal/kestrom.ini"));
    EXPECT_EQ(genv.helpProjectFolder(), root.filePath("_internal/temp"));
    EXPECT_EQ(genv.cacheFolder(), root.filePath("_internal/__cache__"));
    EXPECT_EQ(genv.databaseFile(), root.filePath("_internal/data.db"));
    EXPECT_TRUE(genv.v__app__locales_favorites.isEmpty()); // the working directory's
    EXPECT_FALSE(QFileInfo::exists(root.filePath("_internal"))); // nothing made here
}

} // namespace
